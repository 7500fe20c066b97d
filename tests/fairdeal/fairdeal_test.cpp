/*
 * Tests a two-sided committed deal. Each side draws a permutation of the 32 entries, with a salt
 * for each entry and a coin, and publishes commitments to them. A cell's piece is the joiner's
 * entry named by the host's entry for that cell. Openings are checked one by one as flips happen.
 * At the end, checkDeal checks every opening, both permutations and every recorded flip, and gives
 * either the whole deal or a reason. Further tests pin the digests' exact form, hostOpens' answer
 * from the two coins, and the strict text forms of commitments and openings.
 */
#include "fairdeal/fairdeal.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/pieces.h"

namespace {

// Both sides' secrets and what each published, with the pieces the
// game's flips showed.
struct Deal {
    DealSecrets host, join;
    // Computed once, in the constructor, from the secrets as given. A test that later edits the
    // secrets leaves these stale, which is how a false opening is staged; a test that recommits
    // makes every opening match again.
    DealCommitments hostCommits, joinCommits;
    // A piece id per cell as a flip showed it. Cells still at noPiece were never flipped, and only
    // the flipped ones are compared with the deal.
    int flipped[boardCells];

    Deal(const DealSecrets &hostSecrets, const DealSecrets &joinSecrets)
        : host(hostSecrets), join(joinSecrets),
          hostCommits(commitTo(DealSide::host, hostSecrets)),
          joinCommits(commitTo(DealSide::join, joinSecrets)) {
        // Starting at noPiece means a Deal that no test flips has no flips to check.
        std::fill(std::begin(flipped), std::end(flipped), noPiece);
    }

    DealCheck check() const { return checkDeal(hostCommits, host, joinCommits, join, flipped); }
};

// Flips cell as the protocol does, each opening checked against its
// commitment as it arrives: the host opens its entry for the cell, which
// names an entry of the joiner's, which names the piece.
int flip(Deal &deal, int cell) {
    // Two steps: the cell indexes the host's entries, and that value indexes the joiner's. In
    // knownDeal, cell 12 gives host entry 12, and joiner entry 12 is 31 - 12 = 19.
    int v = deal.host.entry[cell];
    EXPECT_TRUE(opens(deal.hostCommits, DealSide::host, cell, v, deal.host.salt[cell])) << cell;
    int w = deal.join.entry[v];
    EXPECT_TRUE(opens(deal.joinCommits, DealSide::join, v, w, deal.join.salt[v])) << cell;
    deal.flipped[cell] = w;
    return w;
}

TEST(FairDeal, HonestDealRoundTrip) {
    Deal deal(drawSecrets(), drawSecrets());
    for (const DealSecrets *side : {&deal.host, &deal.join}) {
        // Thirty-two distinct values that run from 0 to 31 can only be a permutation of 0 to 31.
        std::set<int> values(side->entry.begin(), side->entry.end());
        EXPECT_EQ(values.size(), 32u) << "a permutation of 0-31";
        EXPECT_EQ(*values.begin(), 0);
        EXPECT_EQ(*values.rbegin(), 31);
        // The 32 salts and the coin together make 33 strings, so a set of 33 means no two repeat.
        std::set<std::string> secrets(side->salt.begin(), side->salt.end());
        secrets.insert(side->coin);
        EXPECT_EQ(secrets.size(), 33u) << "every salt and the coin fresh";
    }
    EXPECT_NE(deal.host.entry, deal.join.entry) << "two draws alike: odds 1 in 32!";
    EXPECT_TRUE(opensCoin(deal.hostCommits, DealSide::host, deal.host.coin));
    EXPECT_TRUE(opensCoin(deal.joinCommits, DealSide::join, deal.join.coin));

    // Half the board flipped in the game; the rest is learnt at the end.
    for (int cell = 0; cell < boardCells; cell += 2)
        flip(deal, cell);
    DealCheck check = deal.check();
    ASSERT_TRUE(check.ok) << check.why;
    // The 32 cells hold 32 distinct ids, so no piece is dealt twice.
    std::set<int> pieces(std::begin(check.deal), std::end(check.deal));
    EXPECT_EQ(pieces.size(), 32u) << "every piece dealt once";
    for (int cell = 0; cell < boardCells; cell++) {
        if (deal.flipped[cell] != noPiece) {
            EXPECT_EQ(check.deal[cell], deal.flipped[cell]) << cell;
        }
        // This holds for unflipped cells too: the final deal is the composition of the two
        // permutations, whether or not the game showed the cell.
        EXPECT_EQ(check.deal[cell], deal.join.entry[deal.host.entry[cell]]) << cell;
    }
}

TEST(FairDeal, SecretsDifferEachDraw) {
    DealSecrets a = drawSecrets(), b = drawSecrets();
    EXPECT_NE(a.entry, b.entry);
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.coin, b.coin);
}

