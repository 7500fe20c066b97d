// The pieces still face down, as either player may count them from what
// is face up and what has been taken, and the chance that the next flip
// shows either side.
#ifndef PLAY_HIDDEN_H
#define PLAY_HIDDEN_H

#include "rules/visible.h"
#include "rules/rules.h"

struct HiddenPieces {
    int count[kindCount];  // face down, by kind (side * 7 + rank)
    int total;
    // In per cent, rounded, adding up to 100; both 0 when none is face down.
    int redPercent;
    int blackPercent;
};

HiddenPieces hiddenPieces(const Game &game);

#endif
