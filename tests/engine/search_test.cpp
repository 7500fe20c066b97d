// The search's chance nodes against a brute-force expectimax written
// here over the rules module, and its fairness: what lies under the
// face-down pieces never changes its answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "engine/endgame.h"
#include "engine/engine.h"
#include "engine/evaluate.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/search.h"
#include "engine/timeman.h"
#include "engine/tt.h"
#include "rules/visible.h"
#include "game/pieces.h"
#include "support/positions.h"
#include "support/random_games.h"

namespace {

long long floorDiv(long long a, long long b) { return a / b - (a % b != 0 && a < 0); }

int staticValue(const Visible &view) {
    Position pos;
    pos.set(view);
    return evaluate(pos);
}

int moveValue(const Visible &view, const Move &move, int depth, int ply);

// Plain expectimax: every move, every outcome of a flip weighted by its
// share of the pool, the mean rounded down; a loss in n plies scores
// -scoreWin + n, a draw 0; evaluate() at the horizon.
int expectimax(const Visible &view, int depth, int ply) {
    Game game = standInGame(view);
    switch (gameEnd(&game)) {
    case endNoPieces:
    case endNoMoves:
        return -scoreWin + ply;
    case endFiftyMoves:
    case endRepetition:
        return 0;
    case endNone:
        break;
    }
    if (depth == 0)
        return staticValue(view);
    Move moves[maxMoves];
    int count = legalMoves(&game, moves);
    int best = -scoreWin - 1;
    for (int i = 0; i < count; i++)
        best = std::max(best, moveValue(view, moves[i], depth, ply));
    return best;
}

int moveValue(const Visible &view, const Move &move, int depth, int ply) {
    if (move.kind != moveFlip) {
        Game next = standInGame(view);
        applyMove(&next, move);
        return -expectimax(visibleFrom(next), depth - 1, ply + 1);
    }
    int pool[kindCount], total = 0;
    unseenPool(view, pool);
    long long sum = 0;
    for (int kind = 0; kind < kindCount; kind++) {
        if (pool[kind] == 0)
            continue;
        Visible next = view;
        next.cell[move.from] = kind;
        next.turn = view.turn == noSide ? 1 - kindSide(kind) : 1 - view.turn;
        next.quietMoves = 0;
        sum += pool[kind] * (long long)-expectimax(next, depth - 1, ply + 1);
        total += pool[kind];
    }
    return int(floorDiv(sum, total));
}

// One search of view to depth with options and table, each iteration told
// to onInfo.
SearchResult searchTo(const Visible &view, int depth, SearchOptions options, TranspositionTable &tt,
                      const std::function<void(const SearchInfo &)> &onInfo = {}) {
    SearchLimits limits;
    limits.depth = depth;
    TimeManager time(limits, levelDefault);
    options.maxDepth = depth;
    Search search(tt, time, options);
    Position pos;
    pos.set(view);
    return search.run(pos, onInfo);
}

int searchValue(const Visible &view, int depth) {
    TranspositionTable tt(12);
    SearchOptions options;
    options.exact = true;
    return searchTo(view, depth, options, tt).score;
}

// A few face-up pieces of random kinds on random cells, a few face-down,
// the rest of the set taken.
Visible smallPosition(std::mt19937 &rng, int faceUp, int faceDown) {
    int ids[boardCells], cells[boardCells];
    for (int i = 0; i < boardCells; i++)
        ids[i] = cells[i] = i;
    std::shuffle(ids, ids + boardCells, rng);
    std::shuffle(cells, cells + boardCells, rng);
    std::vector<Placed> placed;
    for (int i = 0; i < faceUp + faceDown; i++)
        placed.push_back({cells[i], ids[i], i < faceUp});
    int turn = std::uniform_int_distribution<int>(0, 1)(rng);
    // Near the quiet-move limit now and then, so draws come into play.
    int quiet = std::uniform_int_distribution<int>(0, 9)(rng);
    return visibleFrom(gameOf(placed, turn, quiet < 3 ? quietMoveLimit - 1 - quiet : quiet));
}

TEST(ChanceNodes, SearchValueEqualsPlainExpectimax) {
    std::mt19937 rng(7);
    int compared = 0;
    for (int trial = 0; trial < 40; trial++) {
        int faceDown = 2 + trial % 2;
        Visible view = smallPosition(rng, 2 + trial % 3, faceDown);
        if (gameEnd(view) != endNone)
            continue;
        for (int depth = 1; depth <= 3; depth++) {
            ASSERT_EQ(searchValue(view, depth), expectimax(view, depth, 0))
                << "trial " << trial << " depth " << depth;
            compared++;
        }
    }
    EXPECT_GT(compared, 60);
}

// Each iteration's score of every root move (each searched with a window
// of its own) in an exact search to depth: with the table's cut-offs from
// table, or without cut-offs when table is null.
std::vector<int> iterationScores(const Visible &view, int depth, TranspositionTable *table) {
    TranspositionTable unused(10);
    SearchOptions options;
    options.exact = true;
    options.useTable = table != nullptr;
    options.multiPV = maxMoves;
    std::vector<int> scores;
    searchTo(view, depth, options, table ? *table : unused,
             [&](const SearchInfo &info) { scores.push_back(info.score); });
    return scores;
}

int provenCount(const std::vector<int> &scores) {
    return int(std::count_if(scores.begin(), scores.end(),
                             [](int score) { return provenWin(score) || provenLoss(score); }));
}

// The table only saves work: with its cut-offs and without, every
// iteration of an exact search gives every root move the same value
// (a fault in either bound's cut-off shows here). Endgames of a few
// pieces, where wins lie within reach, and positions with face-down
// pieces for the chance nodes' bounds.
TEST(TranspositionTable, ExactValuesAgreeWithAndWithoutIt) {
    std::mt19937 rng(3);
    int compared = 0, proven = 0;
    for (int trial = 0; trial < 60; trial++) {
        bool endgame = trial % 3 != 0;
        Visible view = endgame ? smallPosition(rng, 3 + trial % 3, 0) : smallPosition(rng, 6, 3);
        if (gameEnd(view) != endNone)
            continue;
        int depth = endgame ? 8 : 4;
        TranspositionTable table(16);
        std::vector<int> without = iterationScores(view, depth, nullptr);
        ASSERT_EQ(iterationScores(view, depth, &table), without) << "trial " << trial;
        compared++;
        proven += provenCount(without);
    }
    EXPECT_GT(compared, 40);
    EXPECT_GT(proven, 100);
}

// A win's distance is stored relative to the node, so it reads right from
// any ply: after a search of a position, each position one move on is
// searched with the same table, its nodes one ply nearer the root than
// where the table learned them, and must score as with a fresh one.
TEST(TranspositionTable, WinDistancesReadRightFromAnotherPly) {
    std::mt19937 rng(9);
    int proven = 0;
    for (int trial = 0; trial < 60; trial++) {
        Visible view = smallPosition(rng, 3 + trial % 3, 0);
        Game game = standInGame(view);
        if (gameEnd(&game) != endNone)
            continue;
        const int depth = 7;
        TranspositionTable table(16);
        iterationScores(view, depth, &table);
        Move moves[maxMoves];
        int count = legalMoves(&game, moves);
        for (int i = 0; i < count; i++) {
            Game next = game;
            applyMove(&next, moves[i]);
            Visible child = visibleFrom(next);
            if (gameEnd(&next) != endNone)
                continue;
            std::vector<int> fresh = iterationScores(child, depth - 1, nullptr);
            ASSERT_EQ(iterationScores(child, depth - 1, &table), fresh) << "trial " << trial;
            proven += provenCount(fresh);
        }
    }
    EXPECT_GT(proven, 100);
}

// Red to move with a few pieces face up and none face down, against
// black's face-up pieces and several face-down ones: red can lose within
// a few plies, and a flip of a black piece may block or screen the
// attack that wins.
Visible redOutnumbered(std::mt19937 &rng, int redUp, int blackUp, int blackDown) {
    int reds[16], blacks[16], cells[boardCells];
    for (int i = 0; i < 16; i++)
        blacks[i] = i, reds[i] = 16 + i;
    for (int i = 0; i < boardCells; i++)
        cells[i] = i;
    std::shuffle(reds, reds + 16, rng);
    std::shuffle(blacks, blacks + 16, rng);
    std::shuffle(cells, cells + boardCells, rng);
    std::vector<Placed> placed;
    int used = 0;
    for (int i = 0; i < 16; i++) {
        if (i < redUp)
            placed.push_back({cells[used++], reds[i]});
        if (i < blackUp + blackDown)
            placed.push_back({cells[used++], blacks[i], i < blackUp});
    }
    return visibleFrom(gameOf(placed, 1));  // red to move
}

// Below the root only the first few flips are searched; a win or a loss
// found so must still be one with every move searched. Searched with no
// flip at all below the root, the extreme of that shortcut, whatever the
// search calls proven, plain expectimax to that distance finds proven
// too: red's pieces hemmed in may still flip.
TEST(Search, ProvenOnlyWithEveryMoveSearched) {
    std::mt19937 rng(21);
    int checked = 0;
    for (int trial = 0; trial < 400; trial++) {
        Visible view = redOutnumbered(rng, 1, 6, 4);
        if (gameEnd(view) != endNone)
            continue;
        TranspositionTable tt(14);
        SearchOptions options;
        options.interiorFlips = 0;
        options.useEndgame = false;
        int score = searchTo(view, 4, options, tt).score;
        if (!provenWin(score) && !provenLoss(score))
            continue;
        int plies = scoreWin - std::abs(score);
        if (plies > 5)
            continue;
        int exact = searchValue(view, plies);
        EXPECT_EQ(provenWin(exact), provenWin(score)) << "trial " << trial << " " << score;
        EXPECT_EQ(provenLoss(exact), provenLoss(score)) << "trial " << trial << " " << score;
        checked++;
    }
    EXPECT_GT(checked, 10);
}

// Games differing only in which face-down piece lies where.
TEST(Fairness, HiddenPiecesPermutedGiveTheSameViewAndTheSameMove) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 12; trial++) {
        Game game = dealtGame(trial + 1);
        int plies = std::uniform_int_distribution<int>(6, 40)(rng);
        for (int i = 0; i < plies && gameEnd(&game) == endNone; i++)
            applyMove(&game, randomMove(game, rng, 0.5));
        if (gameEnd(&game) != endNone)
            continue;
        Game permuted = game;
        std::vector<int> downCells;
        for (int cell = 0; cell < boardCells; cell++)
            if (game.piece[cell] != noPiece && !game.faceUp[cell])
                downCells.push_back(cell);
        std::vector<int> ids;
        for (int cell : downCells)
            ids.push_back(game.piece[cell]);
        std::shuffle(ids.begin(), ids.end(), rng);
        for (std::size_t i = 0; i < downCells.size(); i++)
            permuted.piece[downCells[i]] = ids[i];

        Visible a = visibleFrom(game), b = visibleFrom(permuted);
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "trial " << trial;
        SearchLimits limits;
        limits.depth = 2;
        Engine first, second;
        SearchResult ra = first.think(a, limits), rb = second.think(b, limits);
        EXPECT_EQ(ra.best.kind, rb.best.kind);
        EXPECT_EQ(ra.best.from, rb.best.from);
        EXPECT_EQ(ra.best.to, rb.best.to);
        EXPECT_EQ(ra.score, rb.score);
    }
}


