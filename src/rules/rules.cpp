/*
 * Judges and plays dark chess moves on a Game. checkMove sends each move kind through small
 * checkers for flips, captures, rushes and chains, and returns the first Refusal found. applyMove
 * then changes the board, assuming that check passed. legalMoves tries every from/to pair through
 * checkMove and, under the chain option, extends each capture on copied boards with addChains.
 * Flips and captures clear the quiet count and step history that steps extend; gameEnd reads that
 * history through occurrences to find repeated positions.
 */
#include "rules/rules.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool onBoard(int cell) { return cell >= 0 && cell < boardCells; }

// Adjacency is a row plus column distance of exactly one, so cells 7 and 8 (row 0 col 7, row 1 col
// 0) are not adjacent: dr 1 + dc 7.
bool adjacent(int a, int b) {
    int dr = std::abs(a / boardCols - b / boardCols);
    int dc = std::abs(a % boardCols - b % boardCols);
    return dr + dc == 1;
}

// Pieces strictly between two cells of one row or column; -1 when the
// cells share neither.
int piecesBetween(const Game *game, int a, int b) {
    // Row and column pick the direction: cells 1 and 17 share column 1, so step is boardCols and
    // only cell 9 is examined; a and b themselves are never counted.
    int ra = a / boardCols, ca = a % boardCols;
    int rb = b / boardCols, cb = b % boardCols;
    int step;
    if (ra == rb)
        step = cb > ca ? 1 : -1;
    else if (ca == cb)
        step = rb > ra ? boardCols : -boardCols;
    else
        return -1;
    int count = 0;
    for (int cell = a + step; cell != b; cell += step)
        if (game->piece[cell] != noPiece)
            count++;
    return count;
}

// Whether the piece on from moves and takes along its lines.
bool rushes(const Game *game, int from) {
    return game->rules.has(optionRush) && getRank(game->piece[from]) == chariotRank;
}

// How a move that is not to an adjacent cell fails, or moveAllowed for a
// rush over empty cells.
Refusal checkRush(const Game *game, int from, int to) {
    // Only a rushing chariot on a shared line gets a count; any other piece, or a target off its
    // lines, gives -1 and so refuseNotAdjacent.
    int between = rushes(game, from) ? piecesBetween(game, from, to) : -1;
    if (between < 0)
        return refuseNotAdjacent;
    return between == 0 ? moveAllowed : refuseRushBlocked;
}

Refusal checkFlip(const Game *game, int cell) {
    if (game->piece[cell] == noPiece)
        return refuseEmpty;
    if (game->faceUp[cell])
        return refuseAlreadyUp;
    return moveAllowed;
}

// What the attacker may not take whatever its road: one's own pieces,
// pieces still face down.
Refusal checkTarget(const Game *game, int to) {
    if (game->piece[to] == noPiece)
        return refuseNothingThere;
    if (!game->faceUp[to])
        return refuseFaceDown;
    if (getColor(game->piece[to]) == game->turn)
        return refuseOwnPiece;
    return moveAllowed;
}

Refusal checkCapture(const Game *game, int from, int to) {
    int attacker = game->piece[from];
    // A cannon's capture ignores rank. It must not sit next to an occupied target, and exactly one
    // piece must lie between; a target off its lines gives -1, which fails as refuseCannonScreen.
    if (takesByJumping(getRank(attacker))) {
        if (adjacent(from, to) && game->piece[to] != noPiece)
            return refuseCannonAdjacent;
        if (piecesBetween(game, from, to) != 1)
            return refuseCannonScreen;
        return checkTarget(game, to);
    }
    if (!adjacent(from, to)) {
        // A rush takes a piece of any rank.
        Refusal rush = checkRush(game, from, to);
        return rush != moveAllowed ? rush : checkTarget(game, to);
    }
    Refusal target = checkTarget(game, to);
    if (target != moveAllowed)
        return target;
    if (!outranks(attacker, game->piece[to]))
        return getRank(attacker) == generalRank ? refuseGeneralSoldier : refuseStronger;
    return moveAllowed;
}

// One capture, the mover's turn going on.
void take(Game *game, int from, int to) {
    // The taken id is kept in dead in capture order. The mover lands face up because only face-up
    // pieces move, and the cell it leaves is cleared.
    game->dead[game->deadCount++] = game->piece[to];
    game->piece[to] = game->piece[from];
    game->faceUp[to] = 1;
    game->piece[from] = noPiece;
    game->faceUp[from] = 0;
}

