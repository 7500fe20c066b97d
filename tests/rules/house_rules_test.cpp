// The rule sets where they differ: each case a position and a move, judged
// under every rule set it concerns; then the ends of a game that differ,
// the quiet-ply limits and the threefold repetition; and the rule sets'
// own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/ending.h"
#include "rules/notation.h"
#include "rules/rules.h"
#include "rules/visible.h"

namespace {

RuleSet rulesOf(const std::string &text) {
    RuleSet rules;
    std::string why;
    EXPECT_TRUE(parseRuleSet(text, &rules, &why)) << text << ": " << why;
    return rules;
}

// A game of face-up pieces from a board as a position writes it (row 1
// first, nothing face down); every piece not on it was captured.
Game gameOf(const std::string &board, const std::string &side, int quiet,
            const std::string &rules) {
    const std::string letters = "KGMRNCPkgmrncp";
    const int setCounts[] = {1, 2, 2, 2, 2, 2, 5};
    std::string captured;
    for (size_t i = 0; i < letters.size(); i++) {
        int onBoard = 0;
        for (char c : board)
            onBoard += c == letters[i];
        captured.append(setCounts[i % 7] - onBoard, letters[i]);
    }
    Visible view;
    std::string why;
    EXPECT_TRUE(parsePosition({board, side, std::to_string(quiet), captured}, &view, &why,
                              rulesOf(rules)))
        << board << ": " << why;
    return standInGame(view);
}

Move moveOf(const Game &game, const std::string &text) {
    Move move;
    EXPECT_TRUE(parseMove(text, visibleFrom(game), &move)) << text;
    return move;
}

bool listed(const Game &game, const std::string &text) {
    Move moves[maxMoves];
    int count = legalMoves(&game, moves);
    for (int i = 0; i < count; i++)
        if (moveText(moves[i]) == text)
            return true;
    return false;
}

struct MoveCase {
    const char *what;
    const char *board;  // red to move
    const char *move;
    const char *rules;
    Refusal expected;
};

const MoveCase moveCases[] = {
    // A chain goes on while the piece can take, and stops at a stronger one.
    {"a horse takes two soldiers", "Npp5/8/8/7k", "a1b1c1", "taiwan+chain", moveAllowed},
    {"no chain without the option", "Npp5/8/8/7k", "a1b1c1", "olympiad+rush", refuseNoChain},
    {"a chain stops at a stronger piece", "Npr5/8/8/7k", "a1b1c1", "taiwan+chain", refuseStronger},
    {"its first capture stands alone", "Npr5/8/8/7k", "a1b1", "taiwan+chain", moveAllowed},
    {"a chain's hop onto an empty cell", "Np6/8/8/7k", "a1b1c1", "taiwan+chain",
     refuseChainNotCapture},
    // The cannon needs a screen for each capture of its chain.
    {"a cannon jumps twice over two screens", "Cpppp3/8/8/7k", "a1c1e1", "taiwan+chain",
     moveAllowed},
    {"a cannon's second jump without a screen", "Cpp1p3/8/8/7k", "a1c1e1", "taiwan+chain",
     refuseCannonScreen},
    {"a cannon's chain does not step", "Cppp4/8/8/7k", "a1c1d1", "olympiad+chain",
     refuseCannonAdjacent},
    // The chariot's rush.
    {"a rush over empty cells takes a general", "R2k4/8/8/8", "a1d1", "taiwan+rush", moveAllowed},
    {"no rush without the option", "R2k4/8/8/8", "a1d1", "olympiad+chain", refuseNotAdjacent},
    {"a rush blocked by a piece", "R1pk4/8/8/8", "a1d1", "taiwan+rush", refuseRushBlocked},
    {"a rush down a column", "R7/8/8/k7", "a1a4", "olympiad+rush", moveAllowed},
    {"a rush steps over empty cells", "R7/8/8/7k", "a1e1", "taiwan+rush", moveAllowed},
    {"a rush stays on its line", "R7/8/8/7k", "a1c2", "taiwan+rush", refuseNotAdjacent},
    {"an adjacent chariot capture keeps the rank rule", "Rk6/8/8/8", "a1b1", "taiwan+rush",
     refuseStronger},
    {"only a chariot rushes", "N2p4/8/8/7k", "a1d1", "taiwan+rush", refuseNotAdjacent},
    // With both, each capture of a chain is any the piece could make.
    {"a chain goes on with a rush", "Rp2k3/8/8/8", "a1b1e1", "taiwan+chain+rush", moveAllowed},
    {"that rush needs the rush option", "Rp2k3/8/8/8", "a1b1e1", "taiwan+chain",
     refuseNotAdjacent},
};

TEST(HouseRules, EachMoveIsJudgedByItsRuleSet) {
    for (const MoveCase &c : moveCases) {
        Game game = gameOf(c.board, "r", 0, c.rules);
        Move move = moveOf(game, c.move);
        EXPECT_EQ(checkMove(&game, move), c.expected) << c.what;
        EXPECT_EQ(listed(game, c.move), c.expected == moveAllowed) << c.what;
    }
}

TEST(HouseRules, AChainIsOneMoveThatTakesEachPieceOnItsPath) {
    Game game = gameOf("Npp5/8/8/7k", "r", 7, "olympiad+chain");
    Move chain = moveOf(game, "a1b1c1");
    ASSERT_EQ(checkMove(&game, chain), moveAllowed);
    applyMove(&game, chain);
    EXPECT_EQ(game.piece[0], noPiece);
    EXPECT_EQ(game.piece[1], noPiece);
    EXPECT_NE(game.piece[2], noPiece);
    EXPECT_EQ(game.quietMoves, 0);
    EXPECT_EQ(game.turn, 0);  // one ply: black to move
    EXPECT_EQ(visibleFrom(game).captured[kindOf(0, soldierRank)], 5);
    EXPECT_EQ(moveText(chain), "a1b1c1");
}

// Every way a chain can go, each prefix its own move, listed once.
TEST(HouseRules, EveryChainAndEachPrefixIsListed) {
    Game withAdvisor = gameOf("1p6/pGp5/1p6/7k", "r", 0, "taiwan+chain");
    Move moves[maxMoves];
    int count = legalMoves(&withAdvisor, moves);
    std::vector<std::string> captures;
    for (int i = 0; i < count; i++)
        if (moves[i].kind == moveCapture)
            captures.push_back(moveText(moves[i]));
    // From b2 the advisor reaches each of four soldiers; from there the
    // others are two cells off, out of reach.
    std::sort(captures.begin(), captures.end());
    EXPECT_EQ(captures, (std::vector<std::string>{"b2a2", "b2b1", "b2b3", "b2c2"}));

    Game line = gameOf("Gpppp3/8/8/7k", "r", 0, "taiwan+chain");
    count = legalMoves(&line, moves);
    captures.clear();
    for (int i = 0; i < count; i++)
        if (moves[i].kind == moveCapture)
            captures.push_back(moveText(moves[i]));
    std::sort(captures.begin(), captures.end());
    EXPECT_EQ(captures,
              (std::vector<std::string>{"a1b1", "a1b1c1", "a1b1c1d1", "a1b1c1d1e1"}));
}

// Plays steps given as text, each checked.
void play(Game *game, const std::vector<std::string> &steps) {
    for (const std::string &text : steps) {
        Move move = moveOf(*game, text);
        ASSERT_EQ(checkMove(game, move), moveAllowed) << text;
        applyMove(game, move);
    }
}

const std::vector<std::string> shuffle = {"a1a2", "h4h3", "a2a1", "h3h4"};

TEST(HouseRules, TheThirdOccurrenceOfAPositionDrawsUnderOlympiad) {
    for (const char *rules : {"taiwan", "olympiad", "olympiad+chain+rush"}) {
        Game game = gameOf("K7/8/8/7k", "r", 0, rules);
        bool olympiad = std::string(rules).compare(0, 8, "olympiad") == 0;
        play(&game, shuffle);
        EXPECT_EQ(gameEnd(&game), endNone) << rules << ": the second occurrence";
        play(&game, {"a1a2", "h4h3", "a2a1"});
        EXPECT_EQ(gameEnd(&game), endNone) << rules;
        play(&game, {"h3h4"});
        EXPECT_EQ(gameEnd(&game), olympiad ? endRepetition : endNone) << rules;
        Visible view = visibleFrom(game);
        EXPECT_EQ(repeatedThrice(view), true) << rules;
    }
}

// A position with the other side to move is another position.
TEST(HouseRules, RepetitionCountsTheSideToMove) {
    Game game = gameOf("K7/8/8/7k", "r", 0, "olympiad");
    // Red's king walks a square while black's goes back and forth: the
    // board comes back with black to move, never red.
    play(&game, {"a1a2", "h4h3", "a2b2", "h3h4", "b2b1", "h4h3", "b1a1", "h3h4"});
    EXPECT_EQ(gameEnd(&game), endNone);
}

TEST(HouseRules, RepetitionIsCountedOnlySinceTheLastFlipOrCapture) {
    Game game = gameOf("K7/8/8/Pp5k", "r", 0, "olympiad");
    play(&game, shuffle);
    play(&game, shuffle);
    // The same steps with a capture between: they count from it.
    Game reset = gameOf("K7/8/8/Pp5k", "r", 0, "olympiad");
    play(&reset, shuffle);
    play(&reset, {"a4b4"});  // red takes; black answers by the shuffle
    EXPECT_EQ(reset.quiet.count, 0);
    play(&reset, {"h4h3", "a1a2", "h3h4", "a2a1"});
    EXPECT_EQ(gameEnd(&reset), endNone) << "twice since the capture";
    play(&reset, {"h4h3", "a1a2", "h3h4", "a2a1"});
    EXPECT_EQ(gameEnd(&reset), endRepetition);
    EXPECT_EQ(gameEnd(&game), endRepetition);
}

struct QuietCase {
    const char *rules;
    int quietBefore;  // the count before one more step
    EndReason expected;
};

const QuietCase quietCases[] = {
    {"taiwan", 48, endNone},
    {"taiwan", 49, endQuietPlies},
    {"taiwan+chain+rush", 49, endQuietPlies},
    {"olympiad", 49, endNone},
    {"olympiad", 178, endNone},
    {"olympiad", 179, endQuietPlies},
    {"olympiad+rush", 179, endQuietPlies},
};

TEST(HouseRules, TheQuietPlyLimitIsTheBasesOwn) {
    for (const QuietCase &c : quietCases) {
        Game game = gameOf("K7/8/8/7k", "r", c.quietBefore, c.rules);
        play(&game, {"a1a2"});
        EXPECT_EQ(gameEnd(&game), c.expected) << c.rules << " " << c.quietBefore;
        EXPECT_EQ(game.quietMoves, c.quietBefore + 1);
    }
    // A position may not count past its limit.
    Visible view;
    std::string why;
    EXPECT_FALSE(parsePosition({"K7/8/8/7k", "r", "51", "-"}, &view, &why));
    EXPECT_NE(why.find("0 to 50"), std::string::npos) << why;
}

TEST(HouseRules, EndingsAreWordedByTheRuleSet) {
    RuleSet olympiad = rulesOf("olympiad");
    EXPECT_STREQ(terminationText(endedQuietPlies), "fifty moves");
    EXPECT_STREQ(terminationText(endedQuietPlies, olympiad), "180 quiet plies");
    EXPECT_STREQ(terminationText(endedRepetition, olympiad), "repetition");
    Termination how;
    EXPECT_TRUE(parseTermination("fifty moves", &how));
    EXPECT_EQ(how, endedQuietPlies);
    EXPECT_TRUE(parseTermination("180 quiet plies", &how, olympiad));
    EXPECT_EQ(how, endedQuietPlies);
    EXPECT_TRUE(parseTermination("repetition", &how, olympiad));
    EXPECT_EQ(how, endedRepetition);
    EXPECT_FALSE(parseTermination("repetition", &how)) << "no repetition under taiwan";
    EXPECT_FALSE(parseTermination("180 quiet plies", &how));
    EXPECT_TRUE(isDraw(endedRepetition));
    EXPECT_EQ(resultText(endedRepetition, 1), "1/2-1/2");
}

struct TextCase {
    const char *text;
    const char *canonical;  // nullptr: refused
};

const TextCase textCases[] = {
    {"taiwan", "taiwan"},
    {"olympiad", "olympiad"},
    {"rush+olympiad+chain", "olympiad+chain+rush"},
    {"chain+taiwan", "taiwan+chain"},
    {"olympiad+rush", "olympiad+rush"},
    {"", nullptr},
    {"chain", nullptr},             // no base
    {"taiwan+olympiad", nullptr},   // two bases
    {"taiwan+chain+chain", nullptr},
    {"taiwan+", nullptr},
    {"Taiwan", nullptr},
    {"taiwan+chains", nullptr},
};

TEST(RuleSetText, ReadsAnyOrderAndWritesTheCanonicalOne) {
    for (const TextCase &c : textCases) {
        RuleSet rules;
        std::string why;
        bool read = parseRuleSet(c.text, &rules, &why);
        EXPECT_EQ(read, c.canonical != nullptr) << c.text;
        if (read)
            EXPECT_EQ(ruleSetText(rules), c.canonical);
        else
            EXPECT_NE(why.find("taiwan, olympiad; options chain, rush"), std::string::npos)
                << c.text << ": " << why;
    }
    EXPECT_EQ(ruleSetText(RuleSet()), "taiwan");
}

}  // namespace
