#include "game/pieces.h"

namespace {

struct RankTable {
    int byOffset[piecesPerSide];
    constexpr RankTable() : byOffset() {
        for (int offset = 0; offset < piecesPerSide; offset++)
            byOffset[offset] = pieceRank(offset);
    }
};

}  // namespace

int getRank(int id) {
    // Rank by offset within a side: one general, two each of advisor,
    // elephant, chariot, horse and cannon, five soldiers.
    static constexpr RankTable rank;
    return rank.byOffset[id % piecesPerSide];
}

int getColor(int id) {
    return pieceSide(id);
}
