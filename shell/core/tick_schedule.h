// Which timer sources the two timers need, and which timers tick at each
// tick of a source.
//
// The first timer enabled gets a source of its own, ticking at its period.
// A timer enabled while that source runs rides on it where their ticks fall
// due together: its period is a whole number of the source's periods and its
// first tick falls on one of the source's ticks (give or take
// kSameMomentMs, as for two timers enabled one after the other in one
// handler). It then ticks in the same wake-up as the source's own timer,
// right after it, at the source's tick nearest to each of its own moments,
// and needs no source. Otherwise it gets a source of its own. Each timer
// keeps its period, in time rather than in the source's ticks: a source that
// comes late, and skips a tick as the toolkits' timers then do, delays a
// rider as late a timer of its own would be, and no more.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/services.h"

namespace volleon::core {

class TickSchedule {
public:
    static constexpr std::int64_t kSameMomentMs = 1;

    enum class Start : std::uint8_t {
        None,       // enabled already: its countdown goes on
        OwnSource,  // the binding starts a source for it at its period
        Rides,      // it ticks with another timer's source
    };

    // The steady clock the timers count on, in milliseconds.
    static std::int64_t steadyNowMs();

    // Enables `timer`, of period `periodMs`, at `nowMs` on any steady clock
    // in milliseconds.
    Start enable(Timer timer, std::int64_t periodMs, std::int64_t nowMs);
    bool enabled(Timer timer) const { return slot(timer).enabled; }

    // The timers that tick at this tick of `source`'s own source, at `nowMs`
    // on the clock that `enable` was given, in order: `source` first, then a
    // timer that rides on it when it falls due.
    struct Ticks {
        std::array<Timer, 2> timers{};
        std::size_t count = 0;
        const Timer* begin() const { return timers.data(); }
        const Timer* end() const { return timers.data() + count; }
    };
    Ticks tick(Timer source, std::int64_t nowMs);

private:
    struct Slot {
        bool enabled = false;
        bool ownSource = false;
        std::int64_t periodMs = 0;
        std::int64_t startMs = 0;         // an own source's start
        std::uint64_t sourceTicks = 0;    // an own source's ticks so far
        // A rider: its source, and when its next tick falls due.
        Timer source = Timer::Ball;
        std::int64_t dueMs = 0;
    };
    static constexpr std::size_t index(Timer timer) { return static_cast<std::size_t>(timer); }
    Slot& slot(Timer timer) { return slots_[index(timer)]; }
    const Slot& slot(Timer timer) const { return slots_[index(timer)]; }

    std::array<Slot, 2> slots_{};
};

}  // namespace volleon::core
