// The tick schedule against the virtual clock's two independent timers:
// however the two are enabled, the ticks come in the same order, at the same
// moments (a rider give or take the schedule's same-moment margin) and at
// the same periods, whether one source serves both or each has its own.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "game/playfield.h"
#include "game/timers.h"
#include "game/virtual_clock.h"
#include "shell/core/tick_schedule.h"

namespace volleon::core {
namespace {

struct Tick {
    Timer timer;
    std::int64_t ms;
};

// Clear of every row's ticks, so that no rider's margin moves a tick across it.
constexpr std::int64_t kUntilMs = 1'020;

// Each timer enabled at its moment; what ticks until kUntilMs.
struct Enables {
    std::int64_t ballMs;
    std::int64_t keyboardMs;
};

std::vector<Tick> virtualClockTicks(const Enables& at) {
    Playfield field;
    Game game(field);
    VirtualClock clock(game, field);
    std::vector<Tick> ticks;
    const auto record = [&](Timer timer) { ticks.push_back({timer, clock.nowMs()}); };
    const bool ballFirst = at.ballMs <= at.keyboardMs;
    const Timer first = ballFirst ? Timer::Ball : Timer::Keyboard;
    const Timer second = ballFirst ? Timer::Keyboard : Timer::Ball;
    clock.advance(std::min(at.ballMs, at.keyboardMs), record);
    field.enableTimer(first);
    clock.advance(std::abs(at.keyboardMs - at.ballMs), record);
    field.enableTimer(second);
    clock.advance(kUntilMs - clock.nowMs(), record);
    return ticks;
}

// The schedule's sources as ideal periodic timers; a tie between two goes to
// the one started first, as with the toolkit's timers.
std::vector<Tick> scheduleTicks(const Enables& at, std::vector<TickSchedule::Start>& starts) {
    TickSchedule schedule;
    struct Source {
        Timer timer;
        std::int64_t startMs;
        std::int64_t periodMs;
        std::int64_t ticks = 0;
        std::int64_t nextMs() const { return startMs + (ticks + 1) * periodMs; }
    };
    std::vector<Source> sources;
    const auto enable = [&](Timer timer, std::int64_t ms) {
        const auto start = schedule.enable(timer, timerIntervalMs(timer), ms);
        starts.push_back(start);
        if (start == TickSchedule::Start::OwnSource) {
            sources.push_back({timer, ms, timerIntervalMs(timer)});
        }
    };
    if (at.ballMs <= at.keyboardMs) {
        enable(Timer::Ball, at.ballMs);
        enable(Timer::Keyboard, at.keyboardMs);
    } else {
        enable(Timer::Keyboard, at.keyboardMs);
        enable(Timer::Ball, at.ballMs);
    }
    std::vector<Tick> ticks;
    for (;;) {
        auto next = std::min_element(sources.begin(), sources.end(),
                                     [](const Source& a, const Source& b) { return a.nextMs() < b.nextMs(); });
        if (next == sources.end() || next->nextMs() > kUntilMs) {
            return ticks;
        }
        const std::int64_t now = next->nextMs();
        ++next->ticks;
        for (Timer timer : schedule.tick(next->timer, now)) {
            ticks.push_back({timer, now});
        }
    }
}

struct Row {
    Enables at;
    std::vector<TickSchedule::Start> starts;  // in the order enabled
};

TEST(TickScheduleTest, TicksAsTwoTimersWouldInOrderAndPeriod) {
    using S = TickSchedule::Start;
    const Row rows[] = {
        // Enabled in one handler, as the start button does: one source.
        {{0, 0}, {S::OwnSource, S::Rides}},
        {{0, 1}, {S::OwnSource, S::Rides}},
        {{30, 30}, {S::OwnSource, S::Rides}},
        // The keyboard a whole ball period later: still on the ball's ticks.
        {{0, 50}, {S::OwnSource, S::Rides}},
        {{0, 250}, {S::OwnSource, S::Rides}},
        // Off the ball's ticks: a source of its own.
        {{0, 2}, {S::OwnSource, S::OwnSource}},
        {{0, 30}, {S::OwnSource, S::OwnSource}},
        {{0, 75}, {S::OwnSource, S::OwnSource}},
        // The keyboard first: the ball, twice as often, cannot ride on it.
        {{1, 0}, {S::OwnSource, S::OwnSource}},
        {{40, 0}, {S::OwnSource, S::OwnSource}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "ball at " << row.at.ballMs << " ms, keyboard at " << row.at.keyboardMs);
        std::vector<TickSchedule::Start> starts;
        const std::vector<Tick> expected = virtualClockTicks(row.at);
        const std::vector<Tick> actual = scheduleTicks(row.at, starts);
        EXPECT_EQ(starts, row.starts);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].timer, expected[i].timer) << "tick " << i;
            EXPECT_LE(std::abs(actual[i].ms - expected[i].ms), TickSchedule::kSameMomentMs) << "tick " << i;
        }
    }
}

