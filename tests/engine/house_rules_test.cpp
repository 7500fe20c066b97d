// The engine under every rule set: its move generation against the rules'
// through random games, the search seeing a repetition in the game's
// history, and the endgame solver answering only where its tables hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/endgame.h"
#include "engine/engine.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "rules/notation.h"
#include "rules/visible.h"
#include "support/random_games.h"

namespace {

const char *const ruleSets[] = {"taiwan",        "olympiad",          "taiwan+chain",
                                "taiwan+rush",   "taiwan+chain+rush", "olympiad+chain+rush"};

RuleSet rulesOf(const std::string &text) {
    RuleSet rules;
    std::string why;
    EXPECT_TRUE(parseRuleSet(text, &rules, &why)) << why;
    return rules;
}

std::vector<std::string> sortedTexts(const Move *moves, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; i++)
        texts.push_back(std::to_string(moves[i].kind) + moveText(moves[i]));
    std::sort(texts.begin(), texts.end());
    return texts;
}

// What the games went through under a rule set.
struct Coverage {
    int positions = 0;
    int chains = 0;        // chain moves listed
    int rushes = 0;        // steps or captures of a chariot past a neighbour
    int ends[endRepetition + 1] = {};
};

class HouseMoveGeneration : public ::testing::TestWithParam<const char *> {};

