#include "play/panels.h"

#include "console/utilwin32.h"
#include "game/pieces.h"
#include "platform/textout.h"
#include "play/areas.h"
#include "play/describe.h"
#include "play/hidden.h"
#include "play/messages.h"

namespace {

// A move number and its mark, at least five columns (the number's four
// and a space), then the words. A number of four digits with a
// blunder's two-column mark fits too, with no space.
const int markColumns = 2;
static_assert(4 + markColumns + 2 * moveListGlyphs <= listWidth, "a ply fits its row");

unsigned short sideColor(int side) { return side ? colorRed : colorText; }

// Blanks width columns from (x, y) and leaves the cursor there.
void blank(int x, int y, int width) {
    setTextColor(colorText);
    gotoxy(x, y);
    textPrintf("%*s", width, "");
    gotoxy(x, y);
}

// The look of a kind: that of its first piece id.
std::string kindWord(int kind) {
    int id = 0;
    while (getColor(id) != kindSide(kind) || getRank(id) != kindRank(kind))
        id++;
    return pieceWord(id);
}

// Kinds of one side from rank first to last on one row: 帥1 仕2 相2.
void writeKinds(const HiddenPieces &hidden, int side, int first, int last, int y) {
    blank(hiddenX, y, hiddenWidth);
    setTextColor(sideColor(side));
    for (int rank = first; rank <= last; rank++) {
        int kind = kindOf(side, rank);
        textPutUtf8(kindWord(kind).c_str());
        textPrintf(rank < last ? "%d " : "%d", hidden.count[kind]);
    }
}

}  // namespace

void drawHidden(const Game &game) {
    HiddenPieces hidden = hiddenPieces(game);
    int y = hiddenY;
    blank(hiddenX, y++, hiddenWidth);
    textPutUtf8(msgHiddenTitle);
    // Four kinds, then three, for each side: red first.
    for (int side = 1; side >= 0; side--) {
        writeKinds(hidden, side, 0, 3, y++);
        writeKinds(hidden, side, 4, rankCount - 1, y++);
    }
    blank(hiddenX, y++, hiddenWidth);
    blank(hiddenX, y++, hiddenWidth);
    textPutUtf8(msgNextFlip);
    blank(hiddenX, y, hiddenWidth);
    if (hidden.total == 0) {  // no chance to give: nothing is left to flip
        textPutUtf8(msgNothingFaceDown);
        gotoxy(1, statusY);
        return;
    }
    setTextColor(sideColor(1));
    textPutUtf8(sideGlyph(1));
    textPrintf(" %d%%  ", hidden.redPercent);
    setTextColor(sideColor(0));
    textPutUtf8(sideGlyph(0));
    textPrintf(" %d%%", hidden.blackPercent);
    setTextColor(colorText);
    gotoxy(1, statusY);
}

void drawMoveList(const std::vector<Ply> &history, const std::vector<std::string> &marks) {
    blank(listX, listY, listWidth);
    textPutUtf8(msgMovesTitle);
    int plies = (int)history.size();
    int first = plies > listEntries ? plies - listEntries : 0;
    for (int row = 0; row < listEntries; row++) {
        int ply = first + row;
        blank(listX, listY + 1 + row, listWidth);
        if (ply >= plies)
            continue;
        setTextColor(sideColor(plySide(history[ply])));
        std::string number = std::to_string(ply + 1) + (ply < (int)marks.size() ? marks[ply] : "");
        textPrintf("%4s%s", number.c_str(), number.size() < 5 ? " " : "");
        textPutUtf8(describePly(history[ply]).c_str());
    }
    setTextColor(colorText);
    gotoxy(1, statusY);
}

void drawHelp() { drawKeyLine(helpX, helpY, helpLine); }

void drawKeyLine(int x, int y, const char *line) {
    gotoxy(x, y);
    setTextColor(colorText);
    std::string run;
    for (const char *p = line;; p++) {
        if (*p == '<' || *p == '>' || !*p) {
            textPutUtf8(run.c_str());
            run.clear();
            if (!*p)
                break;
            setTextColor(*p == '<' ? colorKeyName : colorText);
        } else {
            run += *p;
        }
    }
    setTextColor(colorText);
    gotoxy(1, statusY);
}