// Drawn salts and coins over known permutations, so that a check's
// message can be read: the host's entry i is i, the joiner's 31 - i, so
// cell i holds piece 31 - i.
Deal knownDeal() {
    // The entries are overwritten after the draw but before the Deal is built, so the commitments
    // are made over the known permutations and every opening matches.
    DealSecrets host = drawSecrets(), join = drawSecrets();
    for (int i = 0; i < boardCells; i++) {
        host.entry[i] = i;
        join.entry[i] = boardCells - 1 - i;
    }
    return Deal(host, join);
}

// A hex digit changed, so that the text stays well formed.
std::string changed(std::string hex) {
    // Swaps the first digit between '0' and '1'. This always changes the text and keeps it hex, so
    // a check must fail on the digest, not on the format.
    hex[0] = hex[0] == '0' ? '1' : '0';
    return hex;
}

TEST(FairDeal, EachCheatIsCaughtAndNamed) {
    const struct {
        const char *cheat;
        std::function<void(Deal &)> apply;
        const char *why;
    } cases[] = {
        {"the host opens a wrong value", [](Deal &d) { d.host.entry[12] = 13; },
         "the host's opening of entry 12 does not match its commitment"},
        {"the joiner opens a wrong value", [](Deal &d) { d.join.entry[0] = 30; },
         "the joiner's opening of entry 0 does not match its commitment"},
        {"a wrong salt", [](Deal &d) { d.join.salt[5] = changed(d.join.salt[5]); },
         "the joiner's opening of entry 5 does not match its commitment"},
        {"the host's coin does not open", [](Deal &d) { d.host.coin = changed(d.host.coin); },
         "the host's coin does not match its commitment"},
        {"the joiner's coin does not open", [](Deal &d) { d.join.coin = changed(d.join.coin); },
         "the joiner's coin does not match its commitment"},
        // Committed as they are: every opening matches, the permutation is
        // what is wrong.
        {"the joiner deals a piece twice",
         [](Deal &d) {
             // Joiner entry 3 is 31 - 3 = 28, so 28 now appears at both 3 and 7, as the expected
             // message says.
             d.join.entry[7] = d.join.entry[3];
             // Recommitting after the edit makes every opening match, so only the permutation
             // check can catch it.
             d.joinCommits = commitTo(DealSide::join, d.join);
         },
         "the joiner's entries name piece 28 twice"},
        {"the host names an entry twice",
         [](Deal &d) {
             // Host entry 2 is 2 in knownDeal, so entry 2 is now named at both 2 and 9.
             d.host.entry[9] = d.host.entry[2];
             d.hostCommits = commitTo(DealSide::host, d.host);
         },
         "the host's entries name entry 2 twice"},
        // d2 is cell 11, piece 20: a red elephant.
        {"a flip showed another piece", [](Deal &d) { d.flipped[11] = 0; },
         "the flip on d2 showed k but the deal gives M"},
        {"an opening under the other side's name",
         [](Deal &d) { d.hostCommits = commitTo(DealSide::join, d.host); },
         "the host's coin does not match its commitment"},
    };
    for (const auto &c : cases) {
        Deal deal = knownDeal();
        c.apply(deal);
        DealCheck check = deal.check();
        EXPECT_FALSE(check.ok) << c.cheat;
        EXPECT_EQ(check.why, c.why) << c.cheat;
        // A failed check must leave every cell of the deal at noPiece, not a partial deal.
        EXPECT_EQ(std::count(std::begin(check.deal), std::end(check.deal), noPiece), boardCells)
            << c.cheat << ": no deal from a failed check";
    }
}