// Each chain that goes on from chain, whose captures so far took game to
// after, into moves from *count on while there is room.
void addChains(const Game *after, const Move &chain, Move *moves, int *count) {
    // A chain with hops further captures has already made hops + 1, so at maxChainCaptures (16) it
    // stops.
    if (chain.hops + 1 == maxChainCaptures)
        return;
    // Empty cells are skipped because every hop must capture. checkCapture judges the rest on the
    // board the earlier captures left.
    for (int next = 0; next < boardCells; next++) {
        if (next == chain.to || after->piece[next] == noPiece ||
            checkCapture(after, chain.to, next) != moveAllowed)
            continue;
        if (*count == maxMoves)
            return;
        // Each extension is listed as its own move, so a chain may stop after any capture. Its
        // capture is then played on a copy to seek longer chains, depth first.
        Move longer = chain;
        longer.via[longer.hops++] = std::int8_t(chain.to);
        longer.to = next;
        moves[(*count)++] = longer;
        Game further = *after;
        take(&further, chain.to, next);
        addChains(&further, longer, moves, count);
    }
}

Refusal checkChain(const Game *game, const Move &move) {
    if (!game->rules.has(optionChain))
        return refuseNoChain;
    // The captures are replayed on a copy so that each hop is judged on the board the earlier ones
    // left.
    Game after = *game;
    for (int capture = 0, at = move.from; capture <= move.hops; capture++) {
        int next = move.landing(capture);
        if (next == at)
            return refuseSameCell;
        // The first landing needs no such test, because checkCapture already refuses an empty
        // target as refuseNothingThere.
        if (capture > 0 && after.piece[next] == noPiece)
            return refuseChainNotCapture;
        Refusal refusal = checkCapture(&after, at, next);
        if (refusal != moveAllowed)
            return refusal;
        take(&after, at, next);
        at = next;
    }
    return moveAllowed;
}

}  // namespace

bool sameMove(const Move &a, const Move &b) {
    // Only the first chained() entries of via are compared, since via is left unset beyond a
    // move's hops.
    return a.kind == b.kind && a.from == b.from && a.to == b.to && a.chained() == b.chained() &&
           std::equal(a.via, a.via + a.chained(), b.via);
}

void newGame(Game *game, const int deal[boardCells], const RuleSet &rules) {
    for (int cell = 0; cell < boardCells; cell++) {
        game->piece[cell] = deal[cell];
        game->faceUp[cell] = 0;
    }
    game->turn = noSide;
    game->quietMoves = 0;
    game->deadCount = 0;
    game->rules = rules;
    game->quiet.count = 0;
}

bool outranks(int attacker, int target) { return rankTakes(getRank(attacker), getRank(target)); }

Refusal checkMove(const Game *game, const Move &move) {
    // A flip's to is never read, so only its from must be on the board.
    if (!onBoard(move.from) || (move.kind != moveFlip && !onBoard(move.to)))
        return refuseOffBoard;
    // hops is bounded before via is read: a chain has at most maxChainCaptures - 1 landings before
    // to.
    if (move.chained() < 0 || move.chained() >= maxChainCaptures)
        return refuseOffBoard;
    for (int i = 0; i < move.chained(); i++)
        if (!onBoard(move.via[i]))
            return refuseOffBoard;
    // Flips are judged before the turn test, which makes them the only moves allowed while turn is
    // noSide.
    if (move.kind == moveFlip)
        return checkFlip(game, move.from);
    if (game->turn == noSide)
        return refuseMustFlip;
    int mover = game->piece[move.from];
    if (mover == noPiece)
        return refuseEmpty;
    if (!game->faceUp[move.from] || getColor(mover) != game->turn)
        return refuseNotYours;
    if (move.from == move.to)
        return refuseSameCell;
    // checkChain is only reached for captures, since chained() is 0 for every other kind.
    if (move.chained() > 0)
        return checkChain(game, move);
    if (move.kind == moveCapture)
        return checkCapture(game, move.from, move.to);
    // A non-adjacent step must be a rush over empty cells, and its target must then be empty as
    // well.
    if (!adjacent(move.from, move.to)) {
        Refusal rush = checkRush(game, move.from, move.to);
        if (rush != moveAllowed)
            return rush;
    }
    if (game->piece[move.to] != noPiece)
        return refuseOccupied;
    return moveAllowed;
}

