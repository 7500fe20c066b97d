/*
 * Turns a game's own end into a Termination, sorts each kind as a draw, a loss of the side to move
 * or a fault, and from that gives the winner and the result text. terminationText and
 * parseTermination share one table of words; the quiet limit is left out of it, because its words
 * come from quietText under the given rules.
 */
#include "rules/ending.h"

#include "game/pieces.h"

namespace {

// The quiet limit's words: taiwan's as its records always wrote them.
const char *quietText(const RuleSet &rules) {
    // The default rule set's limit keeps its old words. For any other limit, the words are built
    // once from olympiad's limit and kept in a static, so the returned pointer stays valid.
    if (quietPlyLimit(rules) == quietPlyLimit(RuleSet()))
        return "fifty moves";
    static const std::string olympiad =
        std::to_string(quietPlyLimit(RuleSet{baseOlympiad, 0})) + " quiet plies";
    return olympiad.c_str();
}

const struct {
    Termination how;
    const char *text;
} terminationTexts[] = {
    {endedNoPieces, "no pieces"},       {endedNoMoves, "no moves"},
    {endedRepetition, "repetition"},    {endedGaveUp, "gave up"},
    {endedAgreedDraw, "agreed draw"},   {endedTimeForfeit, "time forfeit"},
    {endedLeft, "left"},                {endedFault, "fault"},
    {unfinished, "unfinished"},
};

}  // namespace

Termination terminationOf(EndReason end) {
    switch (end) {
    case endNoPieces:
        return endedNoPieces;
    case endNoMoves:
        return endedNoMoves;
    case endQuietPlies:
        return endedQuietPlies;
    case endRepetition:
        return endedRepetition;
    case endNone:
        break;
    }
    return unfinished;
}

bool isDraw(Termination how) {
    return how == endedQuietPlies || how == endedRepetition || how == endedAgreedDraw;
}

bool isLoss(Termination how) {
    return how == endedNoPieces || how == endedNoMoves || how == endedGaveUp ||
           how == endedTimeForfeit || how == endedLeft;
}

int winnerOf(Termination how, int turn, int faulter) {
    // A fault's loser is faulter, whoever is to move; a loss's loser is turn. With turn 1 and
    // endedTimeForfeit, the loser is 1 and the winner 0, which resultText writes as "0-1".
    int loser = how == endedFault ? faulter : isLoss(how) ? turn : noSide;
    return loser != noSide && turn != noSide ? 1 - loser : noSide;
}

const char *terminationText(Termination how, const RuleSet &rules) {
    if (how == endedQuietPlies)
        return quietText(rules);
    for (const auto &t : terminationTexts)
        if (t.how == how)
            return t.text;
    return "unfinished";
}

bool parseTermination(const std::string &text, Termination *how, const RuleSet &rules) {
    if (text == quietText(rules)) {
        *how = endedQuietPlies;
        return true;
    }
    for (const auto &t : terminationTexts)
        if (text == t.text && (t.how != endedRepetition || repetitionDraws(rules))) {
            *how = t.how;
            return true;
        }
    return false;
}

std::string resultText(Termination how, int turn, int faulter) {
    if (isDraw(how))
        return "1/2-1/2";
    int winner = winnerOf(how, turn, faulter);
    return winner == noSide ? "*" : winner == 1 ? "1-0" : "0-1";
}
