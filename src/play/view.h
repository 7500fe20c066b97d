// What the players see: the rules' state drawn with the play screen's
// operations, plus what only the screen has (the cursor, the selection,
// the marks, the last message, the roles), kept here so that the whole
// screen can be drawn again from it at any time.
#ifndef PLAY_VIEW_H
#define PLAY_VIEW_H

#include <string>
#include <vector>

#include "play/history.h"
#include "record/record.h"
#include "rules/rules.h"

const int noCell = -1;

// Who plays: two people, or one against the computer, which opens the
// game or answers the first move.
enum Opponent { twoPlayers, computerFirst, computerSecond };

struct GameFile;

// What a cell shows on the screen: its glyph and attribute.
struct CellLook {
    const char *glyph;
    unsigned short color;
};

struct Table {
    Game game;
    std::vector<Ply> history;  // every move so far, with the game before it
    int takeBacks;   // take-backs so far, for the end's message
    int cursor;      // cell under the cursor
    int selected;    // cell of the selected piece, or noCell
    bool showDead;   // whether the captured-piece line lists the pieces
    bool showThreats;  // whether threatened pieces are marked
    std::string message;  // the status line's text, Big5
    Opponent opponent;
    int computerSide;  // the computer's side once the first flip has settled it, else noSide
    int shown[2];      // cells of a move being shown (the computer's, a hint), or noCell
    bool showAll;      // every piece drawn face up, as a replay may show them
    Termination ended;  // how the game ended; unfinished while it goes on
    std::string tally;  // the player's record once the game is over, Big5, or empty
    CellLook drawn[boardCells];  // what each cell shows now
    GameFile *file;    // where the game is saved as it goes, or nullptr
};

// A table for a fresh deal: cursor on the first cell, nothing selected,
// the captured pieces and the threats shown, the first flip asked for,
// nothing saved.
void setTable(Table *table, const int deal[boardCells], Opponent opponent);

// Draws the whole screen for the table as it stands.
void drawTable(Table &table);

// Redraws every cell whose look has changed: a shown move's cells and the
// selected piece in highlight 2, the cursor's cell in highlight 1, the
// selected piece's targets and the threatened pieces in their marks.
void drawCells(Table &table);

// What a change of the game touches: the cells, the captured pieces, the
// turn and the panels.
void drawGame(Table &table);

// The captured-piece line: sorted by id when shown, the bare label when
// hidden.
void drawDead(const Table &table);

// The turn line, once the first flip has settled the sides; against the
// computer it also says which side is whose.
void drawTurn(const Table &table);

// The hidden pieces and the move list as the game stands.
void drawPanels(const Table &table);

// Shows a Big5 message on the status line and keeps it for a redraw.
void tell(Table &table, const std::string &message);

// Shows the player's record on the line above the status line and keeps
// it for a redraw.
void showTally(Table &table, const std::string &tally);

#endif
