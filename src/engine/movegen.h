// Move generation on the bitboard position. The moves are exactly the
// rules module's legalMoves under the position's rule set, in another
// order: captures (each chain and its prefixes), then steps, then flips.
// Chains past half the room for moves are not listed, in positions no
// game plays into.
//
// To list the moves of a Visible (as the move-generation benchmark does):
//     Position pos;
//     pos.set(view);
//     Move moves[maxMoves];
//     int count = generateMoves(pos, moves);
#ifndef ENGINE_MOVEGEN_H
#define ENGINE_MOVEGEN_H

#include "engine/bitboard.h"
#include "engine/position.h"
#include "rules/rules.h"

// Every legal move of the side to move into moves (room for maxMoves);
// returns how many.
int generateMoves(const Position &pos, Move *moves);

// The captures alone.
int generateCaptures(const Position &pos, Move *moves);

// Whether the side to move has a legal move, without listing them. A rush
// crosses an empty neighbour and a chain starts with a capture, so the
// rule set never changes the answer.
bool hasMoves(const Position &pos);

// Whether the game is over before the side to move plays, and why, as
// the rules judge a game, but for repetition: a position knows no
// history, the search sees its own line.
inline EndReason gameEnd(const Position &pos) {
    return judgeEnd(pos.rules, pos.turn, pos.turn != noSide && pos.hasPieces(pos.turn),
                    pos.quietMoves, [] { return false; }, [&pos] { return hasMoves(pos); });
}

// The same for what a view shows, repetition included as far as its
// quiet steps tell; view must be consistent.
EndReason gameEnd(const Visible &view);

// Whether a piece of rank attacker may take one of rank target, by
// stepping or, for the cannon, by its jump.
constexpr bool mayTake(int attacker, int target) {
    return takesByJumping(attacker) || rankTakes(attacker, target);
}

// The face-up pieces of side's enemy that a piece of rank may take by
// stepping next to them, for each rank (none for the cannon).
void stepTargets(const Position &pos, int side, Bitboard targets[rankCount]);

// The face-up enemy pieces the cannon of side on cell may take.
inline Bitboard cannonTargets(const Position &pos, int side, int cell) {
    return cannonJumps(cell, pos.occupied) & pos.bySide[1 - side];
}

#endif
