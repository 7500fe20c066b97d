// Two duels, host and joiner, wired to each other in memory: every game
// message one sends the other receives, unless a test holds it back,
// changes it or puts its own in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "play/duel.h"
#include "rules/notation.h"
#include "support/random_games.h"

namespace {

const char gameId[] = "00112233445566778899aabbccddeeff";

// Pair holds both sides of one duel. The host is built here with fresh secrets, while the joiner
// is built in the constructor so a test can give it other secrets. now is the shared clock in
// milliseconds passed to play and receive, and rtt goes with every delivery.
struct Pair {
    Duel host{DealSide::host, drawSecrets()};
    Duel join;
    std::int64_t now = 1000;
    int rtt = 0;
    // Sees each message on its way; false drops it.
    std::function<bool(bool fromHost, std::string &body)> onTheWay;

    // The steps must run in this order: the host proposes, a pump carries the terms over, the
    // joiner accepts, and a second pump finishes the exchange. The first test expects both sides
    // to be playing after this. The bender is set in the initializer list, before propose runs, so
    // a cheat can reach the very first messages of the game.
    explicit Pair(const TimeControl &clock = TimeControl(), const RuleSet &rules = RuleSet(),
                  const DealSecrets &joinSecrets = drawSecrets(),
                  std::function<bool(bool, std::string &)> bend = nullptr)
        : join(DealSide::join, joinSecrets), onTheWay(std::move(bend)) {
        DuelTerms terms;
        terms.gameId = gameId;
        terms.rules = rules;
        terms.clock = clock;
        terms.hostName = "Alice";
        host.propose(terms);
        pump();
        join.accept("Bob");
        pump();
    }

    // toMove trusts the host's idea of whose move it is, which is fine only while both sides
    // agree.
    Duel &side(DealSide s) { return s == DealSide::host ? host : join; }
    Duel &toMove() { return side(host.sideToMove()); }

    // Delivers messages both ways until neither has any to send.
    void pump() {
        // Delivering a message can make the receiver write replies, so rounds go on until one full
        // round finds both outboxes empty. Each outbox() call hands over what is pending, which is
        // what lets the loop end. A message the bender drops still counts as sent.
        for (bool any = true; any;) {
            any = false;
            for (bool fromHost : {true, false}) {
                Duel &from = fromHost ? host : join, &to = fromHost ? join : host;
                // body is a copy, so onTheWay can rewrite it without changing what the sender
                // kept.
                for (std::string body : from.outbox()) {
                    any = true;
                    if (!onTheWay || onTheWay(fromHost, body))
                        to.receive(body, now, rtt);
                }
            }
        }
    }

