// Game records: whole games written and read back, and every kind of bad
// record refused with its line and what is wrong.
#include "record/record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "rules/notation.h"
#include "rules/visible.h"
#include "support/random_games.h"

namespace {

// A text the reader refuses, on line, saying what is wrong in words that
// hold says.
void expectRefused(const std::string &text, int line, const std::string &says) {
    Record read;
    RecordError error;
    EXPECT_FALSE(readRecord(text, &read, &error)) << text;
    EXPECT_EQ(error.line, line) << error.what;
    EXPECT_NE(error.what.find(says), std::string::npos) << error.what;
}

const int anyKind = -1;

// A random game of seed, played until it ends or until plies moves,
// with a move of kind prefer whenever there is one; from deal when given,
// else from seed's.
Record randomGame(unsigned seed, int plies = 100000, int prefer = anyKind,
                  const RuleSet &rules = RuleSet(), const int *deal = nullptr) {
    Record record;
    record.rules = rules;
    if (deal)
        std::copy(deal, deal + boardCells, record.deal);
    else
        dealOf(seed, record.deal);
    record.date = "2026.12.12";
    record.red = "banqi-engine level 3";
    record.black = "Player";
    Game game;
    newGame(&game, record.deal, rules);
    std::mt19937 random(seed);
    Move moves[maxMoves];
    while ((int)record.moves.size() < plies && gameEnd(&game) == endNone) {
        int count = legalMoves(&game, moves);
        Move move = randomMove(game, random);
        bool flipsLeft = false;
        for (int i = 0; i < count; i++)
            if (moves[i].kind == prefer) {
                move = moves[i];
                flipsLeft |= prefer == moveFlip;
            }
        // Once every piece is up, a move that leaves the other side none.
        for (int i = 0; prefer == moveFlip && !flipsLeft && i < count; i++) {
            Game after = game;
            applyMove(&after, moves[i]);
            if (gameEnd(&after) == endNoMoves) {
                move = moves[i];
                break;
            }
        }
        applyMove(&game, move);
        record.moves.push_back(move);
    }
    return record;
}

// The first random game that ends as wanted. Flipping every piece first
// fills the board, where a side has no move but a capture, and a move
// that leaves the other side none is taken.
Record gameEndingBy(EndReason wanted, const RuleSet &rules = RuleSet()) {
    for (unsigned seed = 1;; seed++) {
        Record record =
            randomGame(seed, 100000, wanted == endNoMoves ? moveFlip : anyKind, rules);
        Game end = replayRecord(record, record.moves.size());
        if (gameEnd(&end) == wanted) 
            return record;
    }
}

void expectSameGame(const Record &read, const Record &written) {
    ASSERT_EQ(read.moves.size(), written.moves.size());
    EXPECT_EQ(read.rules, written.rules);
    for (size_t i = 0; i < read.moves.size(); i++) {
        EXPECT_EQ(read.moves[i].kind, written.moves[i].kind) << "move " << i;
        EXPECT_TRUE(sameMove(read.moves[i], written.moves[i])) << "move " << i;
    }
    // The same kinds where they were dealt: ids of one kind are alike.
    Visible a = visibleFrom(replayRecord(read, read.moves.size()));
    Visible b = visibleFrom(replayRecord(written, written.moves.size()));
    for (int cell = 0; cell < boardCells; cell++) {
        EXPECT_EQ(getRank(read.deal[cell]), getRank(written.deal[cell]));
        EXPECT_EQ(getColor(read.deal[cell]), getColor(written.deal[cell]));
        EXPECT_EQ(a.cell[cell], b.cell[cell]);
    }
    EXPECT_EQ(read.termination, written.termination);
    EXPECT_EQ(read.takeBacks, written.takeBacks);
    EXPECT_EQ(read.red, written.red);
    EXPECT_EQ(read.black, written.black);
    EXPECT_EQ(read.date, written.date);
    EXPECT_EQ(recordText(read), recordText(written));
}

TEST(Record, EveryWayAGameEndsReadsBackTheSame) {
    struct Case {
        const char *name;
        Record record;
        Termination termination;
        const char *result;
    };
    Record noPieces = gameEndingBy(endNoPieces);
    Record noMoves = gameEndingBy(endNoMoves);
    Record fifty = gameEndingBy(endFiftyMoves);
    Record short1 = randomGame(7, 31), short2 = randomGame(8, 40), short3 = randomGame(9, 0);
    Case cases[] = {
        {"no pieces", noPieces, endedNoPieces, nullptr},
        {"no moves", noMoves, endedNoMoves, nullptr},
        {"fifty moves", fifty, endedFiftyMoves, "1/2-1/2"},
        {"gave up", short1, endedGaveUp, nullptr},
        {"agreed draw", short2, endedAgreedDraw, "1/2-1/2"},
        {"unfinished, before any move", short3, unfinished, "*"},
        {"unfinished", short1, unfinished, "*"},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.record.termination = c.termination;
        c.record.takeBacks = 3;
        c.record.otherTags = {{"Site", "終端機 \"tty1\""}};
        std::string text = recordText(c.record);
        if (c.result)
            EXPECT_EQ(recordResult(c.record), c.result);
        else  // the side to move lost
            EXPECT_EQ(recordResult(c.record),
                      replayRecord(c.record, c.record.moves.size()).turn == 1 ? "0-1" : "1-0");
        Record read;
        RecordError error;
        ASSERT_TRUE(readRecord(text, &read, &error)) << error.line << ": " << error.what << "\n"
                                                     << text;
        expectSameGame(read, c.record);
    }
}

TEST(Record, TheTextLooksLikePgn) {
    Record record = randomGame(3, 5);
    std::string text = recordText(record);
    EXPECT_EQ(text.compare(0, 22, "[Event \"banqi-play\"]\n["), 0) << text;
    size_t moves = text.find("\n\n1. ");
    ASSERT_NE(moves, std::string::npos) << text;
    // The first move is a flip and names the piece it showed.
    EXPECT_EQ(text[moves + 7], '(') << text;
    EXPECT_NE(text.find(" 2. "), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 3), " *\n") << text;
}

