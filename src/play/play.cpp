#include "play/play.h"

#include "game/pieces.h"
#include "platform/mouse.h"
#include "play/areas.h"
#include "play/keys.h"
#include "play/messages.h"
#include "play/offers.h"
#include "play/steps.h"
#include "play/tally.h"
#include "play/thinking.h"
#include "play/view.h"
#include "ui/layout.h"
#include "ui/screen.h"

namespace {

// The game on the screen, for the redraw that showScreen runs.
Table *onScreen = nullptr;

void redrawScreen() { drawTable(*onScreen); }

void moveCursor(Table &table, int key) {
    int row = table.cursor / boardCols, col = table.cursor % boardCols;
    if (key == keyUp && row > 0)
        row--;
    else if (key == keyDown && row < boardRows - 1)
        row++;
    else if (key == keyLeft && col > 0)
        col--;
    else if (key == keyRight && col < boardCols - 1)
        col++;
    table.cursor = row * boardCols + col;
}

void select(Table &table, int cell) {
    table.selected = cell;
    tell(table, cell == noCell ? msgDeselected : msgSelected);
}

// Space: flip, select, move or capture, whatever the cell under the
// cursor and the selection make of it.
Step space(Table &table) {
    const Game &game = table.game;
    int cell = table.cursor;
    int piece = game.piece[cell];
    bool own = piece != noPiece && game.faceUp[cell] && getColor(piece) == game.turn;
    if (table.selected == noCell) {
        if (piece != noPiece && !game.faceUp[cell])
            return playMove(table, Move{moveFlip, cell, cell});
        if (own)
            select(table, cell);
        else
            tell(table, refusalText(piece == noPiece ? refuseEmpty : refuseNotYours));
        return keepPlaying;
    }
    if (cell == table.selected) {
        select(table, noCell);
        return keepPlaying;
    }
    if (own) {  // another of one's own pieces takes over the selection
        select(table, cell);
        return keepPlaying;
    }
    Move move{piece == noPiece ? moveStep : moveCapture, table.selected, cell};
    Refusal refusal = checkMove(&game, move);
    if (refusal != moveAllowed) {
        // Whatever else is wrong, a face-down piece is never taken.
        if (piece != noPiece && !game.faceUp[cell])
            refusal = refuseFaceDown;
        tell(table, refusalText(refusal));
        return keepPlaying;
    }
    table.selected = noCell;
    return playMove(table, move);
}

Step onKey(Table &table, Engine &engine, int key) {
    switch (key) {
    case keyUp:
    case keyDown:
    case keyLeft:
    case keyRight:
        moveCursor(table, key);
        return keepPlaying;
    case keySpace:
        return space(table);
    case keyS:
        table.showDead = !table.showDead;
        drawDead(table);
        tell(table, table.showDead ? msgDeadShown : msgDeadHidden);
        return keepPlaying;
    case keyThreats:
        table.showThreats = !table.showThreats;
        tell(table, table.showThreats ? msgThreatsShown : msgThreatsHidden);
        return keepPlaying;
    case keyG:
        return giveUp(table);
    case keyT:
        return offerDraw(table, engine);
    case keyUndo:
        takeBack(table);
        return keepPlaying;
    case keyHint:
        hint(table, engine);
        return keepPlaying;
    case keyEsc:
        return quitConfirmed(table) ? leave : keepPlaying;
    case keyClick: {  // the cursor to the cell, and Space there
        int x, y;
        clickPosition(x, y);
        int cell = cellUnder(x, y);
        if (cell < 0)
            return keepPlaying;  // beside the board: nothing to do
        table.cursor = cell;
        return space(table);
    }
    }
    tell(table, msgRefused);
    return keepPlaying;
}

}  // namespace

void playGame(Table &table, Engine &engine) {
    onScreen = &table;
    showScreen(redrawScreen);
    mouseReporting(true);

    Step step = keepPlaying;
    bool counted = false;  // a game played on after its end counts as it first ended
    while (step != leave) {
        if (step == gameOver) {
            if (!counted)
                countGame(table, engine.level());
            counted = true;
            // Any key ends the program but U, which takes back and goes on.
            if (readKey() != keyUndo || !takeBack(table))
                break;
            step = keepPlaying;
        } else if (computerToMove(table)) {
            step = computerTurn(table, engine);
        } else {
            int key = readKey();
            // A hint shows until the next key.
            table.shown[0] = table.shown[1] = noCell;
            step = onKey(table, engine, key);
            drawCells(table);
        }
    }
    mouseReporting(false);
    showScreen(nullptr);
    onScreen = nullptr;
}
