// Where games are kept and how a save replaces a record.
#include "record/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "record/record.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
protected:
    std::string recordOf(int plies, Termination termination) {
        return recordText(recordNamed(plies, termination));
    }

    Record recordNamed(int plies, Termination termination) {
        Record record;
        for (int cell = 0; cell < boardCells; cell++)
            record.deal[cell] = cell;
        Game game;
        newGame(&game, record.deal);
        Move moves[maxMoves];
        for (int i = 0; i < plies; i++) {
            legalMoves(&game, moves);
            applyMove(&game, moves[0]);
            record.moves.push_back(moves[0]);
        }
        record.termination = termination;
        return record;
    }

    // Makes a file seem written seconds earlier than it was.
    static void age(const std::string &path, int seconds) {
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(seconds));
    }

    TempFolder temp;
    fs::path dir = temp.path() / "store";  // not made yet
};

#ifndef _WIN32
TEST(GamesDirectory, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char *xdg;
        const char *home;
        const char *expected;
    } cases[] = {
        {"/data", "/home/a", "/data/banqi/games"},
        {nullptr, "/home/a", "/home/a/.local/share/banqi/games"},
        {"", "/home/a", "/home/a/.local/share/banqi/games"},
        {"relative/data", "/home/a", "/home/a/.local/share/banqi/games"},
        {nullptr, nullptr, ""},
    };
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case &c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(gamesDirectory(), c.expected) << (c.xdg ? c.xdg : "(none)");
    }
    savedXdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}
#endif

