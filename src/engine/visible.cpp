/*
 * Turns a game into what a player can see of it, works out which kinds of piece are still unseen,
 * and checks whether a view could have arisen in play. visibleFrom fills a Visible from the game's
 * cells, flip flags and dead list. unseenPool subtracts captured and face-up pieces from the full
 * set, kind by kind. consistent builds on unseenPool and returns false with a reason at the first
 * broken rule, in the order the checks are written.
 */
#include "engine/visible.h"

#include "game/pieces.h"

int setCount(int rank) {
    static const int counts[rankCount] = {1, 2, 2, 2, 2, 2, 5};
    return counts[rank];
}

Visible visibleFrom(const Game &game) {
    Visible view;
    for (int cell = 0; cell < boardCells; cell++) {
        int id = game.piece[cell];
        if (id == noPiece)
            view.cell[cell] = cellEmpty;
        else if (!game.faceUp[cell])
            view.cell[cell] = cellHidden;
        else
            view.cell[cell] = kindOf(getColor(id), getRank(id));
    }
    view.turn = game.turn;
    view.quietMoves = game.quietMoves;
    for (int kind = 0; kind < kindCount; kind++)
        view.captured[kind] = 0;
    // Pieces of one kind cannot be told apart, so each dead id only adds one to its kind's count.
    for (int i = 0; i < game.deadCount; i++)
        view.captured[kindOf(getColor(game.dead[i]), getRank(game.dead[i]))]++;
    return view;
}

void unseenPool(const Visible &view, int pool[kindCount]) {
    // Starts from the set's count for the kind's rank and removes those captured: red soldiers
    // start at 5, and with 2 captured the pool holds 3 before the board is counted.
    for (int kind = 0; kind < kindCount; kind++)
        pool[kind] = setCount(kindRank(kind)) - view.captured[kind];
    for (int cell = 0; cell < boardCells; cell++)
        if (view.cell[cell] >= 0)
            pool[view.cell[cell]]--;
}

bool consistent(const Visible &view, const char **why) {
    int pool[kindCount];
    unseenPool(view, pool);
    int unseen = 0, hidden = 0;
    for (int kind = 0; kind < kindCount; kind++) {
        // A negative capture count would raise the pool and could hide a board that holds too many
        // pieces, so it is refused along with the pool.
        if (view.captured[kind] < 0) {
            *why = "negative capture count";
            return false;
        }
        if (pool[kind] < 0) {
            *why = "more pieces of a kind than the set holds";
            return false;
        }
        unseen += pool[kind];
    }
    for (int cell = 0; cell < boardCells; cell++) {
        int shown = view.cell[cell];
        if (shown == cellHidden)
            hidden++;
        else if (shown != cellEmpty && (shown < 0 || shown >= kindCount)) {
            *why = "a cell holds no kind of piece";
            return false;
        }
    }
    // Each face-down cell must hide one unseen piece: with 3 red soldiers and nothing else unseen,
    // exactly 3 cells must be hidden.
    if (hidden != unseen) {
        *why = "face-down cells do not match the unseen pieces";
        return false;
    }
    if (view.turn != noSide && view.turn != 0 && view.turn != 1) {
        *why = "no such side";
        return false;
    }
    if (view.turn == noSide && hidden != boardCells) {
        *why = "pieces face up or taken before the first flip";
        return false;
    }
    // The first flip turns a piece up and settles the sides, so a side to
    // move needs a piece seen, and no move is quiet before it.
    if (view.turn != noSide && hidden == boardCells) {
        *why = "a side to move, yet nothing was ever turned up";
        return false;
    }
    if (view.turn == noSide && view.quietMoves != 0) {
        *why = "quiet moves counted before the first flip";
        return false;
    }
    if (view.quietMoves < 0) {
        *why = "negative quiet-move count";
        return false;
    }
    return true;
}