TEST(Record, ToleratesSpacingLineEndsNumbersAndComments) {
    Record record = randomGame(4, 6);
    std::string text = recordText(record);
    std::string loose;
    for (char c : text)
        loose += c == '\n' ? std::string("  \r\n") : std::string(1, c);
    size_t moves = loose.find("1. ");
    loose.insert(moves, "{a comment\r\n over lines} ");
    // Move numbers glued to their moves, or left out.
    size_t two = loose.find(" 2. ");
    loose.replace(two, 4, "\t2.");
    size_t three = loose.find(" 3. ");
    loose.replace(three, 4, "\r\n\r\n ");
    Record read;
    RecordError error;
    ASSERT_TRUE(readRecord("\xEF\xBB\xBF" + loose, &read, &error)) << error.line << ": "
                                                                  << error.what << "\n"
                                                                  << loose;
    expectSameGame(read, record);
}

// A review's record (banqi-play --annotate): PGN's marks glued to the
// moves, flips and results of chains alike, and a comment after each.
TEST(Record, ReadsPgnMarksAndNotesAfterMoves) {
    Record record = randomGame(5, 40);
    const char *const marks[] = {"!", "?", "!!", "??", "!?", "?!", ""};
    std::vector<std::string> notes;
    for (size_t i = 0; i < record.moves.size(); i++)
        notes.push_back(std::string(marks[i % 7]) + " {best a1 +3; played -80}");
    std::string text = recordText(record, notes);
    ASSERT_NE(text.find("??"), std::string::npos) << text;
    Record read;
    RecordError error;
    ASSERT_TRUE(readRecord(text, &read, &error)) << error.line << ": " << error.what << "\n"
                                                 << text;
    expectSameGame(read, record);
}

// One change to a good record, and the line and words of its refusal.
TEST(Record, RefusesEachBadRecordWithItsLineAndReason) {
    Record record = randomGame(5, 8);
    const std::string good = recordText(record);
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string text = good;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    size_t moves = good.find("\n\n1. ") + 2;
    std::string firstFlip = good.substr(moves + 3, 5);  // "d2(p)"
    char shown = firstFlip[3];
    std::string wrongFlip = firstFlip.substr(0, 3) + (shown == 'k' ? 'p' : 'k') + ")";
    std::string deal = good.substr(good.find("[Deal \"") + 7, 32);
    std::string threeGenerals = deal;
    threeGenerals[deal.find_first_not_of("Kk")] = deal[deal.find_first_of("Kk")];
    struct Case {
        const char *name;
        std::string text;
        int line;
        const char *says;
    } cases[] = {
        {"cut short", good.substr(0, good.size() - 3), 11, "cut short"},
        {"cut in the tags", good.substr(0, 60), 3, "tag"},
        {"not UTF-8", replaced("banqi-play", "banqi\xFF"), 1, "not UTF-8"},
        {"an unreadable move", replaced(" 2. ", " 2. z9 "), 11, "no move"},
        {"a NUL byte", replaced(" 2. ", std::string(" 2. \0 ", 6)), 11, "no move"},
        {"an illegal move", replaced(" 2. ", " 2. a1h4 "), 11, "not legal"},
        {"a move before the first flip", replaced("1. " + firstFlip, "1. a1a2"), 11, "not legal"},
        {"a deal of 31 pieces", replaced(deal, deal.substr(1)), 6, "not 32 pieces"},
        {"a deal with three generals", replaced(deal, threeGenerals), 6, "not the 32 pieces"},
        {"a flip against the deal", replaced(firstFlip, wrongFlip), 11, "disagrees with the deal"},
        {"a result against the moves", replaced("[Result \"*\"]", "[Result \"1-0\"]"), 11,
         "Result"},
        {"a result with no termination", replaced("*\n", "1-0\n"), 11, "Result tag"},
        {"a line of a megabyte", replaced("[Date", "[Date" + std::string(1 << 20, ' ')), 2,
         "longer than"},
        {"unknown rules", replaced("[Rules \"taiwan\"]", "[Rules \"sixty quiet\"]"), 5,
         "unknown rules"},
        {"text after the result", good + "1. a1\n", 12, "after the result"},
        // A control character could act on the terminal an error shows on.
        {"an escape in a tag", replaced("\"Player\"", "\"\x1b]0;owned\x07\""), 4,
         "the tag Black holds a control character"},
        {"a C1 control in a tag", replaced("level 3", "level 3\xC2\x9B"), 3, "control character"},
        {"a record past the size limit",
         replaced(" *\n", std::string(maxRecordBytes, ' ') + "*\n"), 11, "longer than 1048576"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Record read;
        read.takeBacks = 42;
        RecordError error;
        EXPECT_FALSE(readRecord(c.text, &read, &error));
        EXPECT_EQ(error.line, c.line) << error.what;
        EXPECT_NE(error.what.find(c.says), std::string::npos) << error.what;
        EXPECT_EQ(read.takeBacks, 42);  // nothing read into it
    }
}

}  // namespace

