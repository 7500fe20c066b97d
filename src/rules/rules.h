// The rules of dark chess as a pure state machine: the board, whose turn
// it is, which moves are legal, what a move does, and when the game ends.
// No screen and no input here.
//
// Cells are numbered row * 8 + col, rows 0-3 and columns 0-7. Sides are
// numbered as getColor gives them: 0 black, 1 red.
#ifndef RULES_RULES_H
#define RULES_RULES_H

#include <cstdint>

#include "game/pieces.h"
#include "rules/ruleset.h"

const int boardRows = 4;
const int boardCols = 8;
const int boardCells = boardRows * boardCols;

const int noPiece = -1;  // an empty cell
const int noSide = -1;   // the turn before the first flip

// The steps played since the last flip or capture, oldest first, as far
// as they are known: a game knows them all, a position given without its
// moves none. Only steps can be quiet, so undoing them one by one gives
// every earlier position a repetition is counted among.
struct QuietSteps {
    int count = 0;
    std::int8_t from[maxQuietPlies] = {};
    std::int8_t to[maxQuietPlies] = {};
};

struct Game {
    int piece[boardCells];   // piece id 0-31, or noPiece
    int faceUp[boardCells];  // non-zero once the piece is turned over
    int turn;                // side to move; noSide until the first flip
    int quietMoves;          // plies in a row with neither flip nor capture
    int dead[boardCells];    // captured piece ids, in the order taken
    int deadCount;
    RuleSet rules;           // what every move and the end are judged by
    QuietSteps quiet;
};

enum MoveKind { moveFlip, moveStep, moveCapture };

// The most captures one chain can make: every piece of a side.
const int maxChainCaptures = 16;

// A flip uses from only; a step or capture goes from one cell to another.
// Under the chain option a capture may go on: hops further captures, the
// piece landing on via[0], ..., via[hops - 1] before it ends on to, so the
// cells of its path are from, via[0..hops), to. The constructor sets hops
// to 0 and leaves via alone, so that listing moves stays as cheap as it
// was; a move built field by field sets hops too. Read a move's chain
// through chained() and landing(), which hold for every kind.
struct Move {
    MoveKind kind;
    int from;
    int to;
    std::int8_t hops;
    std::int8_t via[maxChainCaptures - 1];

    // Left unset for the move lists' arrays, which generation fills.
    Move() = default;
    Move(MoveKind kind, int from, int to) : kind(kind), from(from), to(to), hops(0) {}

    // A chain's further captures; 0 for any other move.
    int chained() const { return kind == moveCapture ? hops : 0; }
    // The cells a move lands on, the last one to: chained() + 1 of them.
    int landing(int capture) const { return capture < chained() ? via[capture] : to; }
};

// Whether two moves are the same move, a chain's path included.
bool sameMove(const Move &a, const Move &b);

// Why a move is refused; moveAllowed when it is not.
enum Refusal {
    moveAllowed = 0,
    refuseOffBoard,        // a cell number outside 0-31
    refuseEmpty,           // nothing on the cell moved or flipped
    refuseAlreadyUp,       // flipping a piece that lies face up
    refuseMustFlip,        // the first move of the game is not a flip
    refuseNotYours,        // moving a face-down or enemy piece
    refuseSameCell,        // moving a piece onto its own cell
    refuseNotAdjacent,     // not one cell up, down, left or right
    refuseOccupied,        // a step onto a cell that holds a piece
    refuseNothingThere,    // a capture onto an empty cell
    refuseOwnPiece,        // capturing one's own piece
    refuseFaceDown,        // capturing a piece still face down
    refuseStronger,        // capturing a piece of a stronger rank
    refuseGeneralSoldier,  // the general cannot take a soldier
    refuseCannonAdjacent,  // the cannon takes only by jumping
    refuseCannonScreen,    // not exactly one piece between cannon and target
    refuseRushBlocked,     // a piece stands between the rushing chariot and its target
    refuseNoChain,         // a chain of captures where the rules have none
    refuseChainNotCapture  // a chain's hop that is not a capture
};

