#include "play/describe.h"

#include "play/messages.h"

namespace {

// A move told with who made it first, as the status line tells it.
std::string toldBy(const std::string &mover, const Game &game, const Move &move) {
    std::string piece = pieceWord(game.piece[move.from]);
    switch (move.kind) {
    case moveFlip:
        return say(msgToldFlip, {mover, cellName(move.from), piece});
    case moveStep:
        return say(msgToldStep, {mover, piece, cellName(move.from), cellName(move.to)});
    default:
        return say(msgToldCapture, {mover, piece, cellName(move.from), cellName(move.to),
                                    pieceWord(game.piece[move.to])});
    }
}

}  // namespace

std::string describeComputerMove(const Game &game, const Move &move) {
    return toldBy(std::string(msgComputer), game, move);
}

std::string describeMove(const Ply &ply) {
    return toldBy(sideName(plySide(ply)), ply.before, ply.move);
}

std::string describeHint(const Game &game, const Move &move) {
    std::string piece = pieceWord(game.piece[move.from]);
    switch (move.kind) {
    case moveFlip:
        return say(msgHintFlip, {cellName(move.from)});
    case moveStep:
        return say(msgHintStep, {piece, cellName(move.from), cellName(move.to)});
    default:
        return say(msgHintCapture, {piece, cellName(move.from), cellName(move.to),
                                    pieceWord(game.piece[move.to])});
    }
}

std::string describePly(const Ply &ply) {
    const Game &game = ply.before;
    const Move &move = ply.move;
    std::string side = sideGlyph(plySide(ply)), mover = pieceWord(game.piece[move.from]);
    switch (move.kind) {
    case moveFlip:
        return say(msgListFlip, {side, cellName(move.from), mover});
    case moveStep:
        return say(msgListStep, {side, mover, cellName(move.from), cellName(move.to)});
    default:
        return say(msgListCapture, {side, mover, cellName(move.from), cellName(move.to),
                                    pieceWord(game.piece[move.to])});
    }
}

std::string who(const Match &match, int side) {
    std::string name = sideName(side);
    if (match.versus())
        return say(side == match.computerSide() ? msgComputerRole : msgYouRole, {name});
    return name;
}

std::string endText(const Match &match) {
    std::string message;
    switch (match.ended()) {
    case endedNoPieces:
    case endedNoMoves:
    case endedGaveUp: {
        const Message &why = match.ended() == endedNoPieces ? msgNoPieces
                             : match.ended() == endedNoMoves ? msgNoMoves
                                                             : msgGaveUp;
        int winner = match.winner();
        message = say(why, {who(match, 1 - winner), who(match, winner)});
        break;
    }
    case endedFiftyMoves:
        message = msgFifty;
        break;
    case endedAgreedDraw:
        message = match.versus() ? msgComputerAgrees : msgAgreed;
        break;
    case unfinished:
        message = msgUnfinished;
        break;
    }
    if (match.takeBacks() > 0)
        message = say(msgTakeBacks, {message, std::to_string(match.takeBacks())});
    return message;
}