namespace {

// A record's text claiming result (its tag and the word after the moves)
// and termination.
std::string claiming(const Record &record, const std::string &result,
                     const std::string &termination) {
    std::string text = recordText(record);
    auto setTag = [&](const std::string &name, const std::string &value) {
        size_t at = text.find("[" + name + " \"") + name.size() + 3;
        text.replace(at, text.find('"', at) - at, value);
    };
    setTag("Result", result);
    setTag("Termination", termination);
    size_t last = text.find_last_of(" \n", text.size() - 2) + 1;
    return text.replace(last, text.size() - 1 - last, result);
}

// Endings the moves cannot have had, each refused on its line: that of
// the Termination tag (8) that claims it, else of the result that
// disagrees with it (11, after the moves).
TEST(Record, RefusesAnEndingThatCannotBe) {
    Record none = randomGame(5, 0), some = randomGame(5, 8);
    Game after = replayRecord(some, some.moves.size());
    std::string moverWins = after.turn == 1 ? "1-0" : "0-1";
    std::string moverLoses = after.turn == 1 ? "0-1" : "1-0";
    Record noPieces = gameEndingBy(endNoPieces);
    std::string won = recordResult(noPieces);
    struct Case {
        const char *name;
        std::string text;
        int line;
        const char *says;
    } cases[] = {
        {"given up before any move", claiming(none, "*", "gave up"), 8,
         "no game ends by gave up before its first flip"},
        {"given up before any move, a side winning", claiming(none, "1-0", "gave up"), 8,
         "before its first flip"},
        {"drawn by agreement before any move", claiming(none, "1/2-1/2", "agreed draw"), 8,
         "no game ends by agreed draw before its first flip"},
        {"given up, going on", claiming(some, "*", "gave up"), 11,
         "the result * disagrees with how the game ended (gave up)"},
        {"given up, the side that gave up winning", claiming(some, moverWins, "gave up"), 11,
         "disagrees"},
        {"drawn by agreement, a side winning", claiming(some, "1-0", "agreed draw"), 11,
         "disagrees"},
        {"going on, a side winning", claiming(some, "0-1", "unfinished"), 11, "disagrees"},
        {"no pieces that the moves do not take", claiming(some, moverLoses, "no pieces"), 8,
         "the moves do not end the game by no pieces"},
        {"given up when the moves took the last piece", claiming(noPieces, won, "gave up"), 8,
         "the moves end the game by no pieces, not by gave up"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.text, c.line, c.says);
    }
    // The same game given up as a side to move can: read.
    Record read;
    RecordError error;
    EXPECT_TRUE(readRecord(claiming(some, moverLoses, "gave up"), &read, &error)) << error.what;
}

TEST(Record, RefusesAMoveAfterTheGamesEnd) {
    std::string text = recordText(gameEndingBy(endFiftyMoves));
    size_t result = text.rfind(" 1/2-1/2");
    ASSERT_NE(result, std::string::npos) << text;
    text.insert(result, " a1a2");
    Record read;
    RecordError error;
    EXPECT_FALSE(readRecord(text, &read, &error));
    EXPECT_NE(error.what.find("after the game's end"), std::string::npos) << error.what;
}

}  // namespace

