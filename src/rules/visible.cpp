/*
 * Builds the side to move's view of a Game, reducing each face-up piece to its kind and each
 * face-down one to cellHidden, and works back from such views. unseenPool counts what the
 * face-down cells may hold. consistent checks that the counts, the turn and the quiet history fit
 * together. standInGame deals concrete ids so that the rules written for a Game can answer
 * questions about a view; it hands them out through takeId from one shared used array, so no id
 * lands in two places.
 */
#include "rules/visible.h"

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
    for (int i = 0; i < game.deadCount; i++)
        view.captured[kindOf(getColor(game.dead[i]), getRank(game.dead[i]))]++;
    view.rules = game.rules;
    view.quiet = game.quiet;
    return view;
}

void unseenPool(const Visible &view, int pool[kindCount]) {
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
    // Every unseen piece must lie under a face-down cell: with 2 pieces captured and 5 face up, 25
    // cells must be hidden.
    if (hidden != unseen) {
        *why = "face-down cells do not match the unseen pieces";
        return false;
    }
    if (view.turn != noSide && view.turn != 0 && view.turn != 1) {
        *why = "no such side";
        return false;
    }
    // Before the first flip all 32 cells must be hidden, which also rules out any capture.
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
    if (view.quiet.count < 0 || view.quiet.count > view.quietMoves) {
        *why = "more quiet steps than quiet plies";
        return false;
    }
    return true;
}

namespace {

// Takes an id of kind not yet used; -1 when none is left.
int takeId(int kind, bool used[boardCells]) {
    // The lowest unused id of the kind is taken, matching ids to kinds through getColor and
    // getRank.
    for (int id = 0; id < boardCells; id++)
        if (!used[id] && kindOf(getColor(id), getRank(id)) == kind) {
            used[id] = true;
            return id;
        }
    return -1;
}

}  // namespace

Game standInGame(const Visible &view) {
    Game game;
    bool used[boardCells] = {};
    game.deadCount = 0;
    // Captured kinds take ids first, then face-up cells, then hidden cells; the order decides only
    // which id of a kind goes where.
    for (int kind = 0; kind < kindCount; kind++)
        for (int i = 0; i < view.captured[kind]; i++)
            game.dead[game.deadCount++] = takeId(kind, used);
    for (int cell = 0; cell < boardCells; cell++) {
        int shown = view.cell[cell];
        game.faceUp[cell] = shown >= 0;
        game.piece[cell] = shown >= 0 ? takeId(shown, used) : noPiece;
    }
    int pool[kindCount];
    unseenPool(view, pool);
    int kind = 0;
    for (int cell = 0; cell < boardCells; cell++) {
        if (view.cell[cell] != cellHidden)
            continue;
        // Hidden cells get the unseen kinds in ascending order. A consistent view has exactly as
        // many hidden cells as unseen pieces, so kind stays below kindCount.
        while (pool[kind] == 0)
            kind++;
        pool[kind]--;
        game.piece[cell] = takeId(kind, used);
    }
    game.turn = view.turn;
    game.quietMoves = view.quietMoves;
    game.rules = view.rules;
    game.quiet = view.quiet;
    return game;
}

bool repeatedThrice(const Visible &view) {
    // The view's cells already tell empty cells, face-down cells and kinds apart, which is all
    // occurrences needs.
    return occurrences(view.cell, view.quiet) >= repetitionCount;
}
