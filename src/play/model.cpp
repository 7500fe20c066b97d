#include "play/model.h"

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

Match::Match(const int deal[boardCells], Opponent opponent, int takeBacks)
    : takeBacks_(takeBacks), opponent_(opponent) {
    newGame(&game_, deal);
}

bool Match::computerToMove() const {
    if (game_.turn == noSide)
        return opponent_ == computerFirst;
    return game_.turn == computerSide_;
}

void Match::apply(const Move &move) {
    bool firstFlip = game_.turn == noSide;
    history_.push_back(Ply{game_, move});
    applyMove(&game_, move);
    if (firstFlip && versus()) {
        // The first player took the flipped piece's side.
        int first = 1 - game_.turn;
        computerSide_ = opponent_ == computerFirst ? first : 1 - first;
    }
    ended_ = terminationOf(gameEnd(&game_));
    changes_++;
}

Happened Match::play(const Move &move) {
    bool firstFlip = game_.turn == noSide;
    apply(move);
    undone_.clear();
    if (over())
        return Happened::ended;
    return firstFlip ? Happened::sidesSettled : Happened::moved;
}

Happened Match::takeBack() {
    changes_++;
    if (ended_ == endedGaveUp || ended_ == endedAgreedDraw) {
        ended_ = unfinished;
        takeBacks_++;
        return Happened::takenBack;
    }
    int personParity = opponent_ == computerFirst ? 1 : 0;
    int keep = pliesAfterTakeBack(history_, versus(), personParity);
    if (keep < 0) {
        changes_--;
        return Happened::nothingToTakeBack;
    }
    game_ = history_[keep].before;
    undone_.emplace_back(history_.begin() + keep, history_.end());
    history_.resize(keep);
    if (game_.turn == noSide)
        computerSide_ = noSide;
    ended_ = unfinished;
    takeBacks_++;
    return Happened::takenBack;
}

Happened Match::redo() {
    if (undone_.empty() || over())
        return Happened::nothingToRedo;
    std::vector<Ply> plies = std::move(undone_.back());
    undone_.pop_back();
    for (const Ply &ply : plies)
        apply(ply.move);
    return over() ? Happened::ended : Happened::redone;
}

Happened Match::endBy(Termination how) {
    if (game_.turn == noSide)
        return Happened::notYet;
    ended_ = how;
    undone_.clear();
    changes_++;
    return Happened::ended;
}

Happened Match::giveUp() { return endBy(endedGaveUp); }

Happened Match::agreeDraw() { return endBy(endedAgreedDraw); }
