#include "engine/timeman.h"

#include <algorithm>

namespace {

// Iterations cost several times the one before, and one cut short still
// counts (it searches the best move so far first): so a new one starts
// until this share of the budget has gone, and whatever runs stops at the
// hard share.
const double softShare = 0.5;
// Stopping, unwinding and answering take a little time, and the 95th
// percentile must stay within the budget on a busy machine, where a
// time slice lost to another process costs milliseconds.
const double hardShare = 0.8;
const int hardMarginMs = 4;

// With game clocks: the moves a game is assumed to have left when the
// clock does not say, and what is never spent of the clock (the driving
// program's own time to read and pass on the answer).
const int assumedMovesToGo = 30;
const int clockReserveMs = 50;

}  // namespace

int clockBudget(const SearchLimits &limits) {
    int movesToGo = limits.movesToGo > 0 ? std::min(limits.movesToGo, assumedMovesToGo)
                                         : assumedMovesToGo;
    long long share = limits.clockMs / movesToGo + limits.incrementMs * 3LL / 4;
    long long most = limits.clockMs - std::max<long long>(clockReserveMs, limits.clockMs / 10);
    return int(std::max<long long>(1, std::min(share, most)));
}

TimeManager::TimeManager(const SearchLimits &limits, int level)
    : start_(std::chrono::steady_clock::now()) {
    if (limits.infinite)
        return;
    int budget = limits.moveTimeMs;
    if (limits.clockMs > 0)
        budget = budget > 0 ? std::min(budget, clockBudget(limits)) : clockBudget(limits);
    if (budget == 0 && limits.depth == 0 && limits.nodes == 0)
        budget = levelBudgetMs(level);
    if (budget > 0) {
        softMs_ = int(budget * softShare);
        hardMs_ = std::max(1, int(budget * hardShare) - hardMarginMs);
    }
}

int TimeManager::elapsedMs() const {
    auto now = std::chrono::steady_clock::now();
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(now - start_).count());
}
