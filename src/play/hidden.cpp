/*
 * Counts the face-down pieces by kind from what is visible, and gives each side's share of them in
 * whole per cent.
 */
#include "play/hidden.h"

HiddenPieces hiddenPieces(const Game &game) {
    HiddenPieces hidden;
    unseenPool(visibleFrom(game), hidden.count);
    int red = 0;
    hidden.total = 0;
    for (int kind = 0; kind < kindCount; kind++) {
        hidden.total += hidden.count[kind];
        if (kindSide(kind) == 1)
            red += hidden.count[kind];
    }
    if (hidden.total == 0) {
        hidden.redPercent = hidden.blackPercent = 0;
    } else {
        // Rounds half up: 5 red of 16 face down gives 1016 / 32 = 31.
        hidden.redPercent = (200 * red + hidden.total) / (2 * hidden.total);
        hidden.blackPercent = 100 - hidden.redPercent;
    }
    return hidden;
}