TEST(FairDeal, AFlipMatchesAnyPieceOfItsKind) {
    // Cell 11 holds piece 20; 19 is the other red elephant.
    Deal deal = knownDeal();
    // Piece 19 and piece 20 are of one kind, so this flip is accepted. The deal still reports the
    // committed 20 for the cell, not the 19 the flip recorded.
    deal.flipped[11] = 19;
    DealCheck check = deal.check();
    ASSERT_TRUE(check.ok) << check.why;
    EXPECT_EQ(check.deal[11], 20);
    for (int cell = 0; cell < boardCells; cell++)
        EXPECT_EQ(check.deal[cell], boardCells - 1 - cell) << cell;
}

TEST(FairDeal, OpeningsCheckedOneByOne) {
    Deal deal = knownDeal();
    const std::string salt4 = deal.host.salt[4];
    const struct {
        const char *name;
        DealSide side;
        int index, value;
        std::string salt;
        bool opens;
    } cases[] = {
        {"the opening itself", DealSide::host, 4, 4, salt4, true},
        {"another value", DealSide::host, 4, 5, salt4, false},
        {"another salt", DealSide::host, 4, 4, changed(salt4), false},
        {"the salt in capitals", DealSide::host, 4, 4,
         [&] {
             std::string upper = salt4;
             // The salt is compared as text, so capital hex digits are a different salt even
             // though they spell the same number.
             std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
             return upper;
         }(),
         false},
        {"offered for another entry", DealSide::host, 5, 4, salt4, false},
        {"under the other side's name", DealSide::join, 4, 4, salt4, false},
        {"an index off the board", DealSide::host, 32, 4, salt4, false},
        {"a negative index", DealSide::host, -1, 4, salt4, false},
        {"a value past 31", DealSide::host, 4, 36, salt4, false},
    };
    // Picks the commitments by the side a case names: false selects the host's, true the joiner's.
    // So "under the other side's name" tests a host opening against the joiner's commitments.
    const DealCommitments *commits[] = {&deal.hostCommits, &deal.joinCommits};
    for (const auto &c : cases)
        EXPECT_EQ(opens(*commits[c.side == DealSide::join], c.side, c.index, c.value, c.salt),
                  c.opens)
            << c.name;
    // A coin is refused both under the wrong side's name and when it is the other side's coin.
    EXPECT_FALSE(opensCoin(deal.hostCommits, DealSide::join, deal.host.coin));
    EXPECT_FALSE(opensCoin(deal.hostCommits, DealSide::host, deal.join.coin));
}

TEST(FairDeal, CommitmentBytes) {
    // c_i = SHA-256("banqi 1 deal host 0 5 " + salt), the coin's
    // SHA-256("banqi 1 coin join " + r): digests worked out apart from
    // this code (sha256sum), so that a program written from the protocol
    // alone computes the same.
    DealSecrets secrets = drawSecrets();
    // Only entry 0, salt 0 and the coin are fixed. The two expected digests stay constant while
    // the other drawn fields vary, so they depend only on these.
    secrets.entry[0] = 5;
    secrets.salt[0] = "00112233445566778899aabbccddeeff";
    secrets.coin = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(commitTo(DealSide::host, secrets).entry[0],
              "e576774ba52803ed657815131aeba627a2d519252299c3562808cbf3e9a59fce");
    EXPECT_EQ(commitTo(DealSide::join, secrets).coin,
              "345532ae45947d9d607018e7f2abfee4277102fe3d85a8400999f05bc5b05d98");
}

TEST(FairDeal, HostOpensByTheLowBitOfTheCoins) {
    // Coins whose other bytes disagree with their last, so that the wrong
    // byte or bit would give the other answer.
    auto coin = [](const char *rest, const char *last) { return std::string(30, *rest) + last; };
    const struct {
        std::string host, join;
        bool hostOpens;
    } cases[] = {
        {coin("f", "00"), coin("f", "00"), true},
        {coin("f", "01"), coin("0", "00"), false},
        {coin("0", "00"), coin("f", "01"), false},
        {coin("1", "ff"), coin("0", "01"), true},
        {coin("1", "fe"), coin("1", "80"), true},
        {coin("e", "10"), coin("f", "11"), false},
    };
    // By these cases, the host opens exactly when the last bytes' low bits agree: ff with 01 (both
    // odd) and fe with 80 (both even) give true, while 10 with 11 gives false.
    for (const auto &c : cases)
        EXPECT_EQ(hostOpens(c.host, c.join), c.hostOpens) << c.host << " " << c.join;
}

