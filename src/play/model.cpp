/*
 * Keeps one banqi game as a Match. Each move is recorded in history_ with the game before it, then
 * applied, and the end is judged with terminationOf(gameEnd). A take-back moves the tail of
 * history_ into undone_ as one batch; redo replays the latest batch, and a new play clears it.
 * During a capture chain, chaining_ stays set and chainTo rewrites the last ply as one growing
 * move. changes_ counts every change, and reveal also edits every kept state, so take-back and
 * redo stay true to pieces learnt later.
 */
#include "play/model.h"

#include <utility>

#include "game/pieces.h"

// Before the first flip, turn is noSide, so the side is read from the piece on the flipped cell.
int plySide(const Ply &ply) {
    if (ply.before.turn != noSide)
        return ply.before.turn;
    return getColor(ply.before.piece[ply.move.from]);
}

// Example: the person opens (parity 0) with four plies 0..3. last=3 has parity 1, so last becomes
// 2, and history_[2].before is kept, undoing the person's ply 2 and the reply 3. If the computer
// opened (parity 1) with one ply, last=0 becomes -1: nothing to take back.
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

Match::Match(const int deal[boardCells], Opponent opponent, int takeBacks, const RuleSet &rules)
    : takeBacks_(takeBacks), opponent_(opponent) {
    newGame(&game_, deal, rules);
}

bool Match::computerToMove() const {
    if (chaining_ >= 0)  // the side whose chain goes on is still to play
        return false;
    if (game_.turn == noSide)
        return opponent_ == computerFirst;
    return game_.turn == computerSide_;
}

// The ply is pushed before applyMove so that before holds the state the move started from.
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

Happened Match::play(const Move &move, bool goOn) {
    bool firstFlip = game_.turn == noSide;
    apply(move);
    undone_.clear();
    if (goOn && move.kind == moveCapture)
        return afterCapture(firstFlip);
    if (over())
        return Happened::ended;
    return firstFlip ? Happened::sidesSettled : Happened::moved;
}

// The chain so far is history_'s last move. Its old destination joins via and cell becomes the new
// destination.
Move Match::longer(int cell) const {
    Move move = history_.back().move;
    if (move.hops + 1 < maxChainCaptures)
        move.via[move.hops++] = std::int8_t(move.to);
    move.to = cell;
    return move;
}

void Match::chainTargets(bool marks[boardCells]) const {
    for (int cell = 0; cell < boardCells; cell++)
        marks[cell] = chaining_ >= 0 &&
                      checkMove(&history_.back().before, longer(cell)) == moveAllowed;
}

Happened Match::afterCapture(bool firstFlip) {
    // The end is judged when the chain stops: a position the chain passes
    // through ends nothing.
    chaining_ = history_.back().move.to;
    bool marks[boardCells];
    chainTargets(marks);
    for (bool mark : marks)
        if (mark) {
            // apply judged the end on a mid-chain position. It is undone here so that only the
            // finished chain decides.
            ended_ = unfinished;
            return Happened::chainGoesOn;
        }
    chaining_ = -1;
    if (over())
        return Happened::ended;
    return firstFlip ? Happened::sidesSettled : Happened::moved;
}

// The last ply is popped and its starting state restored, so apply records the grown chain as a
// single ply. A take-back then removes the chain whole.
Happened Match::chainTo(int cell) {
    Move move = longer(cell);
    game_ = history_.back().before;
    history_.pop_back();
    apply(move);
    return afterCapture(false);
}

Happened Match::endChain() {
    chaining_ = -1;
    ended_ = terminationOf(gameEnd(&game_));
    changes_++;
    return over() ? Happened::ended : Happened::moved;
}

Happened Match::takeBack() {
    changes_++;
    chaining_ = -1;  // the chain is one move: taken back whole
    // Only the ending is undone here. The board and undone_ are left as they are.
    if (ended_ == endedGaveUp || ended_ == endedAgreedDraw) {
        ended_ = unfinished;
        takeBacks_++;
        return Happened::takenBack;
    }
    int personParity = opponent_ == computerFirst ? 1 : 0;
    int keep = pliesAfterTakeBack(history_, versus(), personParity);
    if (keep < 0) {
        // Undoes the count taken above, since nothing changed.
        changes_--;
        return Happened::nothingToTakeBack;
    }
    game_ = history_[keep].before;
    undone_.emplace_back(history_.begin() + keep, history_.end());
    history_.resize(keep);
    // Back before the first flip, no side is settled yet.
    if (game_.turn == noSide)
        computerSide_ = noSide;
    ended_ = unfinished;
    takeBacks_++;
    return Happened::takenBack;
}

Happened Match::redo() {
    if (undone_.empty() || over())
        return Happened::nothingToRedo;
    // apply does not touch undone_, so older batches stay for later redos.
    std::vector<Ply> plies = std::move(undone_.back());
    undone_.pop_back();
    for (const Ply &ply : plies)
        apply(ply.move);
    return over() ? Happened::ended : Happened::redone;
}

Happened Match::endBy(Termination how) {
    // A fault is the only ending allowed before the first flip.
    if (game_.turn == noSide && how != endedFault)
        return Happened::notYet;
    ended_ = how;
    undone_.clear();
    changes_++;
    return Happened::ended;
}

Happened Match::giveUp() { return endBy(endedGaveUp); }

Happened Match::agreeDraw() { return endBy(endedAgreedDraw); }

Happened Match::endAs(Termination how) { return endBy(how); }

void Match::reveal(int cell, int piece) {
    // Swaps cell's piece with the first other face-down cell holding piece. If there is none, that
    // state is left unchanged.
    auto swapIn = [cell, piece](Game &game) {
        for (int at = 0; at < boardCells; at++)
            if (at != cell && game.piece[at] == piece && !game.faceUp[at]) {
                std::swap(game.piece[at], game.piece[cell]);
                return;
            }
    };
    swapIn(game_);
    for (Ply &ply : history_)
        swapIn(ply.before);
    for (std::vector<Ply> &plies : undone_)
        for (Ply &ply : plies)
            swapIn(ply.before);
}