const int red = 1;

struct TacticCase {
    const char *name;
    const char *rows[boardRows];
    Move expected;  // to is anyCell where any destination will do
};

const int anyCell = -1;

// Plain tactics a search of a few plies must get right, whatever the
// evaluation's weights: red to move.
const TacticCase tactics[] = {
    {"takes an undefended piece", {"Rn......", "........", "...k....", "K......."}, {moveCapture, 0, 1}},
    {"the cannon takes over a screen", {"C.p.g...", "........", "K.......", "......k."}, {moveCapture, 0, 4}},
    {"the soldier takes the general", {"..Pk....", "........", "g.......", "......K."}, {moveCapture, 2, 3}},
    {"saves the attacked advisor", {"........", "...G....", "...k...K", "........"}, {moveStep, 11, anyCell}},
};

TEST(Search, PlaysPlainTactics) {
    for (const TacticCase &c : tactics) {
        Visible view = viewOf(c.rows, red);
        const char *why = "";
        ASSERT_TRUE(consistent(view, &why)) << c.name << ": " << why;
        Engine engine;
        SearchLimits limits;
        limits.depth = 4;
        limits.useEndgameSolver = false;
        Move best = engine.think(view, limits).best;
        EXPECT_EQ(best.kind, c.expected.kind) << c.name;
        EXPECT_EQ(best.from, c.expected.from) << c.name;
        if (c.expected.to != anyCell) {
            EXPECT_EQ(best.to, c.expected.to) << c.name;
        }
    }
}

