// A game of banqi-play as plain state: the game, its history, take-backs
// and redo, who plays and how it ended. Each action changes it and says
// what happened; drawing, saving and keys are the caller's.
#ifndef PLAY_MODEL_H
#define PLAY_MODEL_H

#include <vector>

#include "rules/ending.h"
#include "rules/rules.h"

// Who plays: two people, or one against the computer, which opens the
// game or answers the first move.
enum Opponent { twoPlayers, computerFirst, computerSecond };

// A move of the game with the state before it, for take-back and the
// move list. A Game is a few hundred bytes, so keeping one per move costs
// less than replaying from the deal.
struct Ply {
    Game before;
    Move move;
};

// The side that made a ply: the side to move before it, or for the first
// flip the flipped piece's side, which became the first player's.
int plySide(const Ply &ply);

// How many of history's plies a take-back keeps: one fewer for two
// players. Against the computer (mover the parity of the plies the person
// makes: 0 when the person opens the game, 1 when the computer does) it
// goes back to the person's previous turn, past the computer's reply.
// -1 when there is nothing to take back.
int pliesAfterTakeBack(const std::vector<Ply> &history, bool versus, int personParity);

// What an action did.
enum class Happened {
    moved,           // a move was made and the game goes on
    sidesSettled,    // the first flip was made: it settled the sides
    ended,           // the game is over (ended() says how)
    takenBack,
    redone,
    notYet,          // nobody can give up or agree a draw before the first flip
    nothingToTakeBack,
    nothingToRedo,
    chainGoesOn,     // a capture whose piece may capture again: the turn goes on
};

class Match {
public:
    // A game of the deal by rules, takeBacks counted already (a resumed
    // game's).
    Match(const int deal[boardCells], Opponent opponent, int takeBacks = 0,
          const RuleSet &rules = RuleSet());

    const Game &game() const { return game_; }
    const std::vector<Ply> &history() const { return history_; }
    int takeBacks() const { return takeBacks_; }
    Opponent opponent() const { return opponent_; }
    bool versus() const { return opponent_ != twoPlayers; }
    // The computer's side once the first flip has settled it, else noSide.
    int computerSide() const { return computerSide_; }
    Termination ended() const { return ended_; }
    bool over() const { return ended_ != unfinished; }
    bool computerToMove() const;
    // The side that won, noSide for a draw or while the game goes on.
    int winner() const { return winnerOf(ended_, game_.turn); }
    // The last move made, or null at the deal.
    const Ply *lastPly() const { return history_.empty() ? nullptr : &history_.back(); }
    // Counts every change of the game: the same count, the same game.
    int changes() const { return changes_; }

    // A legal move of the side to move; it clears what redo would bring back.
    // With goOn, a capture after which the piece could capture again
    // leaves the turn open (chainGoesOn): the chain grows by chainTo and
    // ends by endChain, and the game's end is judged then.
    Happened play(const Move &move, bool goOn = false);
    // The cell of the piece whose chain goes on, or -1.
    int chaining() const { return chaining_; }
    // Marks the cells the chain's piece may capture on next; clears the rest.
    void chainTargets(bool marks[boardCells]) const;
    // One more capture of the chain, on one of chainTargets' cells: the
    // chain goes on while the piece can capture again, else the turn ends.
    Happened chainTo(int cell);
    // The chain's piece stops: the turn ends.
    Happened endChain();
    // U: back to the previous turn, or against the computer to the
    // person's previous turn; after a give-up or an agreed draw, only that.
    Happened takeBack();
    // R: what the last U took back, until a new move is made.
    Happened redo();
    // The side to move gives up.
    Happened giveUp();
    // Both sides agree to a draw on the side to move's offer.
    Happened agreeDraw();
    // Any other end that is not the board's: a clock run out, a game left,
    // a fault (the only one before the first flip).
    Happened endAs(Termination how);

    // A game between two machines is dealt as it goes: until its flip a
    // face-down cell holds a stand-in, one of the pieces nobody has seen.
    // The piece learnt for cell, still face down elsewhere, swaps places
    // with it in the game and in every state kept for take-back and redo.
    void reveal(int cell, int piece);

private:
    Happened endBy(Termination how);
    void apply(const Move &move);
    // The last move, a capture, grown by a capture on cell.
    Move longer(int cell) const;
    // After a capture played with goOn: whether the chain goes on.
    Happened afterCapture(bool firstFlip);

    Game game_;
    std::vector<Ply> history_;      // every move so far, with the game before it
    std::vector<std::vector<Ply>> undone_;  // what each U took back, the latest last
    int takeBacks_;
    Opponent opponent_;
    int computerSide_ = noSide;
    Termination ended_ = unfinished;
    int changes_ = 0;
    int chaining_ = -1;
};

#endif
