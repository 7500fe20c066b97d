// How a game ends: the kinds of ending, who wins by each, and the words a
// record writes for them. A loss is the side to move's: the side with no
// piece, no move or no time left, or the one that gave up or left on its
// turn; but for a fault, the loss of the side that committed it.
#ifndef RULES_ENDING_H
#define RULES_ENDING_H

#include <string>

#include "rules/rules.h"

// How a game ended, or that it has not.
enum Termination {
    endedNoPieces,
    endedNoMoves,
    endedQuietPlies,   // the rule set's limit of quiet plies
    endedFiftyMoves = endedQuietPlies,  // its name while taiwan was the only rule set
    endedRepetition,   // a position standing for the third time
    endedGaveUp,       // the side to move gave up
    endedAgreedDraw,
    // Between two machines:
    endedTimeForfeit,  // the side to move's clock ran out
    endedLeft,         // no clock, and the side to move made no move for 5 minutes
    endedFault,        // a side broke the protocol or the deal: it loses, whoever is to move
    unfinished
};

// The termination a game's own end gives, or unfinished while it goes on.
Termination terminationOf(EndReason end);

// Whether how is a draw; whether it is a loss of the side to move. A
// fault is neither: its loser is the side that faulted, which the caller
// keeps.
bool isDraw(Termination how);
bool isLoss(Termination how);

// The winning side when a game ends as how with turn to move: the other
// side for a loss, the side that did not fault (faulter the one that did)
// for a fault; noSide for a draw, while unfinished, or before the first
// flip has settled the sides.
int winnerOf(Termination how, int turn, int faulter = noSide);

// The record's words for how ("no pieces", "gave up", ...) under rules,
// and back; false for words that name no ending of rules. The quiet
// limit's words name the limit: "fifty moves" under taiwan, as records
// always wrote it, "180 quiet plies" under olympiad.
const char *terminationText(Termination how, const RuleSet &rules = RuleSet());
bool parseTermination(const std::string &text, Termination *how,
                      const RuleSet &rules = RuleSet());

// The result as a record writes it: "1-0" red won, "0-1" black won,
// "1/2-1/2", or "*" while unfinished.
std::string resultText(Termination how, int turn, int faulter = noSide);

#endif
