#include "protocol/session.h"

#include <gtest/gtest.h>

#include <sstream>

#include "rules/notation.h"
#include "text/escape.h"

namespace {

std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "info depth <d> [multipv <k>] score cp|win|loss <s> nodes <n> nps <r>
// time <ms>", then "pv" and at least one move when there is a line of
// play.
bool wellFormedInfo(const std::string &line, const Visible &view) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    if (words.size() > 4 && words[3] == "multipv")
        words.erase(words.begin() + 3, words.begin() + 5);
    if (words.size() > 5 && words[4] != "cp" && words[4] != "win" && words[4] != "loss")
        return false;
    if (words.size() > 5)
        words.erase(words.begin() + 4);
    const char *fields[] = {"depth", "score", "nodes", "nps", "time"};
    if (words.size() < 11 || words[0] != "info")
        return false;
    for (int i = 0; i < 5; i++) {
        std::string value = words[2 + 2 * i];
        if (i == 1 && value[0] == '-')
            value.erase(0, 1);
        int number;
        if (words[1 + 2 * i] != fields[i] || !parseNumber(value, 0, 999999999, &number))
            return false;
    }
    if (words.size() == 11)
        return true;
    if (words[11] != "pv" || words.size() == 12)
        return false;
    Move move;
    for (size_t i = 12; i < words.size(); i++)
        if (!parseMove(words[i], view, &move))
            return false;
    return true;
}

class SessionTest : public ::testing::Test {
protected:
    // The lines the session answers to input.
    std::vector<std::string> run(const std::string &input) {
        out.str("");
        std::istringstream in(input);
        runSession(in, session);
        return linesOf(out.str());
    }

    // Checks a search's answer: well-formed info lines, then a bestmove
    // legal in the session's position.
    void expectSearch(const std::vector<std::string> &lines) {
        ASSERT_FALSE(lines.empty());
        for (size_t i = 0; i + 1 < lines.size(); i++)
            EXPECT_TRUE(wellFormedInfo(lines[i], session.position())) << lines[i];
        const std::string &last = lines.back();
        ASSERT_EQ(last.compare(0, 9, "bestmove "), 0) << last;
        Move move;
        ASSERT_TRUE(parseMove(last.substr(9), session.position(), &move)) << last;
        Game game = standInGame(session.position());
        EXPECT_EQ(checkMove(&game, move), moveAllowed) << last;
    }

    std::ostringstream out;
    Engine engine;
    Session session{engine, out, SessionSettings{"9.8.7", 0}};
};

TEST_F(SessionTest, AScriptedGameSession) {
    EXPECT_EQ(run("banqi\n"),
              (std::vector<std::string>{"id name banqi-engine 9.8.7",
                                        "option name Level type spin default 3 min 1 max 5",
                                        "option name MultiPV type spin default 1 min 1 max 64",
                                        "option name Rules type string default taiwan",
                                        "banqiok"}));
    // Blank lines, tabs and Windows line ends are all fine.
    EXPECT_EQ(run("\n  \n\tisready \r\nsetoption name Level value 1\n"),
              std::vector<std::string>{"readyok"});

    // Before the first flip: a flip.
    std::vector<std::string> lines = run("go depth 1\n");
    expectSearch(lines);
    EXPECT_EQ(lines.back().size(), 11u) << lines.back();

    EXPECT_TRUE(run("position X1pXXXXX/XXXKXXXX/XXXC2XX/XXXXXXXX r 0 PPp\n").empty());
    expectSearch(run("go depth 2\n"));
    expectSearch(run("go movetime 30\n"));
    expectSearch(run("go movetime 30 depth 3\n"));
    expectSearch(run("go\n"));
    expectSearch(run("go nodes 2000\n"));
    expectSearch(run("go wtime 300 btime 100000 winc 10 binc 10\n"));
    expectSearch(run("go wtime 0 btime 0 movestogo 1\n"));

    // A capture that wins at once.
    run("position Kk6/8/8/8 r 3 GGMMRRNNCCPPPPPggmmrrnnccppppp\n");
    lines = run("go depth 2\n");
    expectSearch(lines);
    EXPECT_EQ(lines.back(), "bestmove a1b1");

    EXPECT_TRUE(run("newgame\n").empty());
    EXPECT_EQ(positionText(session.position()), positionText(startPosition()));

    // Nothing after quit is read.
    EXPECT_EQ(run("isready\nquit\nisready\n"), std::vector<std::string>{"readyok"});
}

