#include "play/pick.h"

#include "play/marks.h"
#include "play/messages.h"
#include "play/view.h"
#include "ui/layout.h"

namespace {

Pick refused(const std::string &message) {
    Pick pick{PickKind::refused};
    pick.message = message;
    return pick;
}

// While a chain goes on: on its piece it stops, on a marked cell it
// captures again; anywhere else it is refused.
Pick inChain(const Match &match, int cell) {
    if (cell == match.chaining())
        return Pick{PickKind::chainStop};
    bool targets[boardCells];
    match.chainTargets(targets);
    if (cell == noCell || !targets[cell])
        return refused(std::string(msgChainOnly));
    Pick pick{PickKind::chainTo};
    pick.cell = cell;
    return pick;
}

// One's own piece on cell: selected, unless it has nowhere to go.
Pick selecting(const Game &game, int cell) {
    bool targets[boardCells];
    markTargets(game, cell, targets);
    bool any = false;
    for (bool target : targets)
        any = any || target;
    Pick pick{PickKind::select};
    pick.cell = any ? cell : noCell;
    pick.message = any ? msgSelected : msgNoMoveForPiece;
    return pick;
}

}  // namespace

Pick pickAt(const Match &match, int cell, int selected) {
    if (match.chaining() >= 0)
        return inChain(match, cell);
    const Game &game = match.game();
    int piece = game.piece[cell];
    bool own = piece != noPiece && game.faceUp[cell] && getColor(piece) == game.turn;
    if (selected == noCell) {
        if (piece != noPiece && !game.faceUp[cell]) {
            Pick pick{PickKind::play};
            pick.move = Move{moveFlip, cell, cell};
            return pick;
        }
        if (own)
            return selecting(game, cell);
        return refused(refusalText(piece == noPiece ? refuseEmpty : refuseNotYours));
    }
    if (cell == selected) {
        Pick pick{PickKind::deselect};
        pick.message = msgDeselected;
        return pick;
    }
    if (own)  // another of one's own pieces takes over the selection
        return selecting(game, cell);
    Move move{piece == noPiece ? moveStep : moveCapture, selected, cell};
    Refusal refusal = checkMove(&game, move);
    if (refusal != moveAllowed) {
        // Whatever else is wrong, a face-down piece is never taken.
        if (piece != noPiece && !game.faceUp[cell])
            refusal = refuseFaceDown;
        return refused(refusalText(refusal));
    }
    Pick pick{PickKind::play};
    pick.move = move;
    return pick;
}

int cursorAfter(int cursor, int key) {
    int row = cursor / boardCols, col = cursor % boardCols;
    if (key == keyUp && row > 0)
        row--;
    else if (key == keyDown && row < boardRows - 1)
        row++;
    else if (key == keyLeft && col > 0)
        col--;
    else if (key == keyRight && col < boardCols - 1)
        col++;
    return row * boardCols + col;
}
