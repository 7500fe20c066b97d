// What the side to move can see of a game, and nothing more: the engine's
// only input. The identities of face-down pieces are not here; what may
// lie under them is the unseen pool, derived from what is visible.
#ifndef RULES_VISIBLE_H
#define RULES_VISIBLE_H

#include "game/pieces.h"
#include "rules/rules.h"

// What a cell shows: a kind of face-up piece, or one of these.
const int cellEmpty = -1;
const int cellHidden = -2;

struct Visible {
    int cell[boardCells];      // a kind, cellHidden or cellEmpty
    int turn;                  // side to move, or noSide before the first flip
    int quietMoves;            // plies in a row with neither flip nor capture
    int captured[kindCount];   // pieces taken so far, by kind
    RuleSet rules;             // the game's rules, known to both players
    QuietSteps quiet;          // what is known of the quiet plies' steps
};

// The view of the side to move. This is the one bridge from a game to the
// engine, and it drops what lies under every face-down piece.
Visible visibleFrom(const Game &game);

// The pieces neither face up nor captured, by kind: what a flip may show.
// Each count is the number of that kind still under the face-down cells.
void unseenPool(const Visible &view, int pool[kindCount]);

// Whether the view could arise in a game: no kind more often than the set
// holds it, as many face-down cells as unseen pieces, and no more quiet
// steps known than quiet plies counted. On failure, why says what is
// wrong.
bool consistent(const Visible &view, const char **why);

// A game that shows exactly what view shows, for asking the rules about
// a view: which moves are legal, whether a move is allowed. The face-down
// cells get the unseen pieces in an arbitrary order, which no such
// question depends on: a face-down piece can be flipped but neither moved
// nor taken. view must be consistent.
Game standInGame(const Visible &view);

// Whether the position view shows stands for the third time since the
// last flip or capture, as far as its quiet steps tell.
bool repeatedThrice(const Visible &view);

#endif
