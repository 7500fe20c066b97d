#include "play/describe.h"

#include "play/messages.h"
#include "ui/symbols.h"

namespace {

std::string cellName(int cell) {
    return std::string(columnName(cell % boardCols)) + rowName(cell / boardCols);
}

// 傌從ｃ２走到ｃ３ or 傌從ｃ２吃掉ｃ３的卒: a step or capture, its piece first.
std::string journey(const Game &game, const Move &move) {
    std::string text = std::string(pieceSymbols[game.piece[move.from]]) + msgFrom +
                       cellName(move.from);
    if (move.kind == moveStep)
        return text + msgStepsTo + cellName(move.to);
    return text + msgTakes + cellName(move.to) + msgOf + pieceSymbols[game.piece[move.to]];
}

// A move told with who made it first: 電腦翻開ｃ２的傌 / 電腦的傌從ｃ２走到ｃ３.
std::string toldBy(const std::string &mover, const Game &game, const Move &move) {
    if (move.kind == moveFlip)
        return mover + msgFlips + cellName(move.from) + msgOf + pieceSymbols[game.piece[move.from]];
    return mover + msgOf + journey(game, move);
}

}  // namespace

std::string describeComputerMove(const Game &game, const Move &move) {
    return toldBy(msgComputer, game, move);
}

std::string describeMove(const Ply &ply) {
    return toldBy(sideName(plySide(ply)), ply.before, ply.move);
}

std::string describeHint(const Game &game, const Move &move) {
    return msgHint + describeChoice(game, move);
}

std::string describeChoice(const Game &game, const Move &move) {
    if (move.kind == moveFlip)
        return msgFlips + cellName(move.from);
    return journey(game, move);
}

std::string describePly(const Ply &ply) {
    const Game &game = ply.before;
    const Move &move = ply.move;
    std::string text = std::string(sideGlyph(plySide(ply)));
    const char *mover = pieceSymbols[game.piece[move.from]];
    switch (move.kind) {
    case moveFlip:
        return text + msgFlips + cellName(move.from) + msgOf + mover;
    case moveStep:
        return text + mover + cellName(move.from) + msgStepsTo + cellName(move.to);
    case moveCapture:
        return text + mover + cellName(move.from) + msgEats + cellName(move.to) +
               pieceSymbols[game.piece[move.to]];
    }
    return text;
}

std::string who(const Match &match, int side) {
    std::string name = sideName(side);
    if (match.versus())
        name += side == match.computerSide() ? msgComputerRole : msgYouRole;
    return name;
}

std::string endText(const Match &match) {
    std::string message;
    switch (match.ended()) {
    case endedNoPieces:
    case endedNoMoves:
    case endedGaveUp: {
        const char *why = match.ended() == endedNoPieces ? msgNoPieces
                          : match.ended() == endedNoMoves ? msgNoMoves
                                                          : msgGaveUp;
        int winner = match.winner();
        message = who(match, 1 - winner) + why + who(match, winner) + msgWins;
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
        message += msgTakeBacksBefore + std::to_string(match.takeBacks()) + msgTakeBacksAfter;
    return message;
}