namespace {

const RuleSet olympiad{baseOlympiad, 0};
const RuleSet chains{baseTaiwan, optionChain};

// A random game of rules in which the first chain of captures is played,
// and a few moves after it.
Record gameWithAChain(const RuleSet &rules) {
    for (unsigned seed = 1;; seed++) {
        Record record;
        record.rules = rules;
        dealOf(seed, record.deal);
        Game game;
        newGame(&game, record.deal, rules);
        std::mt19937 random(seed);
        Move moves[maxMoves];
        int after = -1;
        while (gameEnd(&game) == endNone && after != 0) {
            int count = legalMoves(&game, moves);
            Move move = randomMove(game, random, 0.5);
            for (int i = 0; after < 0 && i < count; i++)
                if (moves[i].hops > 0) {
                    move = moves[i];
                    after = 4;
                }
            if (after > 0 && move.hops == 0)
                after--;
            applyMove(&game, move);
            record.moves.push_back(move);
        }
        if (after >= 0)
            return record;
    }
}

// The Rules tag as records hold it, each read as the rule set it names
// and written back canonically.
TEST(RecordRules, TheRulesTagReadsAsItsRuleSet) {
    const std::string good = recordText(randomGame(5, 8));
    const std::string tag = "[Rules \"taiwan\"]\n";
    ASSERT_NE(good.find(tag), std::string::npos) << good;
    auto withTag = [&](const std::string &line) {
        std::string text = good;
        return text.replace(text.find(tag), tag.size(), line);
    };
    struct Case {
        const char *name;
        std::string text;
        RuleSet rules;
        const char *written;
    } cases[] = {
        {"no Rules tag", withTag(""), RuleSet(), "taiwan"},
        {"the value of the records before rule sets",
         withTag("[Rules \"banqi-play: fifty quiet moves draw\"]\n"), RuleSet(), "taiwan"},
        {"taiwan", good, RuleSet(), "taiwan"},
        {"a base and options in any order", withTag("[Rules \"rush+olympiad+chain\"]\n"),
         RuleSet{baseOlympiad, optionChain | optionRush}, "olympiad+chain+rush"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Record read;
        RecordError error;
        ASSERT_TRUE(readRecord(c.text, &read, &error)) << error.line << ": " << error.what;
        EXPECT_EQ(read.rules, c.rules);
        std::string text = recordText(read);
        EXPECT_NE(text.find("[Rules \"" + std::string(c.written) + "\"]"), std::string::npos)
            << text;
    }
}

// A record's rules judge its moves and its end: what one rule set
// allows, another refuses, on the line that shows it.
TEST(RecordRules, EachRecordIsJudgedByItsOwnRules) {
    Record chain = gameWithAChain(chains);
    std::string text = recordText(chain);
    auto asRules = [&](const std::string &rules) {
        std::string changed = text;
        size_t at = changed.find("\"taiwan+chain\"");
        EXPECT_NE(at, std::string::npos) << changed;
        return changed.replace(at, 14, "\"" + rules + "\"");
    };
    Record olympiadDraw = gameEndingBy(endQuietPlies, olympiad);
    std::string drawText = recordText(olympiadDraw);
    auto termination = [&](const std::string &from, const std::string &to) {
        std::string changed = drawText;
        size_t at = changed.find("[Termination \"" + from + "\"]");
        EXPECT_NE(at, std::string::npos) << changed;
        return changed.replace(at + 14, from.size(), to);
    };
    std::string repeated = recordText(gameEndingBy(endRepetition, olympiad));
    repeated.insert(repeated.rfind(" 1/2-1/2"), " a1a2");
    struct Case {
        const char *name;
        std::string text;
        int line;
        const char *says;
    } cases[] = {
        {"a move after a repetition", repeated, 0, "after the game's end"},
        {"a rule set it does not know", asRules("taiwan+fly"), 5,
         "bases taiwan, olympiad; options chain, rush"},
        {"two bases", asRules("taiwan+olympiad"), 5, "one base"},
        {"a chain where the rules have none", asRules("taiwan"), 0, "is not legal there"},
        {"taiwan's quiet limit in an olympiad game", termination("180 quiet plies", "fifty moves"),
         8, "unknown termination \"fifty moves\" under olympiad"},
        {"olympiad's quiet limit in a taiwan game",
         std::string(drawText).replace(drawText.find("olympiad"), 8, "taiwan"), 8,
         "unknown termination \"180 quiet plies\" under taiwan"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Record read;
        RecordError error;
        EXPECT_FALSE(readRecord(c.text, &read, &error)) << c.text;
        if (c.line)
            EXPECT_EQ(error.line, c.line) << error.what;
        else  // a move's line, after the tags
            EXPECT_GT(error.line, 10) << error.what;
        EXPECT_NE(error.what.find(c.says), std::string::npos) << error.what;
    }
}

// Games of each rule set, with the endings only some have, written and
// read back the same: a chain as its path, repetition and the quiet
// limit in words of their rule set.
TEST(RecordRules, GamesOfEachRuleSetReadBackTheSame) {
    struct Case {
        const char *name;
        Record record;
        const char *rules;
        const char *termination;
    } cases[] = {
        {"a chain", gameWithAChain(chains), "taiwan+chain", nullptr},
        {"a chain and rushes", gameWithAChain(RuleSet{baseOlympiad, optionChain | optionRush}),
         "olympiad+chain+rush", nullptr},
        {"rushes", randomGame(11, 120, anyKind, RuleSet{baseTaiwan, optionRush}), "taiwan+rush",
         nullptr},
        {"taiwan's quiet limit", gameEndingBy(endQuietPlies), "taiwan", "fifty moves"},
        {"olympiad's quiet limit", gameEndingBy(endQuietPlies, olympiad), "olympiad",
         "180 quiet plies"},
        {"a repetition", gameEndingBy(endRepetition, olympiad), "olympiad", "repetition"},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.record.termination = recordTermination(c.record);
        std::string text = recordText(c.record);
        EXPECT_NE(text.find("[Rules \"" + std::string(c.rules) + "\"]"), std::string::npos)
            << text;
        if (c.termination) {
            EXPECT_NE(text.find("[Termination \"" + std::string(c.termination) + "\"]"),
                      std::string::npos)
                << text;
            EXPECT_EQ(recordResult(c.record), "1/2-1/2");
        }
        for (const Move &move : c.record.moves) {
            if (move.hops > 0) {  // the chain's path: every cell it lands on
                EXPECT_NE(text.find(moveText(move)), std::string::npos) << text;
            }
        }
        Record read;
        RecordError error;
        ASSERT_TRUE(readRecord(text, &read, &error)) << error.line << ": " << error.what << "\n"
                                                     << text;
        expectSameGame(read, c.record);
    }
}

}  // namespace

namespace {

// The cells a record's moves flip.
std::bitset<boardCells> flippedCells(const Record &record) {
    std::bitset<boardCells> flipped;
    for (const Move &move : record.moves)
        if (move.kind == moveFlip)
            flipped.set(move.from);
    return flipped;
}

std::string tagValue(const std::string &text, const std::string &name) {
    size_t at = text.find("[" + name + " \"");
    if (at == std::string::npos)
        return "";
    at += name.size() + 3;
    return text.substr(at, text.find("\"]\n", at) - at);
}

std::string withTag(std::string text, const std::string &name, const std::string &value) {
    size_t at = text.find("[" + name + " \"") + name.size() + 3;
    return text.replace(at, text.find("\"]\n", at) - at, value);
}

// A game between two machines that has not ended: the cells it never
// flipped unknown.
Record networkGame(unsigned seed, int plies) {
    Record record = randomGame(seed, plies);
    record.unknown = ~flippedCells(record);
    return record;
}

// A record whose deal says "?" where no move flipped reads and writes back
// byte for byte, and one of the years before "?" does too.
TEST(RecordNetwork, PartlyUnknownAndWholeDealsWriteBackByteForByte) {
    const std::string old =
        "[Event \"banqi-play\"]\n[Date \"2026.12.12\"]\n[Red \"Player\"]\n"
        "[Black \"banqi-engine level 3\"]\n[Rules \"taiwan\"]\n"
        "[Deal \"PKcgmmrnrncpgkppppGGMMRRNNCCPPPP\"]\n"
        "[Result \"*\"]\n[Termination \"unfinished\"]\n[TakeBacks \"0\"]\n\n"
        "1. d2(p) b1(K) 2. c1(c) a1(P) *\n";
    struct Case {
        const char *name;
        std::string text;
        const char *deal;  // the Deal tag read, or nullptr
    } cases[] = {
        {"a record of the years before \"?\"", old, "PKcgmmrnrncpgkppppGGMMRRNNCCPPPP"},
        {"a deal with \"?\" where no move flipped",
         withTag(old, "Deal", "PKc????????p????????????????????"), "PKc????????p????????????????????"},
        {"a game before its first flip", withTag(recordText(networkGame(3, 0)), "Deal", std::string(32, '?')),
         nullptr},
        {"a longer game", recordText(networkGame(4, 60)), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Record read;
        RecordError error;
        ASSERT_TRUE(readRecord(c.text, &read, &error)) << error.line << ": " << error.what << "\n"
                                                       << c.text;
        EXPECT_EQ(recordText(read), c.text);
        if (c.deal) {
            EXPECT_EQ(tagValue(c.text, "Deal"), c.deal);
        }
        std::string deal = tagValue(c.text, "Deal");
        for (int cell = 0; cell < boardCells; cell++)
            EXPECT_EQ(read.unknown[cell], deal[cell] == '?') << cell;
    }
}

// Flips of unknown cells: each names its piece, which the cell is then
// known to hold, so long as the unknown cells have one of that kind.
TEST(RecordNetwork, AFlipOfAnUnknownCellMakesItKnown) {
    Record game = randomGame(6, 40);
    std::string text = withTag(recordText(game), "Deal", std::string(32, '?'));
    Record read;
    RecordError error;
    ASSERT_TRUE(readRecord(text, &read, &error)) << error.line << ": " << error.what << "\n"
                                                 << text;
    EXPECT_EQ(read.unknown, ~flippedCells(game));
    Visible a = visibleFrom(replayRecord(read, read.moves.size()));
    Visible b = visibleFrom(replayRecord(game, game.moves.size()));
    for (int cell = 0; cell < boardCells; cell++)
        EXPECT_EQ(a.cell[cell], b.cell[cell]) << cell;
    // The set stays whole: the unknown cells hold what the known ones lack.
    std::vector<int> ids(read.deal, read.deal + boardCells);
    std::sort(ids.begin(), ids.end());
    for (int id = 0; id < pieceCount; id++)
        EXPECT_EQ(ids[id], id);

    // The first flip's cell and one other unknown: a flip there can show
    // either's piece, not a third kind.
    std::string known = tagValue(recordText(game), "Deal");
    int first = game.moves[0].from, other = first == 0 ? 1 : 0;
    std::string shown = std::string(1, known[first]);
    std::string third = "k";
    for (const char *kind : {"k", "K", "p"})
        if (*kind != known[first] && *kind != known[other]) {
            third = kind;
            break;
        }
    std::string twoUnknown = known;
    twoUnknown[first] = twoUnknown[other] = '?';
    std::string flip = cellText(first) + "(" + shown + ")";
    std::string good = withTag(recordText(game), "Deal", twoUnknown);
    std::string bad = good;
    bad.replace(bad.find(flip), flip.size(), cellText(first) + "(" + third + ")");
    ASSERT_TRUE(readRecord(good, &read, &error)) << error.what;
    EXPECT_FALSE(read.unknown[first]);
    EXPECT_EQ(read.unknown[other], !flippedCells(game)[other]);
    EXPECT_FALSE(readRecord(bad, &read, &error));
    EXPECT_EQ(error.line, 11);
    EXPECT_NE(error.what.find("shows a piece the deal's unknown cells have no more of"),
              std::string::npos)
        << error.what;
}

// The endings of games between two machines, written and read back: a
// loss on time or by leaving is the side to move's; a fault's is the
// side that faulted, whoever is to move.
TEST(RecordNetwork, EndingsOfGamesBetweenTwoMachines) {
    Record some = randomGame(5, 8), none = randomGame(5, 0);
    int mover = replayRecord(some, some.moves.size()).turn;
    std::string moverLoses = mover == 1 ? "0-1" : "1-0", moverWins = mover == 1 ? "1-0" : "0-1";
    struct Case {
        const char *name;
        const Record &game;
        Termination how;
        int faultSide;
        const char *role;  // the fault's side before any colour
        const char *words, *result;
    } cases[] = {
        {"time forfeit", some, endedTimeForfeit, noSide, "", "time forfeit", moverLoses.c_str()},
        {"left", some, endedLeft, noSide, "", "left", moverLoses.c_str()},
        {"a fault of the side to move", some, endedFault, mover, "", "fault", moverLoses.c_str()},
        {"a fault of the side that just moved", some, endedFault, 1 - mover, "", "fault",
         moverWins.c_str()},
        {"a fault while the machines deal", none, endedFault, noSide, "Joiner", "fault", "*"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Record record = c.game;
        record.termination = c.how;
        record.faultSide = c.faultSide;
        record.faultRole = c.role;
        if (c.how == endedFault) {
            record.fault = "the opening of entry 12 does not match its commitment";
            record.faultMessage = std::string("7 open 12 \"x\\y\"\r\n\0\xFF", 19);
        }
        EXPECT_EQ(winnerOf(c.how, replayRecord(record, record.moves.size()).turn, c.faultSide),
                  std::string(c.result) == "1-0" ? 1 : std::string(c.result) == "0-1" ? 0 : noSide);
        std::string text = recordText(record);
        EXPECT_EQ(tagValue(text, "Termination"), c.words);
        EXPECT_EQ(tagValue(text, "Result"), c.result);
        Record read;
        RecordError error;
        ASSERT_TRUE(readRecord(text, &read, &error)) << error.line << ": " << error.what << "\n"
                                                     << text;
        EXPECT_EQ(read.termination, c.how);
        EXPECT_EQ(read.faultSide, c.faultSide);
        EXPECT_EQ(read.faultRole, c.role);
        EXPECT_EQ(read.fault, record.fault);
        EXPECT_EQ(read.faultMessage, record.faultMessage);
        EXPECT_EQ(recordText(read), text);
    }
}

// A peer's message of any bytes is kept whole up to the protocol's
// longest line, each byte as \xHH at worst; a longer one is cut there.
TEST(RecordNetwork, KeepsTheLongestFaultyMessage) {
    Record record = randomGame(5, 8);
    record.termination = endedFault;
    record.faultSide = 1;
    record.fault = "a line longer than 4096 bytes";
    for (size_t size : {maxFaultMessageBytes, maxFaultMessageBytes + 1}) {
        record.faultMessage = std::string(size, '\x1b');
        Record read;
        RecordError error;
        ASSERT_TRUE(readRecord(recordText(record), &read, &error)) << error.line << ": " << error.what;
        EXPECT_EQ(read.faultMessage, std::string(maxFaultMessageBytes, '\x1b'));
    }
}

TEST(RecordNetwork, RefusesAnEndingTheTagsDoNotBearOut) {
    Record some = randomGame(5, 8), none = randomGame(5, 0);
    int mover = replayRecord(some, some.moves.size()).turn;
    std::string moverLoses = mover == 1 ? "0-1" : "1-0", moverWins = mover == 1 ? "1-0" : "0-1";
    Record fault = some;
    fault.termination = endedFault;
    fault.faultSide = mover;
    fault.fault = "an illegal move";
    std::string faultText = recordText(fault);
    std::string faultLine = "[Fault \"" + tagValue(faultText, "Fault") + "\"]\n";
    struct Case {
        const char *name;
        std::string text;
        int line;
        const char *says;
    } cases[] = {
        {"out of time before any move", claiming(none, "*", "time forfeit"), 8,
         "no game ends by time forfeit before its first flip"},
        {"left, the side to move winning", claiming(some, moverWins, "left"), 11, "disagrees"},
        {"a fault that names no side", claiming(some, moverLoses, "fault"), 8,
         "no Fault tag says whose"},
        {"a Fault tag in a game given up",
         withTag(faultText, "Termination", "gave up"), 10, "did not end by a fault"},
        {"a fault's side winning", claiming(fault, moverWins, "fault"), 12, "disagrees"},
        {"a Fault tag without its side", withTag(faultText, "Fault", "an illegal move"), 10,
         "does not begin with the side that faulted"},
        {"a fault after the first flip by its role", withTag(faultText, "Fault", "Host: an illegal move"), 10,
         "names Host or Joiner, not its colour"},
        {"a FaultMessage with a stray backslash",
         std::string(faultText).insert(faultText.find(faultLine) + faultLine.size(),
                                       "[FaultMessage \"a \\\\q\"]\n"),
         11, "FaultMessage holds a backslash"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.text, c.line, c.says);
    }
}

// Two sides' secrets, and the deal they make: cell i holds
// join.entry[host.entry[i]].
struct TwoSides {
    DealSecrets host = drawSecrets(), join = drawSecrets();
    int deal[boardCells];
    TwoSides() {
        for (int cell = 0; cell < boardCells; cell++)
            deal[cell] = join.entry[host.entry[cell]];
    }
};

// A game of flips only between two machines, with its commitments and,
// when revealed, its openings: its unflipped cells unknown.
Record withEvidence(const TwoSides &sides, bool revealed) {
    Record record = randomGame(7, 8, moveFlip, RuleSet(), sides.deal);
    record.unknown = ~flippedCells(record);
    record.hostCommitments = commitTo(DealSide::host, sides.host);
    record.joinCommitments = commitTo(DealSide::join, sides.join);
    if (revealed) {
        record.hostOpenings = sides.host;
        record.joinOpenings = sides.join;
    }
    return record;
}

TEST(RecordNetwork, EvidenceThatHoldsFillsTheDeal) {
    TwoSides sides;
    // Before the reveal: the commitments kept, the deal as unknown as it was.
    Record open = withEvidence(sides, false);
    std::string text = recordText(open);
    EXPECT_EQ(tagValue(text, "HostCommitments"), commitmentsText(*open.hostCommitments));
    Record read;
    RecordError error;
    ASSERT_TRUE(readRecord(text, &read, &error)) << error.line << ": " << error.what;
    EXPECT_EQ(read.unknown, open.unknown);
    EXPECT_EQ(recordText(read), text);

    // Revealed: the openings complete the deal, which is written whole.
    Record revealed = withEvidence(sides, true);
    text = recordText(revealed);
    EXPECT_NE(tagValue(text, "Deal").find('?'), std::string::npos);
    EXPECT_EQ(tagValue(text, "JoinOpenings"), openingsText(sides.join));
    ASSERT_TRUE(readRecord(text, &read, &error)) << error.line << ": " << error.what;
    EXPECT_TRUE(read.unknown.none());
    for (int cell = 0; cell < boardCells; cell++) {
        EXPECT_EQ(getColor(read.deal[cell]), getColor(sides.deal[cell])) << cell;
        EXPECT_EQ(getRank(read.deal[cell]), getRank(sides.deal[cell])) << cell;
    }
    std::string whole = recordText(read);
    EXPECT_EQ(tagValue(whole, "Deal").find('?'), std::string::npos);
    Record again;
    ASSERT_TRUE(readRecord(whole, &again, &error)) << error.line << ": " << error.what;
    EXPECT_EQ(recordText(again), whole);
}

// Each way evidence may be tampered with, refused with the check that
// fails; a game ended by a fault keeps failing evidence as its proof.
TEST(RecordNetwork, RefusesTamperedEvidenceSayingWhy) {
    TwoSides sides;
    const Record good = withEvidence(sides, true);
    // Two cells of different kinds: the first flip's and an unflipped one.
    int flipped = good.moves[0].from, unflipped = 0;
    while (!good.unknown[unflipped] || getRank(good.deal[unflipped]) == getRank(good.deal[flipped]) ||
           getColor(good.deal[unflipped]) != getColor(good.deal[flipped]))
        unflipped++;
    struct Case {
        const char *name;
        Record record;
    } cases[] = {
        {"a host opening of another value", good},
        {"a join opening with another salt", good},
        {"a commitment changed", good},
        {"a coin opened falsely", good},
        {"a flip the openings deny", good},
        {"a deal the openings deny where no move flipped", good},
    };
    std::swap(cases[0].record.hostOpenings->entry[3], cases[0].record.hostOpenings->entry[4]);
    auto changeDigit = [](std::string &hex, size_t at) { hex[at] = hex[at] == '0' ? '1' : '0'; };
    changeDigit(cases[1].record.joinOpenings->salt[5], 0);
    changeDigit(cases[2].record.joinCommitments->entry[9], 10);
    changeDigit(cases[3].record.hostOpenings->coin, 0);
    std::swap(cases[4].record.deal[flipped], cases[4].record.deal[unflipped]);
    std::swap(cases[5].record.deal[flipped], cases[5].record.deal[unflipped]);
    cases[5].record.moves.clear();  // no flip: both cells known, neither flipped
    cases[5].record.unknown.reset(unflipped);
    cases[5].record.unknown.reset(flipped);
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Record &r = c.record;
        int known[boardCells];
        for (int cell = 0; cell < boardCells; cell++)
            known[cell] = r.unknown[cell] ? noPiece : r.deal[cell];
        DealCheck check =
            checkDeal(*r.hostCommitments, *r.hostOpenings, *r.joinCommitments, *r.joinOpenings, known);
        ASSERT_FALSE(check.ok);
        std::string text = recordText(r);
        Record read;
        RecordError error;
        EXPECT_FALSE(readRecord(text, &read, &error)) << text;
        EXPECT_EQ(error.line, 13) << error.what;
        EXPECT_EQ(error.what, "the deal's evidence does not hold: " + check.why);

        // The same evidence, as a fault's: kept, the unknown cells left so.
        c.record.termination = endedFault;
        if (c.record.moves.empty())  // no colour yet: the fault is the joiner's
            c.record.faultRole = "Joiner";
        else
            c.record.faultSide = 0;
        c.record.fault = "the reveal does not hold: " + check.why;
        text = recordText(c.record);
        ASSERT_TRUE(readRecord(text, &read, &error)) << error.line << ": " << error.what;
        EXPECT_EQ(read.unknown, c.record.unknown);
        EXPECT_EQ(recordText(read), text);
    }

    std::string text = recordText(good);
    std::string commitments = tagValue(text, "HostCommitments");
    struct Bad {
        const char *name;
        std::string text;
        int line;
        const char *says;
    } bad[] = {
        {"commitments of 32 words",
         withTag(text, "HostCommitments", commitments.substr(0, commitments.rfind(' '))), 10,
         "HostCommitments is not 33 words of 64 hex digits"},
        {"openings that are no numbers",
         withTag(text, "JoinOpenings", "x" + tagValue(text, "JoinOpenings")), 13,
         "JoinOpenings is not 32 openings"},
        {"openings without their commitments",
         std::string(text).erase(text.find("[HostCommitments"),
                                 text.find("[JoinCommitments") - text.find("[HostCommitments")),
         12, "openings without the commitments they open"},
    };
    for (const Bad &c : bad) {
        SCOPED_TRACE(c.name);
        expectRefused(c.text, c.line, c.says);
    }
}

}  // namespace
