// What a game clock grants a move: a fair share, and never the clock.
#include "engine/timeman.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockBudget, AFairShareThatNeverRunsTheClockOut) {
    struct {
        int clock, increment, movesToGo, budget;
    } cases[] = {
        {60000, 0, 0, 2000},   // a thirtieth
        {60000, 1000, 0, 2750},  // and three quarters of the increment
        {60000, 0, 10, 6000},  // the moves to the next control
        {60000, 0, 200, 2000}, // never spread thinner than thirty moves
        {1000, 0, 1, 900},     // the last move before the control: not all
        {500, 1000, 0, 450},   // an increment does not save a clock run low
        {40, 0, 1, 1},         // within the reserve: as little as can be
        {1, 0, 0, 1},
    };
    for (const auto &c : cases) {
        SearchLimits limits;
        limits.clockMs = c.clock;
        limits.incrementMs = c.increment;
        limits.movesToGo = c.movesToGo;
        EXPECT_EQ(clockBudget(limits), c.budget)
            << c.clock << " ms, +" << c.increment << ", " << c.movesToGo << " to go";
    }
}

}  // namespace
