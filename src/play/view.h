// What the players see: the match drawn with the play screen's
// operations, plus what only the screen has (the cursor, the selection,
// the marks, the messages), kept here so that the whole screen can be
// drawn again from it at any time, and drawn after each event only where
// it changed.
#ifndef PLAY_VIEW_H
#define PLAY_VIEW_H

#include <string>
#include <vector>

#include "play/model.h"

const int noCell = -1;

// What a cell shows on the screen: a piece's look in the player's
// language (UTF-8), or the play screen's own Big5 glyph of a face-down
// piece or an empty cell; and its attribute.
struct CellLook {
    std::string glyph;
    bool big5;
    unsigned short color;
    bool operator!=(const CellLook &o) const {
        return glyph != o.glyph || big5 != o.big5 || color != o.color;
    }
};

struct View {
    int cursor = 0;          // cell under the cursor, or noCell
    int selected = noCell;   // cell of the selected piece, or noCell
    bool showDead = true;    // whether the captured-piece line lists the pieces
    bool showThreats = true; // whether threatened pieces are marked
    bool showAll = false;    // every piece drawn face up, as a replay may show them
    int shown[2] = {noCell, noCell};  // cells of a move being shown (the computer's, a hint)
    std::string message;     // the status line's text, UTF-8
    std::string warning;     // a warning that stays until the next key, UTF-8, or empty
    std::string tally;       // the player's record once the game is over, UTF-8, or empty
    std::vector<std::string> plyMarks;  // a review's mark for each ply ("?", "??"), or none

    // What the screen holds now, so that only what changed is drawn.
    CellLook drawn[boardCells] = {};
    int drawnChanges = -1;
    bool drawnShowDead = true;
    std::string drawnMessage, drawnWarning, drawnTally;
    std::vector<std::string> drawnPlyMarks;
};

// Draws the whole screen for the match as it stands.
void drawAll(View &view, const Match &match);

// Draws what changed since the screen was last drawn: the cells, and
// after a change of the match its captured pieces, turn and panels; the
// lines of text.
void draw(View &view, const Match &match);

// Redraws every cell whose look has changed: the selected piece in
// highlight 2; the cursor's cell in highlight 1; a shown move's cells in
// highlight 2; the selected piece's targets, the threatened pieces and
// the last move in their marks.
void drawCells(View &view, const Match &match);

// The status line's text after what an action did: empty after a move
// that goes on, so that nothing stale stays on the line.
std::string toldAfter(const Match &match, Happened happened);

#endif