TEST_F(StoreTest, ASaveMakesTheFoldersAndReplacesTheRecordWhole) {
    std::string path = (dir / "games" / "a.banqi").string();
    std::string why;
    ASSERT_TRUE(saveFile(path, "first\n", &why)) << why;
    ASSERT_TRUE(saveFile(path, "second, longer\n", &why)) << why;
    std::string text;
    ASSERT_TRUE(readFile(path, &text, &why)) << why;
    EXPECT_EQ(text, "second, longer\n");
    // Nothing beside it: the temporary file became the record.
    int files = 0;
    for (auto &entry : fs::directory_iterator(dir / "games"))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(StoreTest, AFolderThatCannotBeMadeFailsTheSaveAndSaysWhy) {
    std::string why;
    ASSERT_TRUE(saveFile((dir / "file").string(), "x", &why)) << why;
    // A folder where a file stands cannot be made, even by root.
    EXPECT_FALSE(saveFile((dir / "file" / "games" / "a.banqi").string(), "y", &why));
    EXPECT_NE(why, "");
    std::string text;
    EXPECT_FALSE(readFile((dir / "missing").string(), &text, &why));
}

TEST_F(StoreTest, GamesAreNamedByTheirStartWithoutSpacesInTheOrderTheyBegan) {
    std::time_t start = 1765565517;  // some second in December
    std::vector<std::string> names;
    for (std::time_t later : {0, 1, 59, 3600, 40 * 86400, 400 * 86400}) {
        std::string path = newGameFile(dir.string(), start + later);
        ASSERT_NE(path, "");
        EXPECT_EQ(fs::path(path).parent_path(), dir);
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        std::string name = fs::path(path).filename().string();
        std::regex form(R"(\d{4}-\d\d-\d\dT\d\d\.\d\d\.\d\d\.banqi)");
        EXPECT_TRUE(std::regex_match(name, form)) << name;
        names.push_back(name);
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// Programs started in the same second, all at once, each get a file of
// their own; an unfinished game of the old names is still found after
// they index the folder, together.
TEST_F(StoreTest, ProgramsStartedTogetherNeverShareAFile) {
    std::string why;
    fs::create_directories(dir);
    std::string old = (dir / "2026-12-13 18.21.51-2.banqi").string();
    ASSERT_TRUE(saveFile(old, recordOf(3, unfinished), &why)) << why;
    const int programs = 8;
    std::time_t start = 1765565517;
    std::vector<std::string> paths(programs);
    std::vector<std::thread> threads;
    for (int i = 0; i < programs; i++)
        threads.emplace_back([&, i] { paths[i] = newGameFile(dir.string(), start); });
    for (std::thread &thread : threads)
        thread.join();
    std::set<std::string> distinct(paths.begin(), paths.end());
    EXPECT_EQ(distinct.size(), (size_t)programs);
    for (const std::string &path : paths)
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
    EXPECT_EQ(latestUnfinished(dir.string()), old);
}

// Games saved as banqi-play saves them, in a folder a new game indexed:
// the one found is the last written that goes on, whatever was finished,
// deleted or left marked by a crash between a save and its unmarking.
TEST_F(StoreTest, TheIndexFollowsSavesDeletionsAndCrashes) {
    std::time_t start = 1765565517;
    std::string first = newGameFile(dir.string(), start);
    std::string second = newGameFile(dir.string(), start);
    std::string why;
    Record going = recordNamed(4, unfinished), over = recordNamed(5, endedAgreedDraw);
    EXPECT_EQ(latestUnfinished(dir.string()), "");  // made, not yet saved
    ASSERT_TRUE(saveRecord(first, going, &why)) << why;
    ASSERT_TRUE(saveRecord(second, going, &why)) << why;
    age(first, 20);
    age(second, 10);
    EXPECT_EQ(latestUnfinished(dir.string()), second);
    age(second, 20);  // now written before first, as a resumed older game is
    EXPECT_EQ(latestUnfinished(dir.string()), first);

    ASSERT_TRUE(saveRecord(first, over, &why)) << why;  // ended
    EXPECT_EQ(latestUnfinished(dir.string()), second);
    fs::remove(second);  // deleted by hand
    EXPECT_EQ(latestUnfinished(dir.string()), "");

    // A crash after the save that ended a game, before its mark went.
    std::string third = newGameFile(dir.string(), start);
    ASSERT_TRUE(saveRecord(third, going, &why)) << why;
    ASSERT_TRUE(saveFile(third, recordText(over), &why)) << why;
    EXPECT_EQ(latestUnfinished(dir.string()), "");
    // An ended game taken back is found again.
    ASSERT_TRUE(saveRecord(first, going, &why)) << why;
    EXPECT_EQ(latestUnfinished(dir.string()), first);
    // The index is read, not the folder: a game put there by other means
    // is not looked at, however many there are.
    std::string byHand = (dir / "by hand.banqi").string();
    ASSERT_TRUE(saveFile(byHand, recordText(going), &why)) << why;
    EXPECT_EQ(latestUnfinished(dir.string()), first);
}

TEST_F(StoreTest, ALoadedRecordOrOneLineNamingTheFileAndTheLine) {
    std::string path = (dir / "game.banqi").string(), why;
    ASSERT_TRUE(saveFile(path, recordOf(6, unfinished), &why)) << why;
    Record record;
    ASSERT_TRUE(loadRecord(path, &record, &why)) << why;
    EXPECT_EQ(record.moves.size(), 6u);

    std::string text = recordOf(6, unfinished);
    size_t at = text.find("[Result");
    text.insert(at, "[Deal \"PK\"]\n");  // a second deal
    int line = 1 + (int)std::count(text.begin(), text.begin() + at, '\n');
    ASSERT_TRUE(saveFile(path, text, &why)) << why;
    EXPECT_FALSE(loadRecord(path, &record, &why));
    EXPECT_EQ(why.rfind(path + ":" + std::to_string(line) + ": ", 0), 0u) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;

    EXPECT_FALSE(loadRecord((dir / "missing.banqi").string(), &record, &why));
    EXPECT_NE(why.find("missing.banqi"), std::string::npos) << why;

    // A file of many megabytes: refused for its size, read no further.
    text = recordOf(6, unfinished);
    text.insert(text.size() - 2, std::string(8 * maxRecordBytes, ' '));
    ASSERT_TRUE(saveFile(path, text, &why)) << why;
    EXPECT_FALSE(loadRecord(path, &record, &why));
    EXPECT_NE(why.find(path + ":11: the record is longer than 1048576 bytes"), std::string::npos)
        << why;
}

// In a folder no new game has indexed yet (of an older banqi-play), every
// file is read.
TEST_F(StoreTest, TheLatestUnfinishedGameIsTheLastWrittenThatGoesOn) {
    std::string why;
    EXPECT_EQ(latestUnfinished(dir.string()), "");  // no folder yet
    std::string older = (dir / "older.banqi").string(), newer = (dir / "newer.banqi").string();
    ASSERT_TRUE(saveFile(older, recordOf(3, unfinished), &why)) << why;
    ASSERT_TRUE(saveFile(newer, recordOf(4, unfinished), &why)) << why;
    ASSERT_TRUE(saveFile((dir / "drawn.banqi").string(), recordOf(5, endedAgreedDraw), &why));
    ASSERT_TRUE(saveFile((dir / "broken.banqi").string(), "[Event", &why));
    ASSERT_TRUE(saveFile((dir / "notes.txt").string(), recordOf(2, unfinished), &why));
    age(older, 20);
    age(newer, 10);
    EXPECT_EQ(latestUnfinished(dir.string()), newer);
    age(newer, 20);  // now written before older
    EXPECT_EQ(latestUnfinished(dir.string()), older);
}

}  // namespace
