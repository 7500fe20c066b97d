// What Space (or a click) on the cursor's cell asks of the game, as the
// game and the selection stand: a flip, a move, a chain's next capture or
// its stop, a selection, or a refusal with its reason. Shared by a game at
// one keyboard and a game between two machines, which differ only in who
// then makes the move.
#ifndef PLAY_PICK_H
#define PLAY_PICK_H

#include <string>

#include "play/model.h"

enum class PickKind {
    play,       // move: a flip, a step or a capture (which may go on as a chain)
    chainTo,    // the chain's piece captures again, on cell
    chainStop,  // the chain's piece stops
    select,     // cell (noCell: the piece has nowhere to go) becomes the selection
    deselect,
    refused,
};

struct Pick {
    explicit Pick(PickKind kind) : kind(kind) {}
    PickKind kind;
    Move move{moveFlip, 0, 0};
    int cell = -1;
    std::string message;  // the status line's text for a selection or a refusal
};

Pick pickAt(const Match &match, int cursor, int selected);

// The cursor one cell the arrow key's way, staying on the board.
int cursorAfter(int cursor, int key);

#endif
