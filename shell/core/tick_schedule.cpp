/*
 * Decides, when a timer is enabled, whether it gets its own timer source or rides on the other
 * timer's source. At each source tick it lists the timers that fire. The two slots hold all shared
 * state. A timer must be enabled before it ticks, and tick returns nothing for a timer without a
 * source of its own.
 */
#include "tick_schedule.h"

#include <chrono>

namespace volleon::core {

std::int64_t TickSchedule::steadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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
            self.dueMs = nowMs + periodMs;
            return Start::Rides;
        }
    }
    self.ownSource = true;
    self.startMs = nowMs;
    return Start::OwnSource;
}

TickSchedule::Ticks TickSchedule::tick(Timer source, std::int64_t nowMs) {
    Ticks ticks;
    Slot& own = slot(source);
    if (!own.enabled || !own.ownSource) {
        return ticks;
    }
    ++own.sourceTicks;
    ticks.timers[ticks.count++] = source;
    const Timer other = source == Timer::Ball ? Timer::Keyboard : Timer::Ball;
    Slot& rider = slot(other);
    // The rider ticks at the source's tick nearest to its moment; one that
    // fell a whole period behind starts its count again, as a timer does.
    if (rider.enabled && !rider.ownSource && rider.source == source && nowMs >= rider.dueMs - own.periodMs / 2) {
        rider.dueMs += rider.periodMs;
        if (rider.dueMs <= nowMs) {
            rider.dueMs = nowMs + rider.periodMs;
        }
        ticks.timers[ticks.count++] = other;
    }
    return ticks;
}

}  // namespace volleon::core
