#include "engine/evaluate.h"

#include <algorithm>
#include <cstdint>

#include "engine/movegen.h"

namespace {

// What taking a piece of each rank is worth to the pieces that may take
// it, shared among them; a piece's own worth, scaled down by the enemies
// that may take it; and a flat worth for being on the board at all. With
// these weights taking a piece never costs the taker material (see the
// evaluation's test).
const int preyWeight[rankCount] = {40, 40, 25, 15, 12, 20, 8};
const int baseValue = 40;
const int pieceCredit = 20;
const int mobilityWeight = 6;
// The penalty per cell between a piece and the nearest enemy it may take.
// It grows with the quiet moves, so that a side ahead closes in rather
// than drift to the quiet-move draw, and a capture (which resets the
// count) relieves it.
const int huntWeight = 2;
const int huntQuietStep = 8;

int distance(int a, int b) {
    int dr = a / boardCols - b / boardCols, dc = a % boardCols - b % boardCols;
    return (dr < 0 ? -dr : dr) + (dc < 0 ? -dc : dc);
}

int nearest(int cell, Bitboard targets) {
    int best = boardRows + boardCols;
    while (targets) {
        int d = distance(cell, popLowest(targets));
        if (d < best)
            best = d;
    }
    return best;
}

// The summed distances from side's pieces to the nearest enemy each may
// take, over the pieces that have one.
int huntDistance(const Position &pos, int side) {
    Bitboard targets[rankCount];
    stepTargets(pos, side, targets);
    targets[cannonRank] = pos.bySide[1 - side];  // by its jump, any rank
    int total = 0;
    for (int rank = 0; rank < rankCount; rank++) {
        if (!targets[rank])
            continue;
        Bitboard pieces = pos.byKind[kindOf(side, rank)];
        while (pieces)
            total += nearest(popLowest(pieces), targets[rank]);
    }
    return total;
}

// What the side to move stands to lose to threats it cannot all meet at
// once: the second most valuable of its pieces an enemy could take.
int forkLoss(const Position &pos, const int values[kindCount]) {
    int side = pos.turn, enemy = 1 - side;
    Bitboard reach[rankCount] = {};
    Bitboard cannonShots = 0;
    for (int rank = 0; rank < rankCount; rank++) {
        Bitboard pieces = pos.byKind[kindOf(enemy, rank)];
        while (pieces) {
            int cell = popLowest(pieces);
            if (takesByJumping(rank))
                cannonShots |= cannonJumps(cell, pos.occupied);
            else
                reach[rank] |= neighbours(cell);
        }
    }
    int first = 0, second = 0;
    for (int rank = 0; rank < rankCount; rank++) {
        Bitboard threatened = cannonShots;
        for (int attacker = 0; attacker < rankCount; attacker++)
            if (!takesByJumping(attacker) && mayTake(attacker, rank))
                threatened |= reach[attacker];
        int value = values[kindOf(side, rank)];
        for (int n = popCount(pos.byKind[kindOf(side, rank)] & threatened); n > 0; n--) {
            if (value > first) {
                second = first;
                first = value;
            } else if (value > second) {
                second = value;
            }
        }
    }
    return second;
}

}  // namespace

namespace {

// The values of the materials met lately: every leaf needs them, and a
// search meets few materials. One table per thread, as engines may search
// side by side.
struct CachedValues {
    std::uint64_t key;  // the material plus one; 0 empty
    int values[kindCount];
};
const int valueCacheLog2 = 10;
thread_local CachedValues valueCache[1 << valueCacheLog2];

}  // namespace

void pieceValues(const Position &pos, int values[kindCount]) {
    int alive[kindCount];
    std::uint64_t material = 0;
    for (int kind = 0; kind < kindCount; kind++) {
        alive[kind] = popCount(pos.byKind[kind]) + pos.pool[kind];
        material = material << 3 | std::uint64_t(alive[kind]);  // at most 5 of a kind
    }
    CachedValues &cached =
        valueCache[(material * 0x9E3779B97F4A7C15ull) >> (64 - valueCacheLog2)];
    if (cached.key == material + 1) {
        std::copy(cached.values, cached.values + kindCount, values);
        return;
    }
    for (int side = 0; side < 2; side++) {
        int enemy = 1 - side;
        // How many of side's pieces may take an enemy of each rank: they
        // share what taking it is worth, so that the taking never costs
        // the taker more than the piece taken was worth.
        int hunters[rankCount] = {};
        for (int target = 0; target < rankCount; target++)
            for (int rank = 0; rank < rankCount; rank++)
                if (mayTake(rank, target))
                    hunters[target] += alive[kindOf(side, rank)];
        for (int rank = 0; rank < rankCount; rank++) {
            int prey = 0, predators = 0;
            for (int other = 0; other < rankCount; other++) {
                int count = alive[kindOf(enemy, other)];
                // (No hunters: side has no piece of this rank to value.)
                if (count && mayTake(rank, other) && hunters[other])
                    prey += count * preyWeight[other] / hunters[other];
                if (mayTake(other, rank))
                    predators += count;
            }
            // The cannon needs a screen to take anything.
            if (takesByJumping(rank))
                prey /= 2;
            values[kindOf(side, rank)] = (baseValue + prey) * (24 - predators) / 24 + pieceCredit;
        }
    }
    cached.key = material + 1;
    std::copy(values, values + kindCount, cached.values);
}

