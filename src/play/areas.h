// Where banqi-play's own parts sit around the play screen's (ui/layout.h),
// clear of the title, the board, its labels and every line: the rule set
// left of the title, the hidden
// pieces left of the board, the move list right of it, the help line under
// the instructions, a warning's line and the player's record under it;
// and the colours of the board's further marks.
#ifndef PLAY_AREAS_H
#define PLAY_AREAS_H

#include "rules/rules.h"
#include "ui/layout.h"

// The hidden pieces: a heading, each side's seven kinds on two lines (red
// first), then a heading and the chances of the next flip.
const int hiddenX = 1;
const int hiddenY = topY;
const int hiddenWidth = leftX - 2;  // a column clear of the board's labels
const int hiddenRows = 8;
static_assert(hiddenY + hiddenRows <= deadY, "the hidden pieces end above the captured pieces");

// The move list: a heading, then one ply a row, the newest last.
const int listX = leftX + boardWidth + 1;  // a column clear of the frame
const int listY = 1;
const int listWidth = screenCols - listX + 1;
const int listEntries = deadY - listY - 1;
static_assert(listX > titleX + 18, "the move list starts right of the title");

// The game's rule set, left of the title: its heading (four columns and a
// full-width colon) and the longest rule set's text.
const int rulesX = 1;
const int rulesY = titleY;
const int rulesWidth = 6 + 19;  // "olympiad+chain+rush"
static_assert(rulesX + rulesWidth < titleX, "the rule set ends left of the title");

// The help line for banqi-play's own keys.
const int helpX = secondInstructionX;
const int helpY = secondInstructionY + 1;
static_assert(helpY < statusY, "the help line is above the status line");

// A warning (a game that cannot be saved): on a line of its own under the
// help line, which the status line's messages leave alone, until the next
// key.
const int warningY = helpY + 1;

// The player's record at the end of a game, just above the status line.
const int tallyY = statusY - 1;
static_assert(tallyY > warningY, "the player's record is below the warning line");

// The cell a click at column x, row y falls on: its glyph, or the half of
// a bar either side nearer to it; -1 off the board's cells.
inline int cellUnder(int x, int y) {
    int left = cellX(0) - 1, right = cellX(boardCols - 1) + 2;
    int dy = y - cellY(0);
    if (x < left || x > right || dy < 0 || dy % 2 != 0 || dy / 2 >= boardRows)
        return -1;
    return dy / 2 * boardCols + (x - left) / 4;
}

// The console's attribute bits (console/utilwin32.h): blue, green, red
// and intensity in the foreground, the same shifted into the background.
const unsigned short bitBlue = 1, bitGreen = 2, bitRed = 4, bitBright = 8;
constexpr unsigned short background(unsigned short bits) { return (unsigned short)(bits << 4); }

// Marks beside the cursor's and the selection's highlights (ui/layout.h):
// a cell the selected piece may go to (cyan), a piece under threat (white
// on red whatever its side: the glyph tells the side), and the cells of
// the last move (blue), each with the bright foreground.
const unsigned short highlightTarget = background(bitBlue | bitGreen) | bitBright;
const unsigned short colorThreat = background(bitRed) | bitRed | bitGreen | bitBlue | bitBright;
const unsigned short highlightLastMove = background(bitBlue) | bitBright;

#endif
