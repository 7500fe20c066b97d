// The moves of a position of a few face-up pieces, listed straight from
// its pieces' slots: what the solver's tables and its probe both walk.
#ifndef ENGINE_ENDGAME_MOVES_H
#define ENGINE_ENDGAME_MOVES_H

#include "engine/bitboard.h"
#include "engine/movegen.h"

namespace endgame {

// The cells the pieces stand on.
inline Bitboard occupiedBy(int count, const int cell[]) {
    Bitboard occupied = 0;
    for (int i = 0; i < count; i++)
        occupied |= bitOf(cell[i]);
    return occupied;
}

// Calls step(slot, to) for each step and capture(slot, victim) for each
// capture of the side to move, the pieces given by kind and cell by slot.
template <class Step, class Capture>
void forEachMove(int count, const int kind[], const int cell[], int turn, Step step,
                 Capture capture) {
    Bitboard occupied = occupiedBy(count, cell);
    auto slotAt = [&](int at) {
        for (int i = 0;; i++)
            if (cell[i] == at)
                return i;
    };
    for (int i = 0; i < count; i++) {
        if (kindSide(kind[i]) != turn)
            continue;
        int from = cell[i], rank = kindRank(kind[i]);
        Bitboard near = neighbours(from);
        for (Bitboard to = near & ~occupied; to;)
            step(i, popLowest(to));
        Bitboard reached = takesByJumping(rank) ? cannonJumps(from, occupied) : near & occupied;
        while (reached) {
            int victim = slotAt(popLowest(reached));
            if (kindSide(kind[victim]) != turn && mayTake(rank, kindRank(kind[victim])))
                capture(i, victim);
        }
    }
}

}  // namespace endgame

#endif
