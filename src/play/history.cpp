#include "play/history.h"

#include "game/pieces.h"

int plySide(const Ply &ply) {
    if (ply.before.turn != noSide)
        return ply.before.turn;
    return getColor(ply.before.piece[ply.move.from]);
}

int pliesAfterTakeBack(const std::vector<Ply> &history, bool versus, int personParity) {
    int plies = (int)history.size();
    if (!versus)
        return plies - 1;
    // The sides alternate, so the person made the plies of its parity.
    int last = plies - 1;
    if (last >= 0 && last % 2 != personParity)
        last--;
    return last;
}
