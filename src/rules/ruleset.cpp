/*
 * Describes the bases and options as small tables, and derives the draw rules, the canonical text
 * and the accepted words from them. quietPlyLimit and repetitionDraws read the row of the rule
 * set's base. ruleSetText writes that base's name, then each set option in table order.
 * parseRuleSet reads the same names back from text split on '+'.
 */
#include "rules/ruleset.h"

namespace {

const struct {
    RuleBase base;
    const char *name;
    int quietLimit;
    bool repetition;
} bases[] = {
    {baseTaiwan, "taiwan", quietMoveLimit, false},
    {baseOlympiad, "olympiad", maxQuietPlies, true},
};

// In alphabetical order: the canonical text lists them so.
const struct {
    RuleOption option;
    const char *name;
} options[] = {
    {optionChain, "chain"},
    {optionRush, "rush"},
};

const auto &baseOf(const RuleSet &rules) {
    for (const auto &b : bases)
        if (b.base == rules.base)
            return b;
    // A base value found in no row falls back to the first row, taiwan.
    return bases[0];
}

}  // namespace

int quietPlyLimit(const RuleSet &rules) { return baseOf(rules).quietLimit; }

bool repetitionDraws(const RuleSet &rules) { return baseOf(rules).repetition; }

std::string ruleSetText(const RuleSet &rules) {
    std::string text = baseOf(rules).name;
    for (const auto &o : options)
        if (rules.has(o.option))
            text += std::string("+") + o.name;
    return text;
}

std::string knownRuleSets() {
    std::string text = "bases";
    for (const auto &b : bases)
        text += std::string(&b == bases ? " " : ", ") + b.name;
    text += "; options";
    for (const auto &o : options)
        text += std::string(&o == options ? " " : ", ") + o.name;
    return text;
}

bool parseRuleSet(const std::string &text, RuleSet *rules, std::string *why) {
    RuleSet read;
    bool haveBase = false;
    size_t at = 0;
    for (;;) {
        size_t plus = text.find('+', at);
        // Each part runs up to the next '+' or the end of the text. An empty part, as in "taiwan+"
        // or an empty text, matches no name and is refused.
        std::string part = text.substr(at, plus == std::string::npos ? std::string::npos : plus - at);
        bool known = false;
        for (const auto &b : bases)
            if (part == b.name) {
                if (haveBase) {
                    *why = "a rule set has one base: " + knownRuleSets();
                    return false;
                }
                read.base = b.base;
                haveBase = known = true;
            }
        for (const auto &o : options)
            if (part == o.name) {
                if (read.has(o.option)) {
                    *why = "a rule set names each option once: " + knownRuleSets();
                    return false;
                }
                read.options |= o.option;
                known = true;
            }
        if (!known) {
            // The part itself is not echoed: it may hold anything a
            // command line or a peer sent.
            *why = "a rule set is a base and options joined by +: " + knownRuleSets();
            return false;
        }
        if (plus == std::string::npos)
            break;
        at = plus + 1;
    }
    // *rules is written only once every part has passed. For example, "rush+olympiad" reads as
    // olympiad with rush, and ruleSetText writes it back as "olympiad+rush".
    if (!haveBase) {
        *why = "a rule set needs a base: " + knownRuleSets();
        return false;
    }
    *rules = read;
    return true;
}