namespace {

int balanceOf(const Position &pos, const int values[kindCount], int side) {
    int balance = 0;
    for (int kind = 0; kind < kindCount; kind++) {
        int count = popCount(pos.byKind[kind]) + pos.pool[kind];
        balance += (kindSide(kind) == side ? 1 : -1) * values[kind] * count;
    }
    return balance;
}

}  // namespace

int materialBalance(const Position &pos, int side) {
    int values[kindCount];
    pieceValues(pos, values);
    return balanceOf(pos, values, side);
}

namespace {

// For each rank, the stepping ranks that may take it, as bits.
struct Takers {
    unsigned of[rankCount] = {};
    constexpr Takers() {
        for (int target = 0; target < rankCount; target++)
            for (int attacker = 0; attacker < rankCount; attacker++)
                if (!takesByJumping(attacker) && rankTakes(attacker, target))
                    of[target] |= 1u << attacker;
    }
};

constexpr Takers takers;

}  // namespace

int flipGain(const Position &pos, int cell, const int values[kindCount]) {
    int side = pos.turn;
    Bitboard near = neighbours(cell);
    // Cannons that land on cell with what stands now; a piece turned up
    // there adds no screen between them and it.
    Bitboard jumpers = cannonJumps(cell, pos.occupied);
    Bitboard faceUp = pos.bySide[0] | pos.bySide[1];
    if (!((near | jumpers) & faceUp))
        return 0;
    bool trapped = !(near & ~pos.occupied);
    // Each side's stepping ranks next to cell, and whether a cannon of its
    // own lands there.
    unsigned nearRanks[2] = {0, 0};
    bool cannon[2];
    for (int s = 0; s < 2; s++) {
        cannon[s] = pos.byKind[kindOf(s, cannonRank)] & jumpers;
        for (Bitboard b = near & pos.bySide[s]; b;)
            nearRanks[s] |= 1u << kindRank(pos.board[popLowest(b)]);
    }
    // What the piece turned up may take of the side to move's next to it:
    // the most valuable, by the piece's rank; a cannon by its jump.
    int mine[4], mineCount = 0;
    for (Bitboard b = near & pos.bySide[side]; b;)
        mine[mineCount++] = pos.board[popLowest(b)];
    int shot = 0;
    for (Bitboard b = jumpers & pos.bySide[side]; b;)
        shot = std::max(shot, values[pos.board[popLowest(b)]]);
    std::int64_t sum = 0;
    for (int kind = 0; kind < kindCount; kind++) {
        int count = pos.pool[kind];
        if (count == 0)
            continue;
        int rank = kindRank(kind);
        int other = 1 - kindSide(kind);
        // Whether other, moving or not, may take the piece where it lies.
        bool attacked = cannon[other] || (nearRanks[other] & takers.of[rank]);
        int outcome = 0;
        if (other != side) {
            // The enemy moves next and takes it.
            if (attacked)
                outcome = -values[kind];
        } else {
            // The enemy moves next: its new piece takes the best it can,
            // else, with nowhere to go, is taken.
            int lost = 0;
            if (takesByJumping(rank))
                lost = shot;
            else
                for (int i = 0; i < mineCount; i++)
                    if (rankTakes(rank, kindRank(mine[i])))
                        lost = std::max(lost, values[mine[i]]);
            if (lost)
                outcome = -lost;
            else if (attacked && trapped)
                outcome = values[kind];
        }
        sum += std::int64_t(count) * outcome;
    }
    return int(sum / pos.poolTotal);
}

int evaluate(const Position &pos) {
    if (pos.turn == noSide)
        return 0;
    int values[kindCount];
    pieceValues(pos, values);
    int score[2] = {0, 0};
    Bitboard empty = ~pos.occupied;
    for (int side = 0; side < 2; side++) {
        Bitboard pieces = pos.bySide[side];
        int steps = 0;
        while (pieces)
            steps += popCount(neighbours(popLowest(pieces)) & empty);
        score[side] += mobilityWeight * steps;
        score[side] -= huntWeight * (1 + pos.quietMoves / huntQuietStep) * huntDistance(pos, side);
    }
    int value = balanceOf(pos, values, pos.turn) + score[pos.turn] - score[1 - pos.turn];
    value -= forkLoss(pos, values) / 2;
    // Instead of waiting, the side to move may flip where that pays: half
    // the best gain, a guess that ignores the enemy's other answers. Only
    // an enemy turned up with nowhere to flee, a step or a jump away from
    // a piece of the mover's, gains anything; other cells are not looked at.
    Bitboard reached = 0;
    for (Bitboard b = pos.bySide[pos.turn]; b;) {
        int cell = popLowest(b);
        reached |= takesByJumping(kindRank(pos.board[cell])) ? cannonJumps(cell, pos.occupied)
                                                             : neighbours(cell);
    }
    int bestFlip = 0;
    for (Bitboard cells = pos.hidden & reached; cells;) {
        int cell = popLowest(cells);
        if (neighbours(cell) & ~pos.occupied)
            continue;
        int gain = flipGain(pos, cell, values);
        if (gain > bestFlip)
            bestFlip = gain;
    }
    value += bestFlip / 2;
    return value > evalLimit ? evalLimit : value < -evalLimit ? -evalLimit : value;
}
