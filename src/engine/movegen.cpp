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

// The house rules' options, apart so that taiwan's lists stay as fast
// as they were.

const int directions[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Calls empty(cell) for each cell a chariot on from rushes to past the
// adjacent one, and gives the first piece beyond them when it is at least
// two cells away; -1 for none.
template <class Empty>
void rushLines(const Position &pos, int from, Empty empty, int *firstPieces) {
    for (int d = 0; d < 4; d++) {
        firstPieces[d] = -1;
        int row = from / boardCols + directions[d][0], col = from % boardCols + directions[d][1];
        for (int crossed = 0; row >= 0 && row < boardRows && col >= 0 && col < boardCols;
             crossed++, row += directions[d][0], col += directions[d][1]) {
            int cell = row * boardCols + col;
            if (pos.occupied & bitOf(cell)) {
                if (crossed > 0)
                    firstPieces[d] = cell;
                break;
            }
            if (crossed > 0)
                empty(cell);
        }
    }
}

// The cells the piece of the side to move on from may take on.
Bitboard captureTargets(const Position &pos, int from) {
    int side = pos.turn, rank = kindRank(pos.board[from]);
    if (takesByJumping(rank))
        return cannonTargets(pos, side, from);
    Bitboard prey = 0;
    for (int target = 0; target < rankCount; target++)
        if (rankTakes(rank, target))
            prey |= pos.byKind[kindOf(1 - side, target)];
    Bitboard found = neighbours(from) & prey;
    if (rank == chariotRank && pos.rules.has(optionRush)) {
        int first[4];
        rushLines(pos, from, [](int) {}, first);
        for (int cell : first)
            if (cell >= 0)
                found |= bitOf(cell) & pos.bySide[1 - side];
    }
    return found;
}

// Adds chain, then each chain that goes on from it, while there is room
// before end; after is the position its captures so far led to, with the
// mover still to move.
Move *addChain(const Position &after, const Move &chain, Move *out, Move *end) {
    if (out == end)
        return out;
    *out++ = chain;
    if (!after.rules.has(optionChain) || chain.hops + 1 == maxChainCaptures)
        return out;
    Bitboard targets = captureTargets(after, chain.to);
    while (targets && out != end) {
        Move longer = chain;
        longer.via[longer.hops++] = std::int8_t(chain.to);
        longer.to = popLowest(targets);
        Position further = after;
        further.play(Move{moveCapture, chain.to, longer.to});
        further.turn = after.turn;
        out = addChain(further, longer, out, end);
    }
    return out;
}

Move *addHouseCaptures(const Position &pos, Move *out, Move *end) {
    Bitboard pieces = pos.bySide[pos.turn];
    while (pieces) {
        int from = popLowest(pieces);
        Bitboard targets = captureTargets(pos, from);
        while (targets) {
            Move capture{moveCapture, from, popLowest(targets)};
            Position after = pos;
            after.play(capture);
            after.turn = pos.turn;
            out = addChain(after, capture, out, end);
        }
    }
    return out;
}

Move *addRushSteps(const Position &pos, Move *out) {
    Bitboard chariots = pos.byKind[kindOf(pos.turn, chariotRank)];
    while (chariots) {
        int from = popLowest(chariots);
        int first[4];
        rushLines(pos, from, [&](int to) { *out++ = Move{moveStep, from, to}; }, first);
    }
    return out;
}

}  // namespace

int generateMoves(const Position &pos, Move *moves) {
    Move *out = moves;
    if (pos.turn != noSide) {
        if (pos.rules.options == 0) {
            out = addCaptures(pos, out);
            out = addSteps(pos, out);
        } else {
            // Steps and flips come to fewer than half the room.
            out = addHouseCaptures(pos, out, moves + maxMoves / 2);
            out = addSteps(pos, out);
            if (pos.rules.has(optionRush))
                out = addRushSteps(pos, out);
        }
    }
    out = addFlips(pos, out);
    return int(out - moves);
}

int generateCaptures(const Position &pos, Move *moves) {
    if (pos.turn == noSide)
        return 0;
    if (pos.rules.options != 0)
        return int(addHouseCaptures(pos, moves, moves + maxMoves) - moves);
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
    return judgeEnd(view.rules, pos.turn, pos.turn != noSide && pos.hasPieces(pos.turn),
                    pos.quietMoves, [&view] { return repeatedThrice(view); },
                    [&pos] { return hasMoves(pos); });
}
