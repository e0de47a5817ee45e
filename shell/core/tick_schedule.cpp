#include "tick_schedule.h"

namespace volleon::core {

TickSchedule::Start TickSchedule::enable(Timer timer, std::int64_t periodMs, std::int64_t nowMs) {
    Slot& self = slot(timer);
    if (self.enabled) {
        return Start::None;
    }
    self.enabled = true;
    self.periodMs = periodMs;
    const Timer other = timer == Timer::Ball ? Timer::Keyboard : Timer::Ball;
    const Slot& source = slot(other);
    if (source.enabled && source.ownSource && source.periodMs > 0 && periodMs % source.periodMs == 0) {
        // The source's tick nearest to this timer's first tick.
        const std::int64_t sinceStart = nowMs + periodMs - source.startMs;
        const std::int64_t nearest = (sinceStart + source.periodMs / 2) / source.periodMs;
        const std::int64_t off = sinceStart - nearest * source.periodMs;
        if (nearest > static_cast<std::int64_t>(source.sourceTicks) && off <= kSameMomentMs &&
            off >= -kSameMomentMs) {
            self.source = other;
            self.nextTick = static_cast<std::uint64_t>(nearest);
            self.every = static_cast<std::uint64_t>(periodMs / source.periodMs);
            return Start::Rides;
        }
    }
    self.ownSource = true;
    self.startMs = nowMs;
    return Start::OwnSource;
}

TickSchedule::Ticks TickSchedule::tick(Timer source) {
    Ticks ticks;
    Slot& own = slot(source);
    if (!own.enabled || !own.ownSource) {
        return ticks;
    }
    ++own.sourceTicks;
    ticks.timers[ticks.count++] = source;
    const Timer other = source == Timer::Ball ? Timer::Keyboard : Timer::Ball;
    Slot& rider = slot(other);
    if (rider.enabled && !rider.ownSource && rider.source == source && own.sourceTicks >= rider.nextTick) {
        rider.nextTick += rider.every;
        ticks.timers[ticks.count++] = other;
    }
    return ticks;
}

}  // namespace volleon::core