    // The side to move plays a random legal move; both sides then agree.
    void playRandom(std::mt19937 &rng) {
        Duel &mover = toMove();
        // If play refuses the move, why() is printed with the failed assertion.
        ASSERT_TRUE(mover.play(randomMove(mover.match().game(), rng, 0.5), now)) << mover.why();
        pump();
    }
};

// Compares only what both sides can know. A face-down cell must agree only on whether a piece is
// there, not on which piece, while a face-up cell must hold the same piece on both sides. The turn
// and the number of plies must also match.
bool sameGame(const Duel &a, const Duel &b) {
    const Game &x = a.match().game(), &y = b.match().game();
    for (int cell = 0; cell < boardCells; cell++) {
        bool up = x.faceUp[cell];
        if (up != (bool)y.faceUp[cell] || (x.piece[cell] == noPiece) != (y.piece[cell] == noPiece) ||
            (up && x.piece[cell] != y.piece[cell]))
            return false;
    }
    return x.turn == y.turn && a.match().history().size() == b.match().history().size();
}

TEST(Duel, TermsDealAndCoinAgreeBothSidesOnWhoOpens) {
    Pair pair;
    EXPECT_EQ(pair.host.phase(), DuelPhase::playing);
    EXPECT_EQ(pair.join.phase(), DuelPhase::playing);
    EXPECT_EQ(pair.join.terms().hostName, "Alice");
    EXPECT_EQ(pair.host.terms().joinName, "Bob");
    EXPECT_NE(pair.host.iOpen(), pair.join.iOpen());
    EXPECT_NE(pair.host.myTurn(), pair.join.myTurn());
}

TEST(Duel, HonestGamesEndWithTheSameBoardsAndADealThatChecks) {
    // Odd seeds use the parsed rule set and even seeds the default, so the 12 games cover both.
    for (unsigned seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        RuleSet rules;
        if (seed % 2)
            parseRuleSet("olympiad+chain", &rules, nullptr);
        Pair pair(TimeControl(), rules);
        while (!pair.host.match().over()) {
            pair.playRandom(rng);
            ASSERT_TRUE(sameGame(pair.host, pair.join));
            ASSERT_FALSE(pair.host.faulted() || pair.join.faulted()) << pair.host.fault() << pair.join.fault();
        }
        ASSERT_EQ(pair.host.phase(), DuelPhase::done);
        ASSERT_EQ(pair.join.phase(), DuelPhase::done);
        // The deal is checked only once the game is done, and both sides must then hold the same
        // whole deal.
        ASSERT_TRUE(pair.host.dealChecked() && pair.join.dealChecked());
        for (int cell = 0; cell < boardCells; cell++)
            EXPECT_EQ(pair.host.wholeDeal()[cell], pair.join.wholeDeal()[cell]);
        // Every flip showed what the whole deal has there.
        const std::vector<Ply> &plies = pair.host.match().history();
        for (const Ply &ply : plies) {
            // Each flip must have shown exactly the piece the whole deal puts on that cell. This
            // ties every revealed piece to the committed deal.
            if (ply.move.kind == moveFlip) {
                EXPECT_EQ(pair.host.wholeDeal()[ply.move.from], ply.before.piece[ply.move.from]);
            }
        }
    }
}

TEST(Duel, TheTranscriptRebuildsEitherSideExactly) {
    std::mt19937 rng(7);
    Pair pair;
    for (int i = 0; i < 30 && !pair.host.match().over(); i++)
        pair.playRandom(rng);
    // A side is rebuilt from its own identity, its secrets and its transcript alone. Replay
    // returns false on any message it rejects. After catchUp the rebuilt side must owe nothing and
    // match the original on board, turn and message counts.
    for (const Duel *original : {&pair.host, &pair.join}) {
        Duel rebuilt(original->me(), original->secrets());
        for (const Exchanged &message : original->transcript())
            ASSERT_TRUE(rebuilt.replay(message, pair.now)) << message.body;
        rebuilt.catchUp(pair.now);
        EXPECT_TRUE(rebuilt.outbox().empty());
        EXPECT_TRUE(sameGame(rebuilt, *original));
        EXPECT_EQ(rebuilt.myTurn(), original->myTurn());
        EXPECT_EQ(rebuilt.sentCount(), original->sentCount());
        EXPECT_EQ(rebuilt.receivedCount(), original->receivedCount());
    }
}

TEST(Duel, ASideRebuiltBeforeItAnsweredAFlipAnswersItThen) {
    Pair pair;
    Duel &mover = pair.toMove();
    Duel &other = &mover == &pair.host ? pair.join : pair.host;
    // The mover flips cell 5 as the opening move. The other side receives it, and its answer is
    // taken from the outbox and thrown away, standing for a program killed before sending.
    ASSERT_TRUE(mover.play(Move(moveFlip, 5, 5), pair.now));
    for (const std::string &body : mover.outbox())
        other.receive(body, pair.now);
    other.outbox();  // its answer never left: it was killed first
    Duel rebuilt(other.me(), other.secrets());
    // The rebuilt side replays the transcript without the "open " messages it sent, so it never
    // saw its answer go out. catchUp must then produce exactly that one answer again.
    for (const Exchanged &message : other.transcript())
        if (!message.sent || message.body.compare(0, 5, "open ") != 0)
            rebuilt.replay(message, pair.now);
    rebuilt.catchUp(pair.now);
    std::vector<std::string> owed = rebuilt.outbox();
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(owed[0].compare(0, 5, "open "), 0);
}

// Each way a message can be bent on its way, and the fault it must give.
struct Cheat {
    const char *name;
    bool fromHost;                                       // whose message is bent
    // A case whose which never matches bends nothing, so its fault has to come from the secrets
    // alone.
    std::function<bool(const std::string &body)> which;  // the first such message is bent
    std::function<void(std::string &body)> bend;
    // The first listed kind also picks the secrets: repeated means the joiner deals with repeating
    // secrets.
    std::vector<FaultKind> caught;                       // how the other side may name it
};

std::vector<std::string> wordsOf(const std::string &body) {
    std::vector<std::string> words;
    size_t at = 0;
    // The body is split on each single space. Two spaces in a row give an empty word, and a body
    // with no space gives one word, itself.
    for (size_t space; (space = body.find(' ', at)) != std::string::npos; at = space + 1)
        words.push_back(body.substr(at, space - at));
    words.push_back(body.substr(at));
    return words;
}

std::string withWord(const std::string &body, size_t index, const std::string &word) {
    std::vector<std::string> words = wordsOf(body);
    words[index] = word;
    std::string out;
    for (const std::string &w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

bool startsWith(const std::string &body, const char *word) { return body.compare(0, std::strlen(word), word) == 0; }

// Another value than the word at index, in range.
std::string otherValue(const std::string &body, size_t index) {
    // Adds one and wraps at boardCells, so the last cell becomes 0 and any other cell the next
    // one.
    return std::to_string((std::stoi(wordsOf(body)[index]) + 1) % boardCells);
}

DealSecrets repeating() {
    DealSecrets secrets = drawSecrets();
    // Copying entry 0 into entry 1 makes the permutation name one piece twice.
    secrets.entry[1] = secrets.entry[0];
    return secrets;
}

TEST(Duel, EachCheatEndsTheGameAsTheCheatersFault) {
    const std::string zeros(32, '0');
    // The first case picks the first move message of exactly five words and changes word 3 to
    // another cell. The others swap a word for a run of 32 zeros, replace a whole message, or add
    // words.
    const Cheat cheats[] = {
        {"the host's flip opens another value", true,
         [](const std::string &b) { return startsWith(b, "move") && wordsOf(b).size() == 5; },
         [](std::string &b) { b = withWord(b, 3, otherValue(b, 3)); }, {FaultKind::opening}},
        {"the joiner's opening with another salt", false, [](const std::string &b) { return startsWith(b, "open"); },
         [&](std::string &b) { b = withWord(b, 3, zeros); }, {FaultKind::opening}},
        {"the joiner's coin does not open", false, [](const std::string &b) { return startsWith(b, "coin"); },
         [&](std::string &b) { b = withWord(b, 1, zeros); }, {FaultKind::opening}},
        {"a move against the rules", true, [](const std::string &b) { return startsWith(b, "move"); },
         [](std::string &b) { b = "move a1a3 -"; }, {FaultKind::illegalMove}},
        {"a message out of place", false, [](const std::string &b) { return startsWith(b, "open"); },
         [](std::string &b) { b = "accept"; }, {FaultKind::protocol}},
        {"a malformed message", true, [](const std::string &b) { return startsWith(b, "move"); },
         [](std::string &b) { b += " extra words"; }, {FaultKind::protocol}},
        {"openings at the end that are not the ones committed", false,
         [](const std::string &b) { return startsWith(b, "reveal"); },
         [&](std::string &b) { b = withWord(b, 2, zeros); }, {FaultKind::deal}},
        {"a permutation that names a piece twice", false, [](const std::string &) { return false; },
         [](std::string &) {}, {FaultKind::repeated, FaultKind::deal}},
    };
    for (const Cheat &cheat : cheats) {
        SCOPED_TRACE(cheat.name);
        // Only the last case lists repeated first, so only it gives the joiner repeating secrets.
        bool twice = cheat.caught[0] == FaultKind::repeated;
        bool bent = false;
        Pair pair(TimeControl(), RuleSet(), twice ? repeating() : drawSecrets(),
                  [&](bool fromHost, std::string &body) {
                      // bent makes sure only the first matching message from the chosen side is
                      // changed. Every message is still delivered, bent or not.
                      if (!bent && fromHost == cheat.fromHost && cheat.which(body)) {
                          cheat.bend(body);
                          bent = true;
                      }
                      return true;
                  });
        std::mt19937 rng(3);
        Duel &honest = cheat.fromHost ? pair.join : pair.host;
        // Play goes on until the honest side faults or the game ends. A cheat in the reveal shows
        // only after the game is over, so the loop has to be able to run to the end.
        while (!honest.faulted() && !pair.host.match().over())
            pair.playRandom(rng);
        // A cheat at the end shows once the game is over: play it out.
        ASSERT_TRUE(honest.faulted());
        // The honest side must blame the cheater's side, with one of the listed kinds, and the
        // game must have ended by fault.
        EXPECT_EQ(honest.faultBy(), cheat.fromHost ? DealSide::host : DealSide::join);
        EXPECT_NE(std::find(cheat.caught.begin(), cheat.caught.end(), honest.faultKind()), cheat.caught.end())
            << honest.fault();
        EXPECT_TRUE(honest.match().over());
        EXPECT_EQ(honest.match().ended(), endedFault);
        // Told of it, the cheater's own record says so too.
        Duel &cheater = cheat.fromHost ? pair.host : pair.join;
        // The cheater learns of the fault only through messages, which the pumps in playRandom
        // delivered.
        EXPECT_TRUE(cheater.faulted());
        EXPECT_EQ(cheater.faultBy(), cheater.me());
    }
}

TEST(Duel, AMoverClaimingTimeItCannotHaveIsChargedWhatTheOtherSaw) {
    Pair pair(TimeControl{1, 0});
    pair.rtt = 20;
    Duel &mover = pair.toMove();
    Duel &other = &mover == &pair.host ? pair.join : pair.host;
    // The mover says it took no time; the other saw 10 s pass.
    pair.onTheWay = [&](bool, std::string &body) {
        if (startsWith(body, "move"))
            body = withWord(body, 2, "60000");
        return true;
    };
    pair.now += 10000;
    ASSERT_TRUE(mover.play(Move(moveFlip, 0, 0), pair.now));
    pair.pump();
    // The other side ignores the stated value and charges what it saw: 10000 ms elapsed less the
    // 20 ms rtt, so 60000 - 9980 = 50020 ms left, and it raises no fault.
    EXPECT_EQ(other.timeLeft(mover.me(), pair.now), 60000 - (10000 - 20));
    EXPECT_FALSE(other.faulted());
}

TEST(Duel, ClocksRunOutAndAGameLeftCanBeClaimed) {
    {
        Pair pair(TimeControl{1, 0});
        std::mt19937 rng(5);
        pair.playRandom(rng);  // the first flip settles the sides
        Duel &mover = pair.toMove();
        Duel &other = &mover == &pair.host ? pair.join : pair.host;
        // At 59000 ms the mover still has time and the other cannot claim. At 60000 ms the mover's
        // own check calls the time out, and after pumping the other side wins by forfeit.
        pair.now += 59000;
        EXPECT_FALSE(mover.ownTimeOut(pair.now));
        EXPECT_FALSE(other.claim(pair.now, 0));
        pair.now += 1000;
        ASSERT_TRUE(mover.ownTimeOut(pair.now));
        pair.pump();
        EXPECT_EQ(other.match().ended(), endedTimeForfeit);
        EXPECT_EQ(other.match().winner(), other.mySide());
    }
    {
        // The mover's program is gone: the other claims once its time and
        // the grace have passed.
        Pair pair(TimeControl{1, 0});
        std::mt19937 rng(5);
        pair.playRandom(rng);
        Duel &mover = pair.toMove();
        Duel &other = &mover == &pair.host ? pair.join : pair.host;
        // A claim exactly at the time limit plus claimGraceMs is refused, and one millisecond
        // later it is granted. The mover then learns of the forfeit through the pump.
        pair.now += 60000 + claimGraceMs;
        EXPECT_FALSE(other.claim(pair.now, 0));
        pair.now += 1;
        ASSERT_TRUE(other.claim(pair.now, 0));
        EXPECT_EQ(other.match().ended(), endedTimeForfeit);
        pair.pump();
        EXPECT_EQ(mover.match().ended(), endedTimeForfeit);
    }
    {
        Pair pair;
        std::mt19937 rng(5);
        pair.playRandom(rng);
        Duel &mover = pair.toMove();
        Duel &other = &mover == &pair.host ? pair.join : pair.host;
        // With the default TimeControl, the claim is that the game was left. It too needs strictly
        // more than leftAfterMs to pass, and a side cannot claim against itself.
        pair.now += leftAfterMs;
        EXPECT_FALSE(other.claim(pair.now, 0));
        EXPECT_FALSE(mover.claim(pair.now + 1, 0));  // not against oneself
        ASSERT_TRUE(other.claim(pair.now + 1, 0));
        pair.pump();
        EXPECT_EQ(mover.match().ended(), endedLeft);
        EXPECT_EQ(mover.match().winner(), other.mySide());
    }
}

TEST(Duel, OffersWaitForTheirAnswer) {
    Pair pair;
    std::mt19937 rng(11);
    for (int i = 0; i < 4; i++)
        pair.playRandom(rng);
    Duel &mover = pair.toMove();
    Duel &other = &mover == &pair.host ? pair.join : pair.host;
    size_t plies = mover.match().history().size();

    // The side not to move asks to take back its last move; allowed.
    ASSERT_TRUE(other.offerTakeBack());
    pair.pump();
    EXPECT_FALSE(mover.myTurn());  // it must answer first
    EXPECT_EQ(mover.offerFromThem(), Offer::takeBack);
    // Accepting the take-back removes exactly one ply, the offerer's own, and it is the offerer's
    // turn again.
    ASSERT_TRUE(mover.answerOffer(true, pair.now));
    pair.pump();
    EXPECT_EQ(other.match().history().size(), plies - 1);
    EXPECT_TRUE(sameGame(pair.host, pair.join));
    EXPECT_TRUE(other.myTurn());

    // A draw offered and declined, then offered and taken.
    ASSERT_TRUE(other.offerDraw());
    pair.pump();
    // A declined draw leaves the game going and the offerer still to move, with the refusal
    // reported to it.
    ASSERT_TRUE(mover.answerOffer(false, pair.now));
    pair.pump();
    EXPECT_TRUE(other.takeDeclined());
    EXPECT_TRUE(other.myTurn());
    ASSERT_TRUE(other.offerDraw());
    pair.pump();
    ASSERT_TRUE(mover.answerOffer(true, pair.now));
    pair.pump();
    EXPECT_EQ(pair.host.match().ended(), endedAgreedDraw);
    EXPECT_EQ(pair.join.match().ended(), endedAgreedDraw);
    // An agreed draw still ends with the deal checked on both sides.
    EXPECT_TRUE(pair.host.dealChecked() && pair.join.dealChecked());
}

}  // namespace

namespace {

// One message of an honest game, bent at random on its way: a byte
// changed, the line cut, a word doubled or dropped. Whatever comes, the
// receiver takes it as a legal message or ends the game as the sender's
// fault: it never holds a move the rules refuse, nor a fault that goes on.
TEST(Duel, AnyBentMessageIsTakenAsLegalOrFaulted) {
    for (unsigned seed = 1; seed <= 200; seed++) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        // target is the index of the one message bent, counted over both directions from the first
        // setup message. If fewer messages pass, nothing is bent.
        int target = (int)(rng() % 40);
        int seen = 0;
        Pair pair(TimeControl{5, 0}, RuleSet(), drawSecrets(), [&](bool, std::string &body) {
            if (seen++ != target)
                return true;
            switch (rng() % 4) {
            case 0:
                // Case 0 puts a printable character in place of one byte. Case 1 cuts the body to
                // a random shorter length. Case 2 appends its first word again. The default drops
                // the last word when there is a space.
                body[rng() % body.size()] = (char)(0x20 + rng() % 0x5f);
                break;
            case 1:
                body.resize(rng() % body.size());
                break;
            case 2:
                body += " " + body.substr(0, body.find(' '));
                break;
            default: {
                size_t space = body.rfind(' ');
                if (space != std::string::npos)
                    body.erase(space);
            }
            }
            return true;
        });
        // Play stops after 60 plies, at the end of the game, or once neither side thinks it is its
        // turn, as can happen after a fault.
        for (int i = 0; i < 60 && !pair.host.match().over() && (pair.host.myTurn() || pair.join.myTurn()); i++)
            pair.playRandom(rng);
        for (const Duel *side : {&pair.host, &pair.join}) {
            // Every ply either side holds is legal where it stands.
            for (const Ply &ply : side->match().history())
                ASSERT_EQ(checkMove(&ply.before, ply.move), moveAllowed);
            if (side->faulted()) {
                EXPECT_TRUE(side->match().over());
            }
        }
    }
}

}  // namespace