TEST_F(SessionTest, AFinishedGameSaysWhyAndHasNoBestMove) {
    const struct {
        const char *position, *reason;
    } finished[] = {
        {"k7/8/8/8 r 0 KGGMMRRNNCCPPPPPggmmrrnnccppppp", "no pieces"},
        // red's soldier is boxed in by advisors it cannot take
        {"Pg6/g7/8/8 r 0 KGGMMRRNNCCPPPPkmmrrnnccppppp", "no moves"},
        {"Kk6/8/8/8 r 50 GGMMRRNNCCPPPPPggmmrrnnccppppp", "fifty quiet moves"},
    };
    for (const auto &c : finished) {
        EXPECT_TRUE(run(std::string("position ") + c.position + "\n").empty()) << c.position;
        std::string why = std::string("info string game over: ") + c.reason;
        EXPECT_EQ(run("go depth 1\n"), (std::vector<std::string>{why, "bestmove none"}));
        EXPECT_EQ(run("legal\n"), (std::vector<std::string>{why, "legal none"}));
        ASSERT_EQ(run("draw\n").size(), 1u);
    }
}

// The legal moves are the rules' own; a recorded line of play, flips
// with the piece they showed, leads to the position the rules give.
TEST_F(SessionTest, LegalMovesAndALineOfPlay) {
    EXPECT_TRUE(run("position XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX - 0 - moves d2(p) a1(K) b1(r) "
                    "a1b1 a2(C) a2a1 d1(N)\n")
                    .empty());
    // d2(p): black flips first, red answers; a1b1: the general takes the
    // chariot; a2(C): black turns up a red cannon, which red steps aside.
    EXPECT_EQ(positionText(session.position()), "CKXNXXXX/1XXpXXXX/XXXXXXXX/XXXXXXXX r 0 r");
    Game game = standInGame(session.position());
    Move moves[maxMoves];
    int count = legalMoves(&game, moves);
    std::string expected = "legal";
    for (int i = 0; i < count; i++)
        expected += " " + moveText(moves[i]);
    EXPECT_EQ(run("legal\n"), std::vector<std::string>{expected});
}

// The engine takes a draw offered by a side that is winning, and refuses
// one offered by a side that is losing.
TEST_F(SessionTest, DrawOffers) {
    run("setoption name Level value 1\n");
    run("position K7/1R4R1/8/7p r 0 GGMMRNNCCPPPPPkggmmrrnnccpppp\n");
    EXPECT_EQ(run("draw\n"), std::vector<std::string>{"draw accept"});
    run("position K7/1r4r1/8/7k r 0 GGMMRRNNCCPPPPPggmmnnccppppp\n");
    EXPECT_EQ(run("draw\n"), std::vector<std::string>{"draw decline"});
}

// go searches while the loop reads on: isready is answered during go
// infinite, which ends only at stop, with a legal bestmove after at least
// one scored info line.
TEST_F(SessionTest, GoInfiniteRunsUntilStop) {
    run("position X1pXXXXX/XXXKXXXX/XXXC2XX/XXXXXXXX r 0 PPp\n");
    out.str("");
    ASSERT_TRUE(session.command("go infinite"));
    ASSERT_TRUE(session.command("isready"));
    ASSERT_TRUE(session.command("position 8/8/8/8 r 0 -"));
    ASSERT_TRUE(session.command("stop"));
    std::vector<std::string> lines = linesOf(out.str());
    std::vector<std::string> searched;
    int ready = 0, errors = 0;
    for (const std::string &line : lines)
        if (line == "readyok")
            ready++;
        else if (line.compare(0, 6, "error ") == 0)
            errors++;
        else
            searched.push_back(line);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(errors, 1);  // no position while the search runs
    ASSERT_GE(searched.size(), 2u);
    expectSearch(searched);
    // Once stopped, nothing more comes; a stop with no search is ignored.
    EXPECT_TRUE(run("stop\n").empty());
    // The end of the input stops go infinite too.
    expectSearch(run("go infinite\n"));
}

