#include "play/view.h"

#include <cstdlib>
#include <string>

#include "console/utilwin32.h"
#include "game/pieces.h"
#include "platform/textout.h"
#include "play/areas.h"
#include "play/describe.h"
#include "play/marks.h"
#include "play/messages.h"
#include "play/panels.h"
#include "ui/layout.h"
#include "ui/screen.h"
#include "ui/symbols.h"

namespace {

// The roles follow the turn line, two columns after it.
const int rolesX = turnX + turnWidth + 2;
const int rolesWidth = listX - 1 - rolesX;  // up to the move list

bool isShown(const View &view, int cell) { return cell == view.shown[0] || cell == view.shown[1]; }

// What a cell shows. The selected piece takes highlight 2 even under the
// cursor, as it always has; then the cursor, which stays visible under a
// shown move; then the marks.
CellLook lookOf(const View &view, const Game &game, int cell, bool target, bool threat,
                bool last) {
    int piece = game.piece[cell];
    bool faceUp = piece != noPiece && (game.faceUp[cell] || view.showAll);
    bool red = faceUp && getColor(piece) == 1;
    CellLook look;
    look.big5 = !faceUp;
    look.glyph = piece == noPiece ? blankSymbol : faceUp ? pieceText(piece) : backSymbol;
    if (cell == view.selected)
        look.color = cellColor(red, highlightBits(2));
    else if (cell == view.cursor)
        look.color = cellColor(red, highlightBits(1));
    else if (isShown(view, cell))
        look.color = cellColor(red, highlightBits(2));
    else if (target)
        look.color = cellColor(red, highlightTarget);
    else if (threat)
        look.color = colorThreat;
    else if (last)
        look.color = cellColor(red, highlightLastMove);
    else
        look.color = cellColor(red, 0);
    return look;
}

// A cell as displayPiece draws one, for any glyph and attribute: the
// cursor and the attribute are left as displayPiece leaves them.
void putCell(int cell, const CellLook &look) {
    unsigned short previous = setTextColor(look.color);
    gotoxy(cellX(cell % boardCols), cellY(cell / boardCols));
    if (look.big5)
        textPut(look.glyph.c_str());
    else
        textPutUtf8(look.glyph.c_str());
    gotoxy(1, statusY);
    setTextColor(previous);
}

// After the turn, against the computer: which side is whose, in the
// attribute the rest of the line has; else blanks. The gap before it too,
// so that the line is the same however it came to be drawn (a resumed
// game, a resize).
void displayRoles(const Match &match) {
    gotoxy(turnX + turnWidth, turnY);
    setTextColor(colorText);
    textPrintf("%*s", rolesX - turnX - turnWidth + rolesWidth, "");
    if (match.computerSide() != noSide) {
        int you = 1 - match.computerSide();
        gotoxy(rolesX, turnY);
        textPutUtf8(say(msgRoles, {sideName(you), sideName(match.computerSide())}).c_str());
    }
    gotoxy(1, statusY);
}

// A line of its own from column 1: blanked, then text.
void drawLine(int y, const std::string &text) {
    setTextColor(colorText);
    gotoxy(1, y);
    textPrintf("%*s", screenCols, "");
    gotoxy(1, y);
    textPutUtf8(text.c_str());
    gotoxy(1, statusY);
}

// The captured-piece line as the play screen lays it out, in the
// player's language: sorted by id when shown, the bare label when hidden.
void drawDead(const View &view, const Game &game) {
    int sorted[boardCells];
    int count = view.showDead ? game.deadCount : 0;
    for (int i = 0; i < count; i++)
        sorted[i] = game.dead[i];
    qsort(sorted, count, sizeof sorted[0], compare);
    setTextColor(colorText);
    gotoxy(1, deadY);
    textPrintf("%*s", screenCols, "");
    gotoxy(deadX, deadY);
    textPutUtf8(msgDead);
    for (int i = 0; i < count; i++) {
        setTextColor(getColor(sorted[i]) == 1 ? colorRed : colorText);
        textPutUtf8(pieceWord(sorted[i]).c_str());
    }
    setTextColor(colorText);
    gotoxy(1, statusY);
}

// The side to move, in the turn line's place: the label, then the side's
// name in its colour, the rest of the line's width blank.
void drawSideToMove(int side) {
    setTextColor(colorText);
    gotoxy(turnX, turnY);
    textPrintf("%*s", turnWidth, "");
    gotoxy(turnX, turnY);
    textPutUtf8(msgTurn);
    setTextColor(side ? colorRed : colorBlackWord);
    textPutUtf8(sideName(side));
    setTextColor(colorText);
    gotoxy(1, statusY);
}

// The play screen's title and instruction lines, in the player's language.
void drawFrameTexts() {
    setTextColor(colorText);
    gotoxy(1, titleY);
    textPrintf("%*s", screenCols, "");
    gotoxy(titleX, titleY);
    setTextColor(colorTitle);
    textPutUtf8(msgTitle);
    for (int y : {firstInstructionY, secondInstructionY}) {
        setTextColor(colorText);
        gotoxy(1, y);
        textPrintf("%*s", screenCols, "");
    }
    drawKeyLine(firstInstructionX, firstInstructionY, msgFirstInstructions);
    drawKeyLine(secondInstructionX, secondInstructionY, msgSecondInstructions);
}

// The turn line, once the first flip has settled the sides; against the
// computer it also says which side is whose.
void drawTurn(const Match &match) {
    if (match.game().turn == noSide) {  // before the first flip, or taken back to it
        setTextColor(colorText);
        gotoxy(turnX, turnY);
        textPrintf("%*s", rolesX + rolesWidth - turnX, "");
        gotoxy(1, statusY);
    } else {
        drawSideToMove(match.game().turn);
        displayRoles(match);
    }
}

}  // namespace

