#include "play/marks.h"

namespace {

void clear(bool marks[boardCells]) {
    for (int cell = 0; cell < boardCells; cell++)
        marks[cell] = false;
}

}  // namespace

void markTargets(const Game &game, int from, bool marks[boardCells]) {
    clear(marks);
    Move moves[maxMoves];
    int count = legalMoves(&game, moves);
    for (int i = 0; i < count; i++)
        // A chain's first capture is a move of its own: the rest of the
        // chain is marked as it goes on.
        if (moves[i].kind != moveFlip && moves[i].from == from && moves[i].hops == 0)
            marks[moves[i].to] = true;
}

void markThreats(const Game &game, bool marks[boardCells]) {
    clear(marks);
    if (game.turn == noSide)
        return;
    // The other side's captures, as if it were to move now.
    Game other = game;
    other.turn = 1 - game.turn;
    Move moves[maxMoves];
    int count = legalMoves(&other, moves);
    for (int i = 0; i < count; i++)
        if (moves[i].kind == moveCapture)
            for (int hop = 0; hop <= moves[i].hops; hop++)
                marks[moves[i].landing(hop)] = true;
}
