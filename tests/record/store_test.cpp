// Where games are kept and how a save replaces a record.
#include "record/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "record/record.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
protected:
    std::string recordOf(int plies, Termination termination) {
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
        return recordText(record);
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

TEST_F(StoreTest, GamesAreNamedByTheirStartAndNeverShareAFile) {
    std::time_t start = 1765565517;  // some second
    std::string first = newGameFile(dir.string(), start);
    EXPECT_EQ(fs::path(first).extension(), ".banqi");
    std::string why;
    ASSERT_TRUE(saveFile(first, "x", &why)) << why;
    std::string second = newGameFile(dir.string(), start);
    EXPECT_NE(second, first);
    EXPECT_EQ(fs::path(second).parent_path(), dir);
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
}

TEST_F(StoreTest, TheLatestUnfinishedGameIsTheLastWrittenThatGoesOn) {
    std::string why;
    EXPECT_EQ(latestUnfinished(dir.string()), "");  // no folder yet
    std::string older = (dir / "older.banqi").string(), newer = (dir / "newer.banqi").string();
    ASSERT_TRUE(saveFile(older, recordOf(3, unfinished), &why)) << why;
    ASSERT_TRUE(saveFile(newer, recordOf(4, unfinished), &why)) << why;
    ASSERT_TRUE(saveFile((dir / "drawn.banqi").string(), recordOf(5, endedAgreedDraw), &why));
    ASSERT_TRUE(saveFile((dir / "broken.banqi").string(), "[Event", &why));
    ASSERT_TRUE(saveFile((dir / "notes.txt").string(), recordOf(2, unfinished), &why));
    auto age = [&](const std::string &path, int seconds) {
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(seconds));
    };
    age(older, 20);
    age(newer, 10);
    EXPECT_EQ(latestUnfinished(dir.string()), newer);
    age(newer, 20);  // now written before older
    EXPECT_EQ(latestUnfinished(dir.string()), older);
}

}  // namespace
