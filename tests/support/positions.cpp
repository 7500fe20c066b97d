/*
 * Builds Game and Visible positions directly from placed pieces. Pieces named by kind or letter
 * get ids from takeId, which hands out each side's ids from the lowest up. gameOf puts those ids
 * on their cells and counts every id left off the board as captured. viewOf reads the board rows,
 * places the face-up letters, then the unseen pieces under the face-down cells, and returns what
 * the side to move sees.
 */
#include "support/positions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/pieces.h"
#include "rules/notation.h"

namespace {

// The next id of kind that used does not mark, marked now.
int takeId(int kind, bool used[boardCells]) {
    // Side s owns ids s * 16 to s * 16 + 15; the first unmarked id of the kind's rank is taken, so
    // repeated pieces of one kind get rising ids.
    for (int id = kindSide(kind) * 16; id < kindSide(kind) * 16 + 16; id++)
        if (!used[id] && getRank(id) == kindRank(kind)) {
            used[id] = true;
            return id;
        }
    std::fprintf(stderr, "more pieces of kind %d than the set holds\n", kind);
    std::abort();
}

}  // namespace

Game gameOf(const std::vector<Placed> &pieces, int turn, int quietMoves) {
    Game game;
    bool onBoard[boardCells] = {};
    for (int cell = 0; cell < boardCells; cell++) {
        game.piece[cell] = noPiece;
        game.faceUp[cell] = 0;
    }
    for (const Placed &p : pieces) {
        game.piece[p.cell] = p.id;
        game.faceUp[p.cell] = p.faceUp;
        onBoard[p.id] = true;
    }
    game.deadCount = 0;
    // Every id missing from the board goes on the dead list in id order, so board and captured
    // pieces together make the full set.
    for (int id = 0; id < boardCells; id++)
        if (!onBoard[id])
            game.dead[game.deadCount++] = id;
    game.turn = turn;
    game.quietMoves = quietMoves;
    return game;
}

Game gameOfKinds(const std::vector<PlacedKind> &pieces, int turn, int quietMoves) {
    bool used[boardCells] = {};
    std::vector<Placed> placed;
    for (const PlacedKind &p : pieces)
        placed.push_back({p.cell, takeId(p.kind, used)});
    return gameOf(placed, turn, quietMoves);
}

Visible viewOf(const char *const rows[boardRows], int turn, const char *unseen) {
    bool used[boardCells] = {};
    std::vector<Placed> placed;
    std::vector<int> down;
    for (int cell = 0; cell < boardCells; cell++) {
        char c = rows[cell / boardCols][cell % boardCols];
        if (c == 'X')
            down.push_back(cell);
        else if (c != '.')
            placed.push_back({cell, takeId(letterKind(c), used)});
    }
    if (std::strlen(unseen) != down.size()) {
        std::fprintf(stderr, "%zu face-down cells but %zu unseen pieces\n", down.size(),
                     std::strlen(unseen));
        std::abort();
    }
    for (size_t i = 0; i < down.size(); i++)
        placed.push_back({down[i], takeId(letterKind(unseen[i]), used), false});
    return visibleFrom(gameOf(placed, turn));
}
