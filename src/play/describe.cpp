#include "play/describe.h"

#include "game/pieces.h"
#include "play/messages.h"
#include "ui/symbols.h"

namespace {

std::string cellName(int cell) {
    return std::string(columnName(cell % boardCols)) + rowName(cell / boardCols);
}

// A chariot's move past the next cell: a rush.
bool isRush(const Game &game, const Move &move) {
    int rows = move.from / boardCols - move.to / boardCols;
    int cols = move.from % boardCols - move.to % boardCols;
    return move.kind != moveFlip && move.hops == 0 &&
           getRank(game.piece[move.from]) == chariotRank && rows * rows + cols * cols > 1;
}

// 傌從ｃ２走到ｃ３, 傌從ｃ２吃掉ｃ３的卒, a chain with 「，再吃掉ｄ３的兵」 for each
// further capture, or a rush: a step or capture, its piece first.
std::string journey(const Game &game, const Move &move) {
    const char *piece = pieceSymbols[game.piece[move.from]];
    if (isRush(game, move))
        return move.kind == moveStep
                   ? sentence(msgRushesTo, piece, cellName(move.from).c_str(),
                              cellName(move.to).c_str())
                   : sentence(msgRushTakes, piece, cellName(move.from).c_str(),
                              cellName(move.to).c_str(), pieceSymbols[game.piece[move.to]]);
    std::string text = std::string(piece) + msgFrom + cellName(move.from);
    if (move.kind == moveStep)
        return text + msgStepsTo + cellName(move.to);
    // The pieces a chain takes stand where they stood before it.
    int first = move.landing(0);
    text += msgTakes + cellName(first) + msgOf + pieceSymbols[game.piece[first]];
    for (int hop = 1; hop <= move.hops; hop++) {
        int cell = move.landing(hop);
        text += sentence(msgChainHop, cellName(cell).c_str(), pieceSymbols[game.piece[cell]]);
    }
    return text;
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
    if (move.kind == moveCapture && move.hops > 0)
        return sentence(msgListChain, text.c_str(), mover, cellName(move.from).c_str(),
                        move.hops + 1);
    if (isRush(game, move))
        return move.kind == moveStep
                   ? sentence(msgListRush, text.c_str(), mover, cellName(move.from).c_str(),
                              cellName(move.to).c_str())
                   : sentence(msgListRushTakes, text.c_str(), mover,
                              cellName(move.from).c_str(), cellName(move.to).c_str(),
                              pieceSymbols[game.piece[move.to]]);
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
    case endedQuietPlies: {
        int limit = quietPlyLimit(match.game().rules);
        message = limit == quietMoveLimit ? std::string(msgFifty) : sentence(msgQuietPlies, limit);
        break;
    }
    case endedRepetition:
        message = msgRepetition;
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
