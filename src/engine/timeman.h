// How long a search may run: a soft limit past which no new iteration
// starts, and a hard one at which the search stops.
#ifndef ENGINE_TIMEMAN_H
#define ENGINE_TIMEMAN_H

#include <chrono>

#include "engine/engine.h"

// The time a game clock grants this move (limits.clockMs and the rest):
// a fair share of what is left (a thirtieth, or what movesToGo gives)
// with most of the increment, and never more than the clock less a tenth
// of it, or less 50 ms when that is more; at least 1.
int clockBudget(const SearchLimits &limits);

class TimeManager {
public:
    // The budget is the move time, or a share of the mover's game clock,
    // or else (with neither a depth nor a node count) the level's. No
    // bound at all for an infinite search or a depth or node count alone.
    TimeManager(const SearchLimits &limits, int level);

    int elapsedMs() const;
    bool bounded() const { return hardMs_ > 0; }
    bool mayStartIteration() const { return !bounded() || elapsedMs() < softMs_; }
    bool mustStop() const { return bounded() && elapsedMs() >= hardMs_; }

private:
    std::chrono::steady_clock::time_point start_;
    int softMs_ = 0;
    int hardMs_ = 0;
};

#endif
