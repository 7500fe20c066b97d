/*
 * Draws a seeded suite of positions the endgame solver proves won for the side to move, then
 * referees them. wonEndgames keeps the first random placement of a drawn material that
 * probeEndgame scores as won within the ply bounds and that the suite lacks. playOut rebuilds the
 * game and pits the engine against the solver's best move.
 */
#include "suite.h"

#include <random>

#include "brute_force.h"
#include "engine/endgame.h"

namespace {

// A kind within the set: no more of it on the board than the set holds.
int drawKind(int side, const int onBoard[kindCount], std::mt19937 &random) {
    // Redraws the rank until its kind has fewer copies on the board than setCount allows for that
    // rank.
    for (;;) {
        int kind = kindOf(side, random() % rankCount);
        if (onBoard[kind] < setCount(kindRank(kind)))
            return kind;
    }
}

bool sameView(const Visible &a, const Visible &b) {
    for (int cell = 0; cell < boardCells; cell++)
        if (a.cell[cell] != b.cell[cell])
            return false;
    // Captured counts are not compared, so views that differ only there count as one.
    return a.turn == b.turn && a.quietMoves == b.quietMoves;
}

}  // namespace

std::vector<Visible> wonEndgames(const SuiteOptions &options) {
    static const int sizes[5] = {2, 3, 3, 4, 4};
    std::mt19937 random(options.seed);
    std::vector<Visible> suite;
    while (int(suite.size()) < options.count) {
        // A material, then placements of it until one is won: one table
        // built for each position.
        int pieces = sizes[suite.size() % 5];
        // The red count runs from 1 to pieces-1, so each side holds a piece: four pieces give 1, 2
        // or 3 reds, and two pieces always give 1.
        int reds = 1 + random() % (pieces - 1);
        int onBoard[kindCount] = {};
        std::vector<int> kinds;
        for (int i = 0; i < pieces; i++) {
            kinds.push_back(drawKind(i < reds ? 1 : 0, onBoard, random));
            onBoard[kinds.back()]++;
        }
        // After 200 placements that are unwon or repeated, the outer loop draws a new material of
        // the same size, since the suite has not grown.
        for (int attempt = 0; attempt < 200; attempt++) {
            std::vector<PlacedKind> placed = randomPlacement(kinds, random);
            int turn = random() % 2;
            // Keeps the count at least six below quietMoveLimit.
            int quiet = random() % (quietMoveLimit - 5);
            Visible view = visibleFrom(gameOfKinds(placed, turn, quiet));
            EndgameVerdict verdict;
            if (!probeEndgame(view, &verdict) || verdict.result != 1 ||
                verdict.plies < options.minPlies || verdict.plies > options.maxPlies)
                continue;
            bool repeated = false;
            for (const Visible &known : suite)
                repeated = repeated || sameView(known, view);
            if (!repeated) {
                suite.push_back(view);
                break;
            }
        }
    }
    return suite;
}

Conversion playOut(Engine &engine, const Visible &start, const SearchLimits &limits) {
    std::vector<PlacedKind> placed;
    for (int cell = 0; cell < boardCells; cell++)
        if (start.cell[cell] >= 0)
            placed.push_back({start.cell[cell], cell});
    Game game = gameOfKinds(placed, start.turn, start.quietMoves);
    int winner = start.turn;
    engine.newGame();
    Conversion result = {false, false, 0};
    // The quiet-move rule and the captures bound the game.
    while (gameEnd(&game) == endNone) {
        Visible view = visibleFrom(game);
        Move move;
        if (game.turn == winner) {
            move = engine.think(view, limits).best;
        } else {
            EndgameVerdict verdict;
            probeEndgame(view, &verdict);
            move = verdict.best;
        }
        // An illegal engine move stops the play-out at once, and plies counts only the moves
        // already made.
        if (checkMove(&game, move) != moveAllowed) {
            result.illegal = true;
            return result;
        }
        applyMove(&game, move);
        result.plies++;
    }
    EndReason end = gameEnd(&game);
    // Converted only when the game ends other than by the fifty-move rule with the defender to
    // move.
    result.converted = end != endFiftyMoves && game.turn != winner;
    return result;
}