TEST_P(HouseMoveGeneration, ListsExactlyTheRulesMovesThroughRandomGames) {
    RuleSet rules = rulesOf(GetParam());
    std::mt19937 rng(20261213);
    Coverage seen;
    for (int gameIndex = 0; gameIndex < 40; gameIndex++) {
        Game game = dealtGame(rng());
        game.rules = rules;
        Position played;
        played.set(visibleFrom(game));
        // Mostly captures, so that chains come up; now and then seldom, so
        // that the quiet limit and repetitions do.
        double captureBias = gameIndex % 4 == 0 ? 0.1 : 0.9;
        for (;;) {
            Visible view = visibleFrom(game);
            Position pos;
            pos.set(view);
            ASSERT_EQ(played.key, pos.key) << "game " << gameIndex;
            ASSERT_EQ(played.occupied, pos.occupied);
            ASSERT_TRUE(std::equal(played.board, played.board + boardCells, pos.board));

            Move expected[maxMoves], actual[maxMoves];
            int expectedCount = legalMoves(&game, expected);
            int actualCount = generateMoves(pos, actual);
            seen.positions++;
            ASSERT_EQ(sortedTexts(actual, actualCount), sortedTexts(expected, expectedCount))
                << GetParam() << " game " << gameIndex << " " << positionText(view);
            int captureCount = generateCaptures(pos, actual);
            int expectedCaptures = 0;
            for (int i = 0; i < expectedCount; i++) {
                const Move &m = expected[i];
                expectedCaptures += m.kind == moveCapture;
                seen.chains += m.chained() > 0;
                seen.rushes += m.kind != moveFlip && m.chained() == 0 &&
                               (neighbours(m.from) & bitOf(m.to)) == 0 &&
                               kindRank(view.cell[m.from]) == chariotRank;
            }
            ASSERT_EQ(captureCount, expectedCaptures);
            ASSERT_EQ(hasMoves(pos), expectedCount > 0);

            EndReason end = gameEnd(&game);
            ASSERT_EQ(gameEnd(view), end);
            if (end != endNone) {
                seen.ends[end]++;
                break;
            }
            Move move = randomMove(game, rng, captureBias);
            applyMove(&game, move);
            if (move.kind == moveFlip)
                played.reveal(move.from, visibleFrom(game).cell[move.from]);
            else
                played.play(move);
        }
    }
    EXPECT_GT(seen.positions, 3000);
    EXPECT_EQ(seen.chains > 0, rules.has(optionChain)) << seen.chains;
    EXPECT_EQ(seen.rushes > 0, rules.has(optionRush)) << seen.rushes;
    EXPECT_GT(seen.ends[endNoPieces] + seen.ends[endNoMoves], 0);
    EXPECT_GT(seen.ends[endQuietPlies] + seen.ends[endRepetition], 0);
    if (!repetitionDraws(rules)) {
        EXPECT_EQ(seen.ends[endRepetition], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EachRuleSet, HouseMoveGeneration, ::testing::ValuesIn(ruleSets));

// Plays moves given as text on game, each checked.
void play(Game *game, const std::vector<std::string> &moves) {
    for (const std::string &text : moves) {
        Move move;
        ASSERT_TRUE(parseMove(text, visibleFrom(*game), &move)) << text;
        ASSERT_EQ(checkMove(game, move), moveAllowed) << text;
        applyMove(game, move);
    }
}

Game gameAt(const std::string &board, const std::string &side, const std::string &captured,
            const RuleSet &rules) {
    Visible view;
    std::string why;
    EXPECT_TRUE(parsePosition({board, side, "0", captured}, &view, &why, rules)) << why;
    return standInGame(view);
}

// Black, far behind, can step into a position's third occurrence: under
// olympiad that draw is its best, and the search finds it in the game's
// history; under taiwan the same steps draw nothing.
TEST(HouseSearch, TheGamesHistoryOffersARepetitionsDraw) {
    for (const char *rules : {"olympiad", "taiwan"}) {
        bool olympiad = std::string(rules) == "olympiad";
        Game game = gameAt("K7/4P3/4P3/7k", "r", "GGMMRRNNCCPPPggmmrrnnccppppp",
                           rulesOf(rules));
        play(&game, {"a1a2", "h4h3", "a2a1", "h3h4", "a1a2", "h4h3", "a2a1"});
        Engine engine;
        SearchLimits limits;
        limits.depth = 3;
        SearchResult result = engine.think(visibleFrom(game), limits);
        if (olympiad) {
            EXPECT_EQ(moveText(result.best), "h3h4") << rules;
            EXPECT_EQ(result.score, 0) << rules;
        } else {
            EXPECT_LT(result.score, 0) << rules;
        }
    }
}

// A game already drawn by repetition has no move to choose.
TEST(HouseSearch, AThirdOccurrenceEndsTheGame) {
    Game game = gameAt("K7/4P3/4P3/7k", "r", "GGMMRRNNCCPPPggmmrrnnccppppp", rulesOf("olympiad"));
    play(&game, {"a1a2", "h4h3", "a2a1", "h3h4", "a1a2", "h4h3", "a2a1", "h3h4"});
    EXPECT_EQ(gameEnd(visibleFrom(game)), endRepetition);
    Engine engine;
    SearchLimits limits;
    limits.depth = 2;
    EXPECT_EQ(engine.think(visibleFrom(game), limits).best.from, noPiece);
}

// Few face-up pieces, under each rule set: the solver answers only under
// taiwan, and there its answer agrees with a plain search; under every
// rule set the engine's move is one its rules allow.
TEST(HouseEndgames, TheSolverAnswersOnlyWhereItsTablesHold) {
    std::mt19937 rng(28);
    const int kinds[] = {kindOf(1, chariotRank), kindOf(1, generalRank), kindOf(0, horseRank),
                         kindOf(0, cannonRank), kindOf(1, soldierRank), kindOf(0, advisorRank)};
    int answered = 0, checked = 0;
    for (int trial = 0; trial < 60; trial++) {
        Visible base = startPosition();
        for (int &count : base.captured)
            count = 0;
        int cells[boardCells];
        std::iota(cells, cells + boardCells, 0);
        std::shuffle(cells, cells + boardCells, rng);
        for (int cell = 0; cell < boardCells; cell++)
            base.cell[cell] = cellEmpty;
        // Red first, then black, so that each side has a piece.
        int chosen[3] = {kinds[rng() % 2], kinds[2 + rng() % 2], kinds[rng() % 6]};
        for (int i = 0; i < 3; i++)
            base.cell[cells[i]] = chosen[i];
        int pool[kindCount];
        unseenPool(base, pool);
        for (int kind = 0; kind < kindCount; kind++)
            base.captured[kind] = pool[kind];
        base.turn = trial % 2;
        const char *why;
        if (!consistent(base, &why))
            continue;  // the general twice
        for (const char *text : ruleSets) {
            Visible view = base;
            view.rules = rulesOf(text);
            if (gameEnd(view) != endNone)
                continue;
            EndgameVerdict verdict;
            bool solver = probeEndgame(view, &verdict);
            ASSERT_EQ(solver, view.rules == RuleSet()) << text;
            Engine engine;
            SearchLimits limits;
            limits.depth = 4;
            SearchResult result = engine.think(view, limits);
            Game game = standInGame(view);
            ASSERT_EQ(checkMove(&game, result.best), moveAllowed)
                << text << " " << positionText(view) << " " << result.best.from << " " << result.best.to;
            if (!solver)
                continue;
            answered++;
            // A win or loss the solver sees within the plain search's
            // reach, the plain search sees too.
            if (verdict.result == 0 || verdict.plies > 7)
                continue;
            limits.depth = verdict.plies + 1;
            limits.useEndgameSolver = false;
            SearchResult plain = Engine().think(view, limits);
            EXPECT_EQ(plain.score > 0, verdict.result > 0) << positionText(view);
            EXPECT_TRUE(provenWin(plain.score) || provenLoss(plain.score)) << positionText(view);
            checked++;
        }
    }
    EXPECT_GT(answered, 10);
    EXPECT_GT(checked, 5) << answered;
}

}  // namespace