// The shortcuts (the only move, a solved endgame) answer at once but
// with the position's true score, and say so through onInfo.
TEST(Search, ShortcutsKeepTheScoreHonest) {
    Engine engine;
    int heard = 0, lastScore = 0;
    auto hear = [&](const SearchInfo &info) { heard++, lastScore = info.score; };
    // The horse's one step, into the general's reach: lost in two plies.
    // Five pieces, so the endgame solver does not answer.
    const char *const alone[boardRows] = {"N.......", "gk......", "......rr", "........"};
    SearchResult one = engine.think(viewOf(alone, red), SearchLimits{}, hear);
    EXPECT_EQ(one.best.kind, moveStep);
    EXPECT_EQ(one.best.to, 1);
    EXPECT_EQ(one.score, -scoreWin + 2);
    EXPECT_GT(heard, 0);
    EXPECT_EQ(lastScore, one.score);

    const char *const solved[boardRows] = {"R.......", "........", "...n....", "........"};
    Visible view = viewOf(solved, red);
    EndgameVerdict verdict;
    ASSERT_TRUE(probeEndgame(view, &verdict));
    ASSERT_EQ(verdict.result, 1);
    heard = 0;
    SearchResult answer = engine.think(view, SearchLimits{}, hear);
    EXPECT_EQ(answer.best.from, verdict.best.from);
    EXPECT_EQ(answer.best.to, verdict.best.to);
    EXPECT_EQ(answer.score, scoreWin - verdict.plies);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(lastScore, answer.score);

    // No move at all: the horse is hemmed in.
    const char *const none[boardRows] = {"Nk......", "g.......", "........", "........"};
    EXPECT_EQ(engine.think(viewOf(none, red), SearchLimits{}).best.from, noPiece);
}