void applyMove(Game *game, const Move &move) {
    if (move.kind == moveFlip) {
        game->faceUp[move.from] = 1;
        // The first flip settles the sides: its piece's side is the first
        // player's, and the other side answers.
        if (game->turn == noSide)
            game->turn = getColor(game->piece[move.from]);
        // Flips and captures both reset the quiet count and step history, so repetitions are only
        // sought among later positions.
        game->quietMoves = 0;
        game->quiet.count = 0;
    } else if (move.kind == moveCapture) {
        // Each landing captures from where the previous one stopped; without a chain hops is 0,
        // leaving only the landing on to.
        for (int capture = 0, at = move.from; capture <= move.hops; capture++) {
            take(game, at, move.landing(capture));
            at = move.landing(capture);
        }
        game->quietMoves = 0;
        game->quiet.count = 0;
    } else {
        game->quietMoves++;
        QuietSteps &steps = game->quiet;
        // Past the longest quiet run any rule set allows, the oldest step
        // gives way.
        if (steps.count == maxQuietPlies) {
            // The arrays hold one-byte entries, so maxQuietPlies - 1 bytes shifts every entry but
            // the oldest down one place.
            std::memmove(steps.from, steps.from + 1, maxQuietPlies - 1);
            std::memmove(steps.to, steps.to + 1, maxQuietPlies - 1);
            steps.count--;
        }
        steps.from[steps.count] = std::int8_t(move.from);
        steps.to[steps.count++] = std::int8_t(move.to);
        game->piece[move.to] = game->piece[move.from];
        game->faceUp[move.to] = 1;
        game->piece[move.from] = noPiece;
        game->faceUp[move.from] = 0;
    }
    // Sides are 0 and 1, so 1 - turn passes the turn. After the first flip it passes from the
    // flipped piece's side to the other.
    game->turn = 1 - game->turn;
}

int legalMoves(const Game *game, Move *moves) {
    int count = 0;
    bool chains = game->rules.has(optionChain);
    for (int from = 0; from < boardCells && count < maxMoves; from++) {
        // A cell that can be flipped holds a face-down piece, which has no other move, so the scan
        // goes on to the next cell.
        Move flip = {moveFlip, from, from};
        if (checkMove(game, flip) == moveAllowed) {
            moves[count++] = flip;
            continue;
        }
        for (int to = 0; to < boardCells && count < maxMoves; to++) {
            MoveKind kind = game->piece[to] == noPiece ? moveStep : moveCapture;
            Move move = {kind, from, to};
            if (checkMove(game, move) != moveAllowed)
                continue;
            moves[count++] = move;
            // Chains are listed right after the single capture they start with, built from a board
            // on which that capture is played.
            if (chains && kind == moveCapture) {
                Game after = *game;
                take(&after, from, to);
                addChains(&after, move, moves, &count);
            }
        }
    }
    return count;
}

bool hasPieces(const Game *game, int side) {
    for (int cell = 0; cell < boardCells; cell++)
        if (game->piece[cell] != noPiece && getColor(game->piece[cell]) == side)
            return true;
    return false;
}

int occurrences(const int cell[boardCells], const QuietSteps &steps) {
    int shown[boardCells];
    std::copy(cell, cell + boardCells, shown);
    // The current position counts once. Undoing steps newest first walks back through earlier
    // positions, and the same side is to move only after an even number of undos. For example,
    // after steps a→b then b→a, undoing both gives the current board again, so the count is 2.
    int count = 1;
    for (int i = steps.count - 1, undone = 1; i >= 0; i--, undone++) {
        // The step's target was empty before it, so undoing it swaps.
        std::swap(shown[steps.from[i]], shown[steps.to[i]]);
        if (undone % 2 == 0 && std::equal(shown, shown + boardCells, cell))
            count++;
    }
    return count;
}

EndReason gameEnd(const Game *game) {
    // judgeEnd calls the repetition and move-listing lambdas only after its cheaper tests, and the
    // first only when the rules draw by repetition.
    return judgeEnd(
        game->rules, game->turn, game->turn != noSide && hasPieces(game, game->turn),
        game->quietMoves,
        [game] {
            // Face-up pieces by kind; face-down cells keep their pieces
            // while no flip comes.
            int shown[boardCells];
            // Every face-down cell shows -2 whatever it holds, so repetitions compare only what
            // both players see.
            for (int cell = 0; cell < boardCells; cell++) {
                int id = game->piece[cell];
                shown[cell] = id == noPiece         ? -1
                              : !game->faceUp[cell] ? -2
                                                    : kindOf(getColor(id), getRank(id));
            }
            return occurrences(shown, game->quiet) >= repetitionCount;
        },
        [game] {
            Move moves[maxMoves];
            return legalMoves(game, moves) > 0;
        });
}
