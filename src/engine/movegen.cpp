#include "engine/movegen.h"

namespace {

// Whether each rank may take each other by stepping: the rules' capture
// rule as a table, known at compile time so that the loops below unroll
// into the plain unions of the enemy's boards that it implies.
struct StepPrey {
    bool takes[rankCount][rankCount] = {};
    constexpr StepPrey() {
        for (int attacker = 0; attacker < rankCount; attacker++)
            for (int target = 0; target < rankCount; target++)
                takes[attacker][target] = !takesByJumping(attacker) && rankTakes(attacker, target);
    }
};

constexpr StepPrey stepPrey;

}  // namespace

void stepTargets(const Position &pos, int side, Bitboard targets[rankCount]) {
    const Bitboard *enemy = pos.byKind + kindOf(1 - side, 0);
#pragma GCC unroll 7
    for (int rank = 0; rank < rankCount; rank++) {
        Bitboard found = 0;
#pragma GCC unroll 7
        for (int target = 0; target < rankCount; target++)
            if (stepPrey.takes[rank][target])
                found |= enemy[target];
        targets[rank] = found;
    }
}

namespace {

Move *addCaptures(const Position &pos, Move *out) {
    int side = pos.turn;
    Bitboard targets[rankCount];
    stepTargets(pos, side, targets);
    for (int rank = 0; rank < rankCount; rank++) {
        Bitboard pieces = pos.byKind[kindOf(side, rank)];
        while (pieces) {
            int from = popLowest(pieces);
            Bitboard to = takesByJumping(rank) ? cannonTargets(pos, side, from)
                                             : neighbours(from) & targets[rank];
            while (to)
                *out++ = Move{moveCapture, from, popLowest(to)};
        }
    }
    return out;
}

Move *addSteps(const Position &pos, Move *out) {
    Bitboard empty = ~pos.occupied;
    Bitboard pieces = pos.bySide[pos.turn];
    while (pieces) {
        int from = popLowest(pieces);
        Bitboard to = neighbours(from) & empty;
        while (to)
            *out++ = Move{moveStep, from, popLowest(to)};
    }
    return out;
}

Move *addFlips(const Position &pos, Move *out) {
    Bitboard cells = pos.hidden;
    while (cells) {
        int cell = popLowest(cells);
        *out++ = Move{moveFlip, cell, cell};
    }
    return out;
}

}  // namespace

int generateMoves(const Position &pos, Move *moves) {
    Move *out = moves;
    if (pos.turn != noSide) {
        out = addCaptures(pos, out);
        out = addSteps(pos, out);
    }
    out = addFlips(pos, out);
    return int(out - moves);
}

int generateCaptures(const Position &pos, Move *moves) {
    if (pos.turn == noSide)
        return 0;
    return int(addCaptures(pos, moves) - moves);
}

bool hasMoves(const Position &pos) {
    if (pos.hidden)
        return true;
    if (pos.turn == noSide)
        return false;
    Bitboard empty = ~pos.occupied;
    Bitboard pieces = pos.bySide[pos.turn];
    while (pieces)
        if (neighbours(popLowest(pieces)) & empty)
            return true;
    Move captures[maxMoves];
    return generateCaptures(pos, captures) > 0;
}

EndReason gameEnd(const Visible &view) {
    Position pos;
    pos.set(view);
    return gameEnd(pos);
}