enum EndReason {
    endNone = 0,
    endNoPieces,    // the side to move has no piece left: it loses
    endNoMoves,     // the side to move has no legal move: it loses
    endQuietPlies,  // the rule set's limit of plies without flip or capture: a draw
    endFiftyMoves = endQuietPlies,  // its name while taiwan was the only rule set
    endRepetition   // a position standing for the third time: a draw
};

// Room for the moves of a position. Without chains a cannon has at most two
// per direction (a step and a jump), a rushing chariot ten, every other
// cell fewer. Chains can branch past any fixed room in positions no game
// plays into; the lists stop there, and checkMove still judges every chain.
const int maxMoves = boardCells * 8;

// Lays the 32 dealt ids (as shuffle gives them, row by row) face down and
// gives the first move to the first player, whose side is not yet known.
void newGame(Game *game, const int deal[boardCells], const RuleSet &rules = RuleSet());

// Whether a piece of rank attacker may take one of rank target by rank
// alone, as every piece but the cannon does: same or lower rank (higher
// number), except that the general cannot take a soldier and a soldier
// can take the general.
constexpr bool rankTakes(int attacker, int target) {
    if (attacker == generalRank && target == soldierRank)
        return false;
    if (attacker == soldierRank && target == generalRank)
        return true;
    return attacker <= target;
}

// The cannon takes only by jumping over exactly one piece, along its row
// or column, and then a piece of any rank; every other rank only by
// stepping next to its target.
constexpr bool takesByJumping(int rank) { return rank == cannonRank; }

// rankTakes for two piece ids.
bool outranks(int attacker, int target);

// Checks move for the side to move.
Refusal checkMove(const Game *game, const Move &move);

// Plays a move that checkMove allowed. The first flip gives its piece's
// side to the first player, so the other side moves next.
void applyMove(Game *game, const Move &move);

// Fills moves (room for maxMoves) with every legal move of the side to
// move, each chain and each of its prefixes its own move; returns how many.
int legalMoves(const Game *game, Move *moves);

// Whether side has any piece on the board, face up or face down.
bool hasPieces(const Game *game, int side);

// How often the position shown stands since the last flip or capture, as
// far as steps knows the game: cell holds what each cell shows (any values
// that tell contents and faces apart). The steps are undone one by one;
// after each even number of them the same side is to move again.
int occurrences(const int cell[boardCells], const QuietSteps &steps);

// Whether a game is over before the side to move plays, and why, from
// what any position of it shows: the side to move (noSide before the
// first flip), whether it has a piece left, the quiet-ply count, then
// repeated() and hasMoves(), the dearest last. The loser of endNoPieces
// and endNoMoves is the side to move.
template <class Repeated, class HasMoves>
EndReason judgeEnd(const RuleSet &rules, int turn, bool hasPieces, int quietMoves,
                   Repeated repeated, HasMoves hasMoves) {
    if (turn == noSide)
        return endNone;
    if (!hasPieces)
        return endNoPieces;
    // The last quiet ply the rules allow ends the game before the next
    // turn begins.
    if (quietMoves >= quietPlyLimit(rules))
        return endQuietPlies;
    if (repetitionDraws(rules) && repeated())
        return endRepetition;
    if (!hasMoves())
        return endNoMoves;
    return endNone;
}

// judgeEnd under taiwan's rules, which need no history: for a reader that
// knows no other rule set yet.
template <class HasMoves>
EndReason judgeEnd(int turn, bool hasPieces, int quietMoves, HasMoves hasMoves) {
    return judgeEnd(RuleSet(), turn, hasPieces, quietMoves, [] { return false; }, hasMoves);
}

// A repetition's draw comes with the position's third occurrence.
const int repetitionCount = 3;

// judgeEnd for a game.
EndReason gameEnd(const Game *game);

#endif
