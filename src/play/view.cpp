#include "play/view.h"

#include <cstdlib>
#include <string>

#include "console/utilwin32.h"
#include "game/pieces.h"
#include "platform/textout.h"
#include "play/areas.h"
#include "play/marks.h"
#include "play/messages.h"
#include "play/panels.h"
#include "ui/layout.h"
#include "ui/screen.h"
#include "ui/symbols.h"

namespace {

// The roles follow the turn line, two columns after it.
const int rolesX = turnX + turnWidth + 2;
const int rolesWidth = 20;

// What a cell shows. A shown move's cells and the selected piece take
// highlight 2 even under the cursor, as they always have; then the
// cursor; then the marks.
CellLook lookOf(const Table &table, int cell, bool target, bool threat) {
    int piece = table.game.piece[cell];
    bool faceUp = piece != noPiece && (table.game.faceUp[cell] || table.showAll);
    bool red = faceUp && getColor(piece) == 1;
    CellLook look;
    look.glyph = piece == noPiece ? blankSymbol : faceUp ? pieceSymbols[piece] : backSymbol;
    if (cell == table.shown[0] || cell == table.shown[1] || cell == table.selected)
        look.color = cellColor(red, highlightBits(2));
    else if (cell == table.cursor)
        look.color = cellColor(red, highlightBits(1));
    else if (target)
        look.color = cellColor(red, highlightTarget);
    else if (threat)
        look.color = colorThreat;
    else
        look.color = cellColor(red, 0);
    return look;
}

// A cell as displayPiece draws one, for any glyph and attribute: the
// cursor and the attribute are left as displayPiece leaves them.
void putCell(int cell, const CellLook &look) {
    unsigned short previous = setTextColor(look.color);
    gotoxy(cellX(cell % boardCols), cellY(cell / boardCols));
    textPut(look.glyph);
    gotoxy(1, statusY);
    setTextColor(previous);
}

// After the turn, against the computer: which side is whose, in the
// attribute the rest of the line has; else blanks. The gap before it too,
// so that the line is the same however it came to be drawn (a resumed
// game, a resize).
void displayRoles(const Table &table) {
    gotoxy(turnX + turnWidth, turnY);
    setTextColor(colorText);
    std::string gap(rolesX - turnX - turnWidth, ' ');
    if (table.computerSide == noSide) {
        textPrintf("%*s", (int)gap.size() + rolesWidth, "");
    } else {
        int you = 1 - table.computerSide;
        textPut((gap + msgYouAre + sideName(you) + msgComputerIs + sideName(table.computerSide))
                    .c_str());
    }
    gotoxy(1, statusY);
}

void drawTally(const Table &table) {
    setTextColor(colorText);
    gotoxy(1, tallyY);
    textPrintf("%*s", screenCols, "");
    gotoxy(1, tallyY);
    textPut(table.tally.c_str());
    gotoxy(1, statusY);
}

}  // namespace

void setTable(Table *table, const int deal[boardCells], Opponent opponent) {
    newGame(&table->game, deal);
    table->history.clear();
    table->takeBacks = 0;
    table->cursor = 0;
    table->selected = noCell;
    table->showDead = true;
    table->showThreats = true;
    table->message = msgFlipFirst;
    table->opponent = opponent;
    table->computerSide = noSide;
    table->shown[0] = table->shown[1] = noCell;
    table->showAll = false;
    table->ended = unfinished;
    table->tally.clear();
    for (CellLook &look : table->drawn)
        look = CellLook{nullptr, 0};
    table->file = nullptr;
}

void drawCells(Table &table) {
    bool targets[boardCells] = {}, threats[boardCells] = {};
    if (table.selected != noCell)
        markTargets(table.game, table.selected, targets);
    if (table.showThreats)
        markThreats(table.game, threats);
    for (int cell = 0; cell < boardCells; cell++) {
        CellLook look = lookOf(table, cell, targets[cell], threats[cell]);
        CellLook &drawn = table.drawn[cell];
        if (look.glyph != drawn.glyph || look.color != drawn.color) {
            putCell(cell, look);
            drawn = look;
        }
    }
}

void drawDead(const Table &table) {
    int sorted[boardCells];
    int count = table.showDead ? table.game.deadCount : 0;
    for (int i = 0; i < count; i++)
        sorted[i] = table.game.dead[i];
    qsort(sorted, count, sizeof sorted[0], compare);
    showDeadPieces(count, sorted);
}

void drawTurn(const Table &table) {
    if (table.game.turn == noSide) {  // before the first flip, or taken back to it
        setTextColor(colorText);
        gotoxy(turnX, turnY);
        textPrintf("%*s", rolesX + rolesWidth - turnX, "");
        gotoxy(1, statusY);
    } else {
        prompt(table.game.turn);
        displayRoles(table);
    }
}

void drawPanels(const Table &table) {
    drawHidden(table.game);
    drawMoveList(table.history);
}

void drawGame(Table &table) {
    drawCells(table);
    drawDead(table);
    drawTurn(table);
    drawPanels(table);
}

void tell(Table &table, const std::string &message) {
    table.message = message;
    status(message.c_str());
}

void showTally(Table &table, const std::string &tally) {
    table.tally = tally;
    drawTally(table);
}

void drawTable(Table &table) {
    displayBoard();
    // displayBoard leaves every cell face down and plain.
    for (CellLook &look : table.drawn)
        look = CellLook{backSymbol, colorText};
    drawCells(table);
    drawDead(table);
    drawTurn(table);
    drawPanels(table);
    drawHelp();
    drawTally(table);
    status(table.message.c_str());
}