// A stop set before the search begins still lets the first iteration
// finish: the answer has a searched score and was reported.
TEST(Search, AStopKeepsTheFirstIteration) {
    const char *const rows[boardRows] = {"Rn......", "........", "...k....", "K......."};
    Visible view = viewOf(rows, red);
    std::atomic<bool> stop{true};
    SearchLimits limits;
    limits.infinite = true;
    limits.useEndgameSolver = false;
    std::vector<SearchInfo> heard;
    Engine engine;
    SearchResult result =
        engine.think(view, limits, [&](const SearchInfo &info) { heard.push_back(info); }, &stop);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].depth, 1);
    EXPECT_EQ(heard[0].score, result.score);
    EXPECT_EQ(result.best.kind, moveCapture);
}

// A four-piece endgame's table takes a tenth of a second to build on
// first use; a stop is heard meanwhile, and the search answers instead.
// No other test uses this material, so its table is not built yet.
TEST(Search, AStopIsHeardWhileAnEndgameTableIsBuilt) {
    const char *const rows[boardRows] = {"G.......", "...m....", "C.......", ".......p"};
    Visible view = viewOf(rows, red);
    ASSERT_TRUE(endgameCovered(view));
    ASSERT_FALSE(endgameReady(view));
    std::atomic<bool> stop{true};
    std::vector<SearchInfo> heard;
    Engine engine;
    SearchResult result = engine.think(
        view, SearchLimits{}, [&](const SearchInfo &info) { heard.push_back(info); }, &stop);
    // The solver answers at depth 0; the search's first iteration is depth 1.
    EXPECT_EQ(result.depth, 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].score, result.score);
}

// Each of the n best lines gets its own exact score: its first move's
// value by plain expectimax, and the lines come best first.
TEST(Search, MultiPVScoresEachLineExactly) {
    std::mt19937 rng(5);
    int compared = 0;
    for (int trial = 0; trial < 8; trial++) {
        Visible view = smallPosition(rng, 3 + trial % 2, 2);
        Game game = standInGame(view);
        if (gameEnd(&game) != endNone)
            continue;
        Move moves[maxMoves];
        int count = legalMoves(&game, moves);
        const int depth = 3;
        TranspositionTable tt(12);
        SearchOptions options;
        options.exact = true;
        options.multiPV = count;
        std::vector<SearchInfo> lines;
        searchTo(view, depth, options, tt, [&](const SearchInfo &info) {
            if (info.depth == depth)
                lines.push_back(info);
        });
        ASSERT_EQ(int(lines.size()), count) << "trial " << trial;
        for (int k = 0; k < count; k++) {
            EXPECT_EQ(lines[k].multiPV, k + 1);
            EXPECT_EQ(lines[k].score, moveValue(view, lines[k].pv[0], depth, 0)) << "trial " << trial;
            if (k > 0) {
                EXPECT_LE(lines[k].score, lines[k - 1].score);
            }
            compared++;
        }
    }
    EXPECT_GT(compared, 20);
}

}  // namespace
