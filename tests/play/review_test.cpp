// The engine's review of a game: how a move's loss is judged, and
// --annotate's record, which reads back as the same game and whose every
// comment names a legal move of its position.
#include "play/review.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rules/notation.h"
#include "rules/visible.h"

namespace {

TEST(Review, JudgesWhatAMoveLostAgainstTheBest) {
    struct Case {
        int best, played;
        Verdict verdict;
    };
    const int win = scoreWin - 5;  // a proven win in 5 plies
    const Case cases[] = {
        {35, 35, verdictGood},
        {35, 60, verdictGood},  // better than the choice: a deeper look of the same search
        {35, 35 - mistakeLoss + 1, verdictGood},
        {35, 35 - mistakeLoss, verdictMistake},
        {35, 35 - blunderLoss + 1, verdictMistake},
        {35, 35 - blunderLoss, verdictBlunder},
        {-300, -450, verdictBlunder},  // losing already, and a piece more
        {win, win - 6, verdictGood},   // a slower win is still a win
        {win, 200, verdictBlunder},    // a proven win thrown away
        {0, -win, verdictBlunder},     // into a proven loss
        {-win, -win - 2, verdictGood}, // lost whatever: only sooner
    };
    for (const Case &c : cases)
        EXPECT_EQ(verdictOf(c.best, c.played), c.verdict) << c.best << " " << c.played;
    EXPECT_STREQ(verdictGlyph(verdictGood), "");
    EXPECT_STREQ(verdictGlyph(verdictMistake), "?");
    EXPECT_STREQ(verdictGlyph(verdictBlunder), "??");
}

TEST(Review, WritesScoresAsTheCommentsDo) {
    EXPECT_EQ(scoreText(35), "+35");
    EXPECT_EQ(scoreText(0), "0");
    EXPECT_EQ(scoreText(-120), "-120");
    EXPECT_EQ(scoreText(scoreWin - 7), "win in 7");
    EXPECT_EQ(scoreText(-scoreWin + 6), "loss in 6");
}

Record fixture() {
    std::ifstream file(BANQI_FIXTURES "/replay.banqi", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    Record record;
    RecordError error;
    EXPECT_TRUE(readRecord(text.str(), &record, &error)) << error.line << ": " << error.what;
    return record;
}

// The comments of an annotated record, in order.
std::vector<std::string> comments(const std::string &text) {
    std::vector<std::string> found;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1))
        found.push_back(text.substr(open + 1, text.find('}', open) - open - 1));
    return found;
}

TEST(Review, AnnotatedRecordReadsBackWithALegalChoiceAfterEachMove) {
    Record record = fixture();
    ASSERT_GT(record.moves.size(), 0u);
    size_t told = 0;
    std::vector<Review> reviews = reviewRecord(record, 2, 2, [&](size_t done) {
        EXPECT_EQ(done, told + 1);
        told = done;
    });
    EXPECT_EQ(told, record.moves.size());
    std::string text = annotatedText(record, reviews);

    Record read;
    RecordError error;
    ASSERT_TRUE(readRecord(text, &read, &error)) << error.line << ": " << error.what << "\n"
                                                 << text;
    EXPECT_EQ(recordText(read), recordText(record));

    std::vector<std::string> notes = comments(text);
    ASSERT_EQ(notes.size(), record.moves.size()) << text;
    int marked = 0;
    for (size_t ply = 0; ply < notes.size(); ply++) {
        SCOPED_TRACE("move " + std::to_string(ply + 1) + ": {" + notes[ply] + "}");
        std::istringstream words(notes[ply]);
        std::string best, choice;
        words >> best >> choice;
        ASSERT_EQ(best, "best");
        Game before = replayRecord(record, ply);
        Move move;
        ASSERT_TRUE(parseMove(choice, visibleFrom(before), &move));
        EXPECT_EQ(checkMove(&before, move), moveAllowed);
        EXPECT_NE(notes[ply].find("; played "), std::string::npos);
        marked += reviews[ply].verdict() != verdictGood;
    }
    // The fixture's loser walked into a loss at the end: a blunder by any
    // search that sees two plies.
    EXPECT_EQ(reviews[record.moves.size() - 2].verdict(), verdictBlunder);
    EXPECT_NE(text.find("??"), std::string::npos);
    EXPECT_GT(marked, 0);
}

// What lies under the face-down pieces, the flipped one's included, changes
// nothing: the engine sees what the mover saw, and a flip is worth its
// expectation, not its luck.
TEST(Review, AFlipIsJudgedByWhatTheMoverCouldSee) {
    Record record = fixture();
    SearchLimits limits;
    limits.depth = 3;
    Engine engine;
    int flips = 0;
    for (size_t ply = 1; ply < record.moves.size() && flips < 4; ply++) {
        const Move &flip = record.moves[ply];
        Game before = replayRecord(record, ply);
        if (flip.kind != moveFlip)
            continue;
        // Another face-down piece of another kind under the flipped cell.
        int other = 0;
        while (other < boardCells &&
               (other == flip.from || before.piece[other] == noPiece || before.faceUp[other] ||
                (getRank(before.piece[other]) == getRank(before.piece[flip.from]) &&
                 getColor(before.piece[other]) == getColor(before.piece[flip.from]))))
            other++;
        if (other == boardCells)
            continue;
        flips++;
        SCOPED_TRACE("move " + std::to_string(ply + 1));
        Game luckier = before;
        std::swap(luckier.piece[flip.from], luckier.piece[other]);
        Review a, b;
        engine.newGame();
        ASSERT_TRUE(reviewMove(engine, before, flip, limits, &a));
        engine.newGame();
        ASSERT_TRUE(reviewMove(engine, luckier, flip, limits, &b));
        EXPECT_TRUE(sameMove(a.best, b.best));
        EXPECT_EQ(a.bestScore, b.bestScore);
        EXPECT_EQ(a.playedScore, b.playedScore);
    }
    EXPECT_EQ(flips, 4);
}

TEST(Review, ThreadsShareTheMovesWithoutChangingTheReview) {
    Record record = fixture();
    record.moves.resize(30);
    record.termination = unfinished;
    std::string one = annotatedText(record, reviewRecord(record, 2, 1));
    std::string two = annotatedText(record, reviewRecord(record, 2, 2));
    EXPECT_EQ(one, two);
}

}  // namespace
