#include "engine/engine.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/endgame.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/search.h"
#include "engine/timeman.h"
#include "engine/tt.h"
#include "rules/ending.h"

namespace {

// 2^20 entries of 16 bytes.
const int tableSizeLog2 = 20;

// Each level's time per move. Each uses its time (more time is more
// depth), and three to five times the time of the level below keeps
// each clearly ahead of it. Three times level 3's time left level 4
// barely ahead (about 55% over 100 games), so level 4 gets five times.
const int levelBudgets[levelMax - levelMin + 1] = {20, 60, 200, 1000, 3000};

int clampLevel(int level) { return level < levelMin ? levelMin : level > levelMax ? levelMax : level; }

}  // namespace

int levelBudgetMs(int level) { return levelBudgets[clampLevel(level) - levelMin]; }

struct Engine::State {
    TranspositionTable tt{tableSizeLog2};
    int level = levelDefault;
    // A table a stopped search left building; waited for on destruction.
    std::future<void> building;
};

namespace {

// Whether view's endgame table is ready once stop allows: the build runs
// beside, so that a stop is heard while it lasts.
bool awaitEndgame(const Visible &view, const std::atomic<bool> *stop, std::future<void> *building) {
    if (!stop)
        return true;
    for (;;) {
        if (endgameReady(view))
            return true;
        // A build an earlier stop left running is waited for, never
        // abandoned: dropping its future would wait for it unheard.
        if (!building->valid() ||
            building->wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            *building = std::async(std::launch::async, [view] {
                EndgameVerdict verdict;
                probeEndgameValue(view, &verdict);
            });
        if (stop->load(std::memory_order_relaxed))
            return false;
        building->wait_for(std::chrono::milliseconds(1));
    }
}

// The board keys of the positions before pos that steps undo to, oldest
// first. Playing a step backwards gives the position before it but for
// the quiet count, which a board key leaves out.
std::vector<zobrist::Key> earlierKeys(const Position &pos, const QuietSteps &steps) {
    std::vector<zobrist::Key> keys(steps.count);
    Position back = pos;
    for (int i = steps.count - 1; i >= 0; i--) {
        back.play(Move{moveStep, steps.to[i], steps.from[i]});
        keys[i] = back.boardKey();
    }
    return keys;
}

}  // namespace

Engine::Engine() : state_(new State) {}

Engine::~Engine() = default;

void Engine::newGame() { state_->tt.clear(); }

void Engine::setLevel(int level) { state_->level = clampLevel(level); }

int Engine::level() const { return state_->level; }

SearchResult Engine::think(const Visible &view, const SearchLimits &limits,
                           const std::function<void(const SearchInfo &)> &onInfo,
                           const std::atomic<bool> *stop) {
    Position pos;
    pos.set(view);
    // A game that is over has no move to choose.
    EndReason end = gameEnd(view);
    if (end != endNone)
        return SearchResult{Move{moveStep, noPiece, noPiece}, isDraw(terminationOf(end)) ? 0 : -scoreWin, 0};
    // A solved endgame needs no search: the solver's value is exact.
    EndgameVerdict verdict;
    bool solver = limits.useEndgameSolver;
    if (solver && endgameCovered(view))
        solver = awaitEndgame(view, stop, &state_->building);
    if (solver && limits.multiPV <= 1 && probeEndgame(view, &verdict)) {
        int score = verdict.result > 0 ? scoreWin - verdict.plies
                  : verdict.result < 0 ? -scoreWin + verdict.plies : 0;
        if (onInfo)
            onInfo(SearchInfo{std::max(verdict.plies, 1), score, 0, 0, {verdict.best}});
        return SearchResult{verdict.best, score, 0};
    }
    TimeManager time(limits, state_->level);
    SearchOptions options;
    options.maxDepth = limits.depth;
    options.maxNodes = limits.nodes;
    options.multiPV = limits.multiPV;
    options.stop = stop;
    // Stopped before its table was built, the search goes on without it.
    options.useEndgame = solver;
    // With three seconds a move, a table built on the way pays.
    options.mayBuildEndgames = state_->level == levelMax;
    if (repetitionDraws(view.rules))
        options.earlier = earlierKeys(pos, view.quiet);
    Search search(state_->tt, time, options);
    return search.run(pos, onInfo);
}

bool Engine::acceptsDraw(const Visible &view, int maxDepth) {
    // Judging an offer is one look at the position, not a whole move's
    // thought: the level's own budget, but never long.
    const int drawSearchMs = 200;
    SearchLimits limits;
    limits.moveTimeMs = std::min(levelBudgetMs(state_->level), drawSearchMs);
    limits.depth = maxDepth;
    // The score is the offerer's, the side to move.
    return think(view, limits).score >= 0;
}