// Several best lines, each with its own score, best first.
TEST_F(SessionTest, MultiPVGivesEachLine) {
    run("position X1pXXXXX/XXXKXXXX/XXXC2XX/XXXXXXXX r 0 PPp\nsetoption name MultiPV value 3\n");
    std::vector<std::string> lines = run("go depth 2\n");
    expectSearch(lines);
    std::vector<std::string> last(lines.end() - 4, lines.end() - 1);
    for (int k = 0; k < 3; k++) {
        std::string head = "info depth 2 multipv " + std::to_string(k + 1) + " ";
        EXPECT_EQ(last[k].compare(0, head.size(), head), 0) << last[k];
    }
}

// Each bad command gets one error line and leaves the position as it was.
TEST_F(SessionTest, EveryBadCommandGetsOneErrorLineAndChangesNothing) {
    const std::string before = "X1pXXXXX/XXXKXXXX/XXXC2XX/XXXXXXXX r 0 PPp";
    const std::string refused[] = {
        "foo",
        "BANQI",
        "banqi now",
        "isready now",
        "newgame please",
        "quit now",
        "setoption",
        "setoption name Level",
        "setoption name Level value",
        "setoption name Level value 0",
        "setoption name Level value 6",
        "setoption name Level value -1",
        "setoption name Level value 3x",
        "setoption name Level value 99999999999999999999",
        "setoption name Level value 3 more",
        "setoption Name Level value 3",
        "setoption name Hash value 3",
        "position",
        "position XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX -",
        "position XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX - 0 - -",
        "position XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXZ - 0 -",
        "position XXXXXXXX/XXXKXXXX/XXXXXXX1/XXXXXXXX b 0 -",
        "position XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX b 0 PPPPPP",
        "position KXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX b 0 -",
        "position XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX b 99 -",
        "go depth",
        "go depth 0",
        "go depth 101",
        "go depth -1",
        "go depth 99999999999999999999",
        "go movetime",
        "go movetime 0",
        "go movetime 600001",
        "go movetime -5",
        "go movetime 4294967297",
        "go movetime 1.5",
        "go depth 1 depth 2",
        "go movetime 10 movetime 20",
        "go infinite infinite",
        "go infinite movetime 10",
        "go infinite wtime 10 btime 10",
        "go nodes 0",
        "go nodes",
        "go wtime -1 btime 10",
        "go wtime 10 btime 10 movestogo 0",
        "go btime 100",  // red is to move
        "go wtime 10 wtime 20",
        "go ponder",
        "setoption name MultiPV value 0",
        "setoption name MultiPV value 65",
        "legal now",
        "draw please",
        "stop now",
        "position " + before + " moves a1",
        "position " + before + " moves a1(Z)",
        "position " + before + " moves a1(K)",
        "position " + before + " moves a1(C) a2(C)",
        "position " + before + " moves d2d3",
        "position " + before + " moves a1(p) a2(p) a3(p) a4(p)",
        "position " + before + " moves d2d1 d1d2",
        "position " + before + " moves a1(p)\x1b]0;owned\x07\xC2\x9B\x7F",
        "position XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX r 0 -",
        std::string("go\0depth 1", 10),
        std::string(maxLineLength + 1, 'a'),
        "position " + before + std::string(maxLineLength, ' '),
    };
    run("position " + before + "\n");
    for (const std::string &command : refused) {
        std::vector<std::string> lines = run(command + "\n");
        ASSERT_EQ(lines.size(), 1u) << command;
        EXPECT_EQ(lines[0].compare(0, 6, "error "), 0) << lines[0];
        EXPECT_GT(lines[0].size(), 6u);
        // What it quotes of the command, escaped.
        EXPECT_FALSE(holdsControl(lines[0])) << lines[0];
        EXPECT_EQ(positionText(session.position()), before) << command;
    }
    // Still answering, and on the same position.
    EXPECT_EQ(run("isready\n"), std::vector<std::string>{"readyok"});
}

TEST_F(SessionTest, ALongLineIsDroppedWholeAndTheNextOneRead) {
    std::string input = "position " + std::string(3 * maxLineLength, 'X') + "\nisready\n";
    EXPECT_EQ(run(input).size(), 2u);
    EXPECT_EQ(run(input).back(), "readyok");
    // The last line needs no line end.
    EXPECT_EQ(run("isready"), std::vector<std::string>{"readyok"});
}

TEST(Session, StopsWhenItsOutputIsGone) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    Engine engine;
    Session session(engine, out, SessionSettings{"1", 0});
    EXPECT_FALSE(session.command("isready"));
}

}  // namespace
