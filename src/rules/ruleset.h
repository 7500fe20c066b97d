// The house rules a game is played by: a base (taiwan, olympiad) and
// options (chain, rush), written "olympiad+chain+rush". Input takes the
// parts in any order; the text written back is canonical: the base first,
// then the options in alphabetical order.
//
//   taiwan    a draw after 50 plies in a row with neither a flip nor a capture
//   olympiad  a draw after 180 such plies, or when the same position (every
//             cell's content and face, and the side to move) stands for the
//             third time since the last flip or capture
//   chain     after a capture the same piece may go on capturing from where
//             it landed, by the same capture rules, as long as it can; it may
//             stop after any capture; the whole chain is one move
//   rush      a chariot moves along its row or column over any number of
//             empty cells, and takes the first piece on that line if it is a
//             face-up enemy: of any rank once it crossed an empty cell, by
//             the rank rule when adjacent
#ifndef RULES_RULESET_H
#define RULES_RULESET_H

#include <string>

enum RuleBase { baseTaiwan = 0, baseOlympiad };

enum RuleOption : unsigned { optionChain = 1u << 0, optionRush = 1u << 1 };

// The default value is taiwan with no option: the rules banqi always had.
struct RuleSet {
    RuleBase base = baseTaiwan;
    unsigned options = 0;  // RuleOption bits

    bool has(RuleOption option) const { return (options & option) != 0; }
};

inline bool operator==(const RuleSet &a, const RuleSet &b) {
    return a.base == b.base && a.options == b.options;
}
inline bool operator!=(const RuleSet &a, const RuleSet &b) { return !(a == b); }

// The quiet plies that draw under taiwan, the default rule set (and the
// runs the endgame solver's tables count), and under olympiad: the longest
// run any base allows, what a game's history of quiet plies must hold.
const int quietMoveLimit = 50;
const int maxQuietPlies = 180;

// Plies in a row with neither a flip nor a capture that draw the game.
int quietPlyLimit(const RuleSet &rules);

// Whether the third occurrence of a position draws the game.
bool repetitionDraws(const RuleSet &rules);

// The canonical text: "taiwan", "olympiad+chain+rush".
std::string ruleSetText(const RuleSet &rules);

// Reads a rule set; an unknown or repeated part, a missing base or two
// bases are refused, why saying so and naming the known ones.
bool parseRuleSet(const std::string &text, RuleSet *rules, std::string *why);

// "bases taiwan, olympiad; options chain, rush": for messages.
std::string knownRuleSets();

#endif