TEST(FairDeal, TextFormsRoundTrip) {
    Deal deal(drawSecrets(), drawSecrets());
    DealCommitments commits;
    ASSERT_TRUE(readCommitments(commitmentsText(deal.hostCommits), &commits));
    EXPECT_EQ(commits.entry, deal.hostCommits.entry);
    EXPECT_EQ(commits.coin, deal.hostCommits.coin);
    DealSecrets opened;
    ASSERT_TRUE(readOpenings(openingsText(deal.join), &opened));
    EXPECT_EQ(opened.entry, deal.join.entry);
    EXPECT_EQ(opened.salt, deal.join.salt);
    EXPECT_EQ(opened.coin, deal.join.coin);
    // One space between words: 33 and 65 of them.
    const std::string commitText = commitmentsText(commits), openText = openingsText(opened);
    // Commitments are 32 entry digests and the coin. Openings are 32 value-and-salt pairs, then
    // the coin.
    EXPECT_EQ(std::count(commitText.begin(), commitText.end(), ' '), 32);
    EXPECT_EQ(std::count(openText.begin(), openText.end(), ' '), 64);
}

// Text from a good one, with one word (or the space after it) made bad.
std::string withWord(const std::string &text, int word, const std::string &replacement) {
    // Each pass skips one word and its space. For example, "a b c" with word 1 gives start 2 and
    // end 3, so the result is "a " + replacement + " c".
    std::size_t start = 0;
    for (int i = 0; i < word; i++)
        start = text.find(' ', start) + 1;
    std::size_t end = text.find(' ', start);
    // A replacement that ends in a space leaves two spaces in a row, which is how the double-space
    // cases are made.
    return text.substr(0, start) + replacement +
           (end == std::string::npos ? "" : text.substr(end));
}

TEST(FairDeal, MalformedCommitmentsRefused) {
    const std::string good = commitmentsText(commitTo(DealSide::host, drawSecrets()));
    // The first digest, 64 digits long. Dropping it with its space (substr(65)) leaves 32 words.
    const std::string first = good.substr(0, 64);
    const struct {
        const char *name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"32 words", good.substr(65)},
        {"34 words", good + " " + first},
        {"a double space", withWord(good, 3, first + " ")},
        {"a leading space", " " + good},
        {"a trailing space", good + " "},
        {"capitals", withWord(good, 0, std::string(64, 'A'))},
        {"63 digits", withWord(good, 5, first.substr(1))},
        {"65 digits", withWord(good, 32, first + "0")},
        {"not hex", withWord(good, 7, "g" + first.substr(1))},
    };
    for (const auto &c : cases) {
        DealCommitments commits;
        // This sentinel shows that a refused read writes nothing to its output.
        commits.coin = "untouched";
        EXPECT_FALSE(readCommitments(c.text, &commits)) << c.name;
        EXPECT_EQ(commits.coin, "untouched") << c.name;
    }
}

TEST(FairDeal, MalformedOpeningsRefused) {
    const DealSecrets drawn = drawSecrets();
    const std::string good = openingsText(drawn);
    const std::string salt = drawn.salt[0];
    const struct {
        const char *name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no coin", good.substr(0, good.rfind(' '))},
        {"a word more", good + " " + salt},
        {"a value past 31", withWord(good, 0, "32")},
        {"a negative value", withWord(good, 2, "-1")},
        {"a leading zero", withWord(good, 4, "07")},
        {"a value in hex", withWord(good, 6, "1f")},
        {"a short salt", withWord(good, 1, salt.substr(1))},
        {"a salt in capitals", withWord(good, 3, std::string(32, 'A'))},
        {"a salt where a value goes", withWord(good, 8, salt)},
        {"a short coin", withWord(good, 64, salt.substr(2))},
        {"a double space", withWord(good, 10, "3 ")},
    };
    for (const auto &c : cases) {
        DealSecrets secrets;
        // As with commitments, a refused read must leave the sentinel in place.
        secrets.coin = "untouched";
        EXPECT_FALSE(readOpenings(c.text, &secrets)) << c.name;
        EXPECT_EQ(secrets.coin, "untouched") << c.name;
    }
}

}  // namespace
