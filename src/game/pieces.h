// The 32 pieces of a dark-chess set, numbered 0..31.
// Ids 0..15 are black, 16..31 red; id and id + 16 are the same kind.
#ifndef GAME_PIECES_H
#define GAME_PIECES_H

const int pieceCount = 32;
const int piecesPerSide = 16;

// Ranks, strongest first, as getRank gives them.
const int generalRank = 0;
const int advisorRank = 1;
const int elephantRank = 2;
const int chariotRank = 3;
const int horseRank = 4;
const int cannonRank = 5;
const int soldierRank = 6;
const int rankCount = 7;

// How many pieces of each rank one side's set holds. Within a side the
// ids run through the ranks in this order, so the ranks by id follow.
constexpr int setCounts[rankCount] = {1, 2, 2, 2, 2, 2, 5};
constexpr int setCount(int rank) { return setCounts[rank]; }

// The rank of the piece offset places into its side (id % 16).
constexpr int rankAtOffset(int offset) {
    int rank = 0;
    for (int first = setCounts[0]; offset >= first; first += setCounts[rank])
        rank++;
    return rank;
}

// getRank and getColor for tables built at compile time.
constexpr int pieceRank(int id) { return rankAtOffset(id % piecesPerSide); }
constexpr int pieceSide(int id) { return id / piecesPerSide; }

// A kind of piece as a player sees it: side * 7 + rank, 0-13. Pieces of
// one kind cannot be told apart.
const int kindCount = 2 * rankCount;
constexpr int kindOf(int side, int rank) { return side * rankCount + rank; }
constexpr int kindSide(int kind) { return kind / rankCount; }
constexpr int kindRank(int kind) { return kind % rankCount; }

// Rank of the piece: 0 general, 1 advisor, 2 elephant, 3 chariot,
// 4 horse, 5 cannon, 6 soldier. Valid for ids 0..31 only.
int getRank(int id);

// Side of the piece: 0 black, 1 red. Valid for ids 0..31 only.
int getColor(int id);

#endif