void drawCells(View &view, const Match &match) {
    const Game &game = match.game();
    bool targets[boardCells] = {}, threats[boardCells] = {}, last[boardCells] = {};
    if (match.chaining() >= 0)
        match.chainTargets(targets);
    else if (view.selected != noCell)
        markTargets(game, view.selected, targets);
    if (view.showThreats)
        markThreats(game, threats);
    if (const Ply *ply = match.lastPly()) {
        last[ply->move.from] = true;
        for (int hop = 0; hop <= ply->move.hops; hop++)
            last[ply->move.landing(hop)] = true;
    }
    for (int cell = 0; cell < boardCells; cell++) {
        CellLook look = lookOf(view, game, cell, targets[cell], threats[cell], last[cell]);
        CellLook &drawn = view.drawn[cell];
        if (look != drawn) {
            putCell(cell, look);
            drawn = look;
        }
    }
}

void draw(View &view, const Match &match) {
    drawCells(view, match);
    if (view.drawnChanges != match.changes() || view.drawnShowDead != view.showDead)
        drawDead(view, match.game());
    if (view.drawnChanges != match.changes()) {
        drawTurn(match);
        drawHidden(match.game());
    }
    if (view.drawnChanges != match.changes() || view.drawnPlyMarks != view.plyMarks)
        drawMoveList(match.history(), view.plyMarks);
    view.drawnPlyMarks = view.plyMarks;
    view.drawnChanges = match.changes();
    view.drawnShowDead = view.showDead;
    if (view.drawnWarning != view.warning)
        drawLine(warningY, view.warning);
    view.drawnWarning = view.warning;
    if (view.drawnTally != view.tally)
        drawLine(tallyY, view.tally);
    view.drawnTally = view.tally;
    if (view.drawnMessage != view.message)
        drawLine(statusY, view.message);
    view.drawnMessage = view.message;
}

void drawAll(View &view, const Match &match) {
    displayBoard();
    drawFrameTexts();
    // displayBoard leaves every cell face down and plain.
    for (CellLook &look : view.drawn)
        look = CellLook{backSymbol, true, colorText};
    drawHelp();
    // The rules stay for the whole game: drawn with the board.
    setTextColor(colorText);
    gotoxy(rulesX, rulesY);
    textPutUtf8(say(msgRules, {ruleSetWords(match.game().rules)}).c_str());
    gotoxy(1, statusY);
    view.drawnChanges = -1;
    view.drawnWarning = view.drawnTally = view.drawnMessage = "\n";  // none of them is drawn
    draw(view, match);
}

std::string toldAfter(const Match &match, Happened happened) {
    const Game &game = match.game();
    switch (happened) {
    case Happened::moved:
        return "";
    case Happened::sidesSettled:
        return say(msgSidesSettled, {sideName(1 - game.turn), sideName(game.turn)});
    case Happened::ended:
        return say(msgPressKey, {endText(match)});
    case Happened::takenBack:
        return std::string(msgTakenBack);
    case Happened::redone:
        return std::string(msgRedone);
    case Happened::notYet:
        return std::string(msgNotYet);
    case Happened::nothingToTakeBack:
        return std::string(msgNothingToTakeBack);
    case Happened::nothingToRedo:
        return std::string(msgNothingToRedo);
    case Happened::chainGoesOn:
        return std::string(msgChainGoesOn);
    }
    return "";
}
