// The computer opponent: given what the side to move can see, it chooses
// a move. Flips are chance events over the unseen pool; it never knows
// what lies under a face-down piece.
#ifndef ENGINE_ENGINE_H
#define ENGINE_ENGINE_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rules/visible.h"
#include "rules/rules.h"

// Scores are from the side to move's point of view. A score beyond
// scoreWin - scoreWinMargin is a proven win in scoreWin - score plies (its
// negation a proven loss): proven with every move searched.
const int scoreWin = 100000;
const int scoreWinMargin = 1000;

inline bool provenWin(int score) { return score > scoreWin - scoreWinMargin; }
inline bool provenLoss(int score) { return score < -(scoreWin - scoreWinMargin); }

// Strength levels: each the time per move it spends (levelBudgetMs).
const int levelMin = 1;
const int levelMax = 5;
const int levelDefault = 3;
int levelBudgetMs(int level);

// Zero in a field means no bound of that kind; no bound at all means the
// level's own budget.
struct SearchLimits {
    int moveTimeMs = 0;
    int depth = 0;
    std::uint64_t nodes = 0;
    // Until stopped, not the level's budget.
    bool infinite = false;
    // The mover's game clock: the time left, the increment per move and
    // the moves until the next time control (0: unknown). The search takes
    // a share of it and never all of it.
    int clockMs = 0;
    int incrementMs = 0;
    int movesToGo = 0;
    // How many of the best root moves get an exact score of their own.
    int multiPV = 1;
    // Off, solved endgames are searched like any other position: to
    // measure how the search alone converts them.
    bool useEndgameSolver = true;
};

// Progress, reported once per finished iteration and root line (multiPV
// 1 the best), and once more for the part of an iteration that a stop
// cut short, when it searched a move at all: the answer's own line.
struct SearchInfo {
    int depth;
    int score;
    std::uint64_t nodes;
    int timeMs;
    std::vector<Move> pv;
    int multiPV = 1;
};

struct SearchResult {
    Move best;
    int score;
    int depth;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // Forgets what earlier searches learned (the transposition table).
    void newGame();
    void setLevel(int level);  // levelMin..levelMax
    int level() const;

    // The move to play in view, which must be consistent, and its score:
    // always one a search or the endgame solver found, never a guess.
    // onInfo, when given, hears at least once before think returns. stop,
    // when given, is polled: once set, the search ends within a
    // millisecond or so (the first iteration always completes). A view with
    // no legal move gets a move from and to noPiece.
    SearchResult think(const Visible &view, const SearchLimits &limits,
                       const std::function<void(const SearchInfo &)> &onInfo = {},
                       const std::atomic<bool> *stop = nullptr);

    // Whether the engine, not to move in view, takes a draw offered by the
    // side to move: when a short search finds the offer drawn or better
    // for the offerer. maxDepth, when non-zero, bounds that search too.
    bool acceptsDraw(const Visible &view, int maxDepth = 0);

private:
    struct State;
    std::unique_ptr<State> state_;
};

#endif
