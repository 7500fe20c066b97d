/*
 * Turns moves and match ends into words: each function picks a message from play/messages.h and
 * fills it through say with cell names, piece words and side names. isRush and chainTaken pick out
 * the two special kinds of capture, and toldBy words the computer's move and a replayed ply alike,
 * differing only in the mover's name. Every text reads pieces from the game before the move, so
 * game.piece[move.from] is the piece moving or flipped and game.piece[move.to] the piece taken.
 */
#include "play/describe.h"

#include "game/pieces.h"
#include "play/messages.h"

namespace {

// A chariot's move past the next cell: a rush.
bool isRush(const Game &game, const Move &move) {
    // Row and column differences between the two cells; a squared distance above 1 means the
    // chariot went past the neighbouring cell. For example, from cell 0 to cell 2 * boardCols
    // gives rows -2, cols 0, squared distance 4.
    int rows = move.from / boardCols - move.to / boardCols;
    int cols = move.from % boardCols - move.to % boardCols;
    // A flip or any chain (hops above 0) is never a rush, whatever the distance.
    return move.kind != moveFlip && move.hops == 0 &&
           getRank(game.piece[move.from]) == chariotRank && rows * rows + cols * cols > 1;
}

// What a chain takes, in order: each cell and the piece that stood there
// before the chain.
std::string chainTaken(const Game &game, const Move &move) {
    std::string text;
    // hop runs from 0 to hops inclusive, so a chain with hops h names h + 1 captures; the pieces
    // come from the game before the chain, so each is the one that stood on its landing cell.
    for (int hop = 0; hop <= move.hops; hop++) {
        int cell = move.landing(hop);
        // The joining words go between captures, never before the first.
        if (hop > 0)
            text += msgChainThen;
        text += say(msgChainTaken, {cellName(cell), pieceWord(game.piece[cell])});
    }
    return text;
}

// A move told with who made it first, as the status line tells it.
std::string toldBy(const std::string &mover, const Game &game, const Move &move) {
    std::string piece = pieceWord(game.piece[move.from]);
    std::string from = cellName(move.from), to = cellName(move.to);
    // The order of tests matters: the rush is tested before the plain step and capture, so a
    // chariot's long step or capture gets the rush wording, and a chain reaches msgToldChain only
    // because isRush turns down hops above 0.
    if (move.kind == moveFlip)
        return say(msgToldFlip, {mover, from, piece});
    if (isRush(game, move))
        return move.kind == moveStep
                   ? say(msgToldRush, {mover, piece, from, to})
                   : say(msgToldRushCapture, {mover, piece, from, to, pieceWord(game.piece[move.to])});
    if (move.kind == moveStep)
        return say(msgToldStep, {mover, piece, from, to});
    if (move.hops > 0)
        return say(msgToldChain, {mover, piece, from, chainTaken(game, move)});
    // What is left is a single capture, naming the piece taken at move.to.
    return say(msgToldCapture, {mover, piece, from, to, pieceWord(game.piece[move.to])});
}

}  // namespace

std::string describeComputerMove(const Game &game, const Move &move) {
    // The mover is the computer's fixed wording in place of a side's name.
    return toldBy(std::string(msgComputer), game, move);
}

std::string describeMove(const Ply &ply) {
    // The side comes from plySide(ply) and the pieces from ply.before, the game as it stood before
    // the move.
    return toldBy(sideName(plySide(ply)), ply.before, ply.move);
}

std::string describeHint(const Game &game, const Move &move) {
    // Wraps describeChoice in the hint's words, so a hint and a review word the move the same way.
    return say(msgHint, {describeChoice(game, move)});
}

// The same order of cases as toldBy, without a mover; a flip names only its cell, never the piece
// under it.
std::string describeChoice(const Game &game, const Move &move) {
    std::string piece = pieceWord(game.piece[move.from]);
    std::string from = cellName(move.from), to = cellName(move.to);
    if (move.kind == moveFlip)
        return say(msgChoiceFlip, {from});
    if (isRush(game, move))
        return move.kind == moveStep
                   ? say(msgChoiceRush, {piece, from, to})
                   : say(msgChoiceRushCapture, {piece, from, to, pieceWord(game.piece[move.to])});
    if (move.kind == moveStep)
        return say(msgChoiceStep, {piece, from, to});
    if (move.hops > 0)
        return say(msgChoiceChain, {piece, from, chainTaken(game, move)});
    return say(msgChoiceCapture, {piece, from, to, pieceWord(game.piece[move.to])});
}

std::string describePly(const Ply &ply) {
    const Game &game = ply.before;
    const Move &move = ply.move;
    std::string side = sideGlyph(plySide(ply)), mover = pieceWord(game.piece[move.from]);
    std::string from = cellName(move.from), to = cellName(move.to);
    // Here a chain is tested first and given as its number of captures, hops + 1 (hops 2 gives
    // "3"), which keeps the entry short; the rush comes next.
    if (move.kind == moveCapture && move.hops > 0)
        return say(msgListChain, {side, mover, from, std::to_string(move.hops + 1)});
    if (isRush(game, move))
        return move.kind == moveStep
                   ? say(msgListRush, {side, mover, from, to})
                   : say(msgListRushCapture, {side, mover, from, to, pieceWord(game.piece[move.to])});
    switch (move.kind) {
    case moveFlip:
        return say(msgListFlip, {side, cellName(move.from), mover});
    case moveStep:
        return say(msgListStep, {side, mover, cellName(move.from), cellName(move.to)});
    // Every other kind is worded as a single capture.
    default:
        return say(msgListCapture, {side, mover, cellName(move.from), cellName(move.to),
                                    pieceWord(game.piece[move.to])});
    }
}

std::string who(const Match &match, int side) {
    std::string name = sideName(side);
    // Only in a game against the computer is the role added to the side's name.
    if (match.versus())
        return say(side == match.computerSide() ? msgComputerRole : msgYouRole, {name});
    return name;
}

std::string endText(const Match &match) {
    std::string message;
    switch (match.ended()) {
    case endedNoPieces:
    case endedNoMoves:
    case endedGaveUp:
    case endedTimeForfeit:
    // These five ends have a winner; the loser, 1 - winner, is passed first and the winner second.
    case endedLeft: {
        // endedGaveUp is the case left at the end of the chain of tests.
        const Message &why = match.ended() == endedNoPieces    ? msgNoPieces
                             : match.ended() == endedNoMoves     ? msgNoMoves
                             : match.ended() == endedTimeForfeit ? msgTimeForfeit
                             : match.ended() == endedLeft        ? msgLeft
                                                                 : msgGaveUp;
        int winner = match.winner();
        message = say(why, {who(match, 1 - winner), who(match, winner)});
        break;
    }
    case endedQuietPlies: {
        int limit = quietPlyLimit(match.game().rules);
        // A limit equal to quietMoveLimit gets the fixed fifty-move wording; any other limit is
        // spelled out with its number.
        message = limit == quietMoveLimit ? std::string(msgFifty) : say(msgQuietPlies, {std::to_string(limit)});
        break;
    }
    case endedRepetition:
        message = msgRepetition;
        break;
    case endedAgreedDraw:
        // An agreed draw against the computer is worded as the computer agreeing.
        message = match.versus() ? msgComputerAgrees : msgAgreed;
        break;
    case endedFault:
        message = msgFaultEnded;
        break;
    case unfinished:
        message = msgUnfinished;
        break;
    }
    // Take-backs are added to whichever end text was chosen, unfinished included.
    if (match.takeBacks() > 0)
        message = say(msgTakeBacks, {message, std::to_string(match.takeBacks())});
    return message;
}