TEST(TickScheduleTest, EnablingAgainKeepsTheCountdownAndAStrangeSourceTicksNothing) {
    TickSchedule schedule;
    EXPECT_EQ(schedule.enable(Timer::Ball, 50, 0), TickSchedule::Start::OwnSource);
    EXPECT_EQ(schedule.enable(Timer::Keyboard, 100, 0), TickSchedule::Start::Rides);
    EXPECT_EQ(schedule.tick(Timer::Keyboard, 50).count, 0u) << "the keyboard has no source";
    EXPECT_EQ(schedule.tick(Timer::Ball, 50).count, 1u);
    EXPECT_EQ(schedule.enable(Timer::Ball, 50, 60), TickSchedule::Start::None);
    EXPECT_EQ(schedule.enable(Timer::Keyboard, 100, 60), TickSchedule::Start::None);
    const TickSchedule::Ticks second = schedule.tick(Timer::Ball, 100);
    ASSERT_EQ(second.count, 2u);
    EXPECT_EQ(second.timers[0], Timer::Ball);
    EXPECT_EQ(second.timers[1], Timer::Keyboard);
    EXPECT_TRUE(schedule.enabled(Timer::Keyboard));
}

// The ball's source comes late: a stall of the program from 95 to 140 ms
// merges its ticks of 100 and 150 into one at 140, and it ticks every 50 ms
// from there, as the toolkits' timers do. A keyboard timer of its own would
// tick at 140 and then every 100 ms from its moment of 100; riding on the
// ball, it ticks at the ball's tick nearest to each of those moments, never
// one ball tick later for each tick the ball skipped.
TEST(TickScheduleTest, ALateSourceDelaysARiderNoMoreThanItsOwnTimer) {
    TickSchedule schedule;
    ASSERT_EQ(schedule.enable(Timer::Ball, 50, 0), TickSchedule::Start::OwnSource);
    ASSERT_EQ(schedule.enable(Timer::Keyboard, 100, 0), TickSchedule::Start::Rides);
    std::vector<std::int64_t> ballTicks{50};
    for (std::int64_t ms = 140; ms <= 990; ms += 50) {
        ballTicks.push_back(ms);
    }
    std::vector<std::int64_t> keyboardTicks;
    for (std::int64_t ms : ballTicks) {
        for (Timer timer : schedule.tick(Timer::Ball, ms)) {
            if (timer == Timer::Keyboard) {
                keyboardTicks.push_back(ms);
            }
        }
    }
    EXPECT_EQ(keyboardTicks, (std::vector<std::int64_t>{140, 190, 290, 390, 490, 590, 690, 790, 890, 990}));

    // Stalled for longer than its own period, it starts its count again.
    TickSchedule stalled;
    stalled.enable(Timer::Ball, 50, 0);
    stalled.enable(Timer::Keyboard, 100, 0);
    std::vector<std::int64_t> afterStall;
    for (std::int64_t ms : {50, 350, 400, 450, 500}) {
        for (Timer timer : stalled.tick(Timer::Ball, ms)) {
            if (timer == Timer::Keyboard) {
                afterStall.push_back(ms);
            }
        }
    }
    EXPECT_EQ(afterStall, (std::vector<std::int64_t>{350, 450}));
}

}  // namespace
}  // namespace volleon::core
