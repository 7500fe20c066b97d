#include "rules/ending.h"

#include "game/pieces.h"

namespace {

const struct {
    Termination how;
    const char *text;
} terminationTexts[] = {
    {endedNoPieces, "no pieces"},     {endedNoMoves, "no moves"},
    {endedFiftyMoves, "fifty moves"}, {endedGaveUp, "gave up"},
    {endedAgreedDraw, "agreed draw"}, {unfinished, "unfinished"},
};

}  // namespace

Termination terminationOf(EndReason end) {
    switch (end) {
    case endNoPieces:
        return endedNoPieces;
    case endNoMoves:
        return endedNoMoves;
    case endFiftyMoves:
        return endedFiftyMoves;
    case endNone:
        break;
    }
    return unfinished;
}

bool isDraw(Termination how) { return how == endedFiftyMoves || how == endedAgreedDraw; }

bool isLoss(Termination how) {
    return how == endedNoPieces || how == endedNoMoves || how == endedGaveUp;
}

int winnerOf(Termination how, int turn) {
    return isLoss(how) && turn != noSide ? 1 - turn : noSide;
}

const char *terminationText(Termination how) {
    for (const auto &t : terminationTexts)
        if (t.how == how)
            return t.text;
    return "unfinished";
}

bool parseTermination(const std::string &text, Termination *how) {
    for (const auto &t : terminationTexts)
        if (text == t.text) {
            *how = t.how;
            return true;
        }
    return false;
}

std::string resultText(Termination how, int turn) {
    if (isDraw(how))
        return "1/2-1/2";
    int winner = winnerOf(how, turn);
    return winner == noSide ? "*" : winner == 1 ? "1-0" : "0-1";
}
