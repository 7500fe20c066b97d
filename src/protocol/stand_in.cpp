/*
 * Builds a whole Game that shows what a Visible view shows, and plays one move on such a game to
 * get the next view. standInGame hands out piece ids through a shared used table: first to the
 * captured pieces, then to the face-up cells, then to the face-down cells, which take the unseen
 * pool kind by kind in increasing kind order, so no id is given twice. afterMove builds that game,
 * puts a piece of the shown kind under a flipped cell, applies the move and returns the view of
 * the result.
 */
#include "protocol/stand_in.h"

#include <utility>

#include "game/pieces.h"

namespace {

// Takes an id of kind not yet used; -1 when none is left.
int takeId(int kind, bool used[boardCells]) {
    // The lowest unused id of the kind is taken, so repeated calls for one kind hand out its ids
    // in increasing order.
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
        while (pool[kind] == 0)
            kind++;
        pool[kind]--;
        game.piece[cell] = takeId(kind, used);
    }
    game.turn = view.turn;
    game.quietMoves = view.quietMoves;
    return game;
}

Visible afterMove(const Visible &view, const Move &move, int shown) {
    Game game = standInGame(view);
    if (move.kind == moveFlip)
        // Which face-down piece the stand-in put where is arbitrary: the
        // flipped cell gets one of the kind shown.
        for (int cell = 0; cell < boardCells; cell++)
            if (view.cell[cell] == cellHidden &&
                kindOf(getColor(game.piece[cell]), getRank(game.piece[cell])) == shown) {
                std::swap(game.piece[cell], game.piece[move.from]);
                break;
            }
    applyMove(&game, move);
    return visibleFrom(game);
}
