/*
 * Keeps a game over a line in step on both sides: every message, sent or received, goes through
 * apply, which checks it against the phase (terms, deal, playing, reveal, done) and the game,
 * plays it on match_ and keeps it in transcript_. The deal is hidden behind commitments: each side
 * commits, then opens a coin that picks the opener, and a flip is played only once the host's
 * entry for the cell and the joiner's entry that it names are both opened. After every change
 * react sends what this side owes. At the end both sides reveal their openings for checkDeal, and
 * a received message that fails a check ends the game with a fault against the other side.
 */
#include "play/duel.h"

#include <algorithm>

#include "crypto/crypto.h"
#include "net/wire.h"
#include "rules/notation.h"
#include "rules/visible.h"

namespace {

// The deal before anything is known: every piece in its own cell, a
// stand-in until its cell's openings show what lies there.
Match standInMatch(const RuleSet &rules) {
    // The identity deal stands in until cells are opened; each flip puts its real piece in through
    // match_.reveal.
    int deal[boardCells];
    for (int cell = 0; cell < boardCells; cell++)
        deal[cell] = cell;
    return Match(deal, twoPlayers, 0, rules);
}

// A message's words after its kind, as they came: one space between two.
std::string afterKind(const std::vector<std::string> &words) {
    std::string text;
    // Joins the words from index 1 on with single spaces and drops the kind, so {"commit", "a",
    // "b"} gives "a b".
    for (size_t i = 1; i < words.size(); i++)
        text += (i > 1 ? " " : "") + words[i];
    return text;
}

// How much of the message that broke the game a fault message quotes.
const size_t faultShownBytes = 512;

}  // namespace

std::string timeControlText(const TimeControl &clock) {
    // A clock that is off is written "none"; otherwise minutes 10 and seconds 5 give "10+5".
    if (!clock.on())
        return "none";
    return std::to_string(clock.minutes) + "+" + std::to_string(clock.seconds);
}

bool parseTimeControl(const std::string &text, TimeControl *clock) {
    if (text == "none") {
        *clock = TimeControl();
        return true;
    }
    // Both numbers must lie in 0..600, and a reading whose on() is false is refused, which leaves
    // "none" as the only text for no clock; *clock is written only on success.
    size_t plus = text.find('+');
    TimeControl read;
    if (plus == std::string::npos || !parseNumber(text.substr(0, plus), 0, 600, &read.minutes) ||
        !parseNumber(text.substr(plus + 1), 0, 600, &read.seconds) || !read.on())
        return false;
    *clock = read;
    return true;
}

Duel::Duel(DealSide me, const DealSecrets &secrets)
    : me_(me), secrets_(secrets), match_(standInMatch(RuleSet())), chainStart_(match_) {}

// The host's first message, five words for applyTerms; the name is encoded so that it stays one
// word.
void Duel::propose(const DuelTerms &terms) {
    send("game " + terms.gameId + " " + ruleSetText(terms.rules) + " " +
         timeControlText(terms.clock) + " " + net::encodeName(terms.hostName));
}

// Applying the join needs the host's terms already received and moves the phase to deal; react
// then sends this side's commitments at once.
void Duel::accept(const std::string &joinName) {
    send("join " + net::encodeName(joinName));
    react(0);
}

// Hands over the messages queued since the last call, in the order sent, and empties the queue.
std::vector<std::string> Duel::outbox() {
    std::vector<std::string> out;
    out.swap(outbox_);
    return out;
}

bool Duel::receive(const std::string &body, std::int64_t nowMs, int rttMs) {
    // A received message that fails is a protocol fault unless the refusal names another kind.
    whyKind_ = FaultKind::protocol;
    if (!apply(false, body, nowMs, rttMs)) {
        // Only the first fault stands; faultOf blames the other side and queues a fault message
        // quoting body, and react still runs so this side's reveal can follow.
        if (!faulted())
            faultOf(other(me_), why_, body);
        react(nowMs);
        return false;
    }
    react(nowMs);
    return true;
}

bool Duel::lineFault(const std::string &why, const std::string &line) {
    // A line failure once the game is over changes nothing; before that it is blamed on the other
    // side as a line fault.
    if (phase_ == DuelPhase::reveal || phase_ == DuelPhase::done)
        return false;
    whyKind_ = FaultKind::line;
    faultOf(other(me_), why, line);
    react(0);
    return true;
}

// This side's message is checked and played like a received one before it is queued; a refused one
// is never sent, and why_ holds the reason.
bool Duel::send(const std::string &body, std::int64_t nowMs) {
    if (!apply(true, body, nowMs, 0))
        return false;
    outbox_.push_back(body);
    return true;
}

// Keeps the reason and its kind for faultOf or the caller, and returns false so every check can
// return it directly.
bool Duel::refuse(const std::string &why, FaultKind kind) {
    why_ = why;
    whyKind_ = kind;
    return false;
}

// Sends whatever this side owes now, in the protocol's order; each send changes the state, so the
// later tests in the same call see it (the coin follows the commitments once both sides have
// committed).
void Duel::react(std::int64_t nowMs) {
    // Both sides' first messages, the terms, have been counted.
    bool termsDone = counts_[0] > 0 && counts_[1] > 0;
    if (phase_ == DuelPhase::deal && termsDone && !committed_[index(me_)]) {
        DealCommitments mine = commitTo(me_, secrets_);
        send("commit " + commitmentsText(mine));
    }
    if (phase_ == DuelPhase::deal && committed_[0] && committed_[1] && coins_[index(me_)].empty())
        send("coin " + secrets_.coin, nowMs);
    // A flip waits for two openings in turn: the host opens its entry for the cell, then the
    // joiner opens the entry whose number that value gives.
    if (phase_ == DuelPhase::playing && pendingCell_ >= 0) {
        const Entry &host = hostEntry_[pendingCell_];
        if (!host.open && me_ == DealSide::host)
            send("open " + std::to_string(pendingCell_) + " " +
                 std::to_string(secrets_.entry[pendingCell_]) + " " + secrets_.salt[pendingCell_], nowMs);
        else if (host.open && !joinEntry_[host.value].open && me_ == DealSide::join)
            send("open " + std::to_string(host.value) + " " + std::to_string(secrets_.entry[host.value]) +
                 " " + secrets_.salt[host.value], nowMs);
    }
    // Once the game is over, each side reveals all its openings once.
    if (phase_ == DuelPhase::reveal && !haveReveal_[index(me_)])
        send("reveal " + openingsText(secrets_), nowMs);
    // A fault found by checkReveal goes out only here, after the reveal that showed it is in the
    // transcript.
    if (faultToTell_)
        send("fault " + net::encodeName(fault_) + " " + net::encodeName(faultMessage_.substr(0, faultShownBytes)),
             nowMs);
}

// sent tells whose message this is; counts_[0] counts this side's messages and counts_[1] the
// other's, and that count decides which kind is expected next.
bool Duel::apply(bool sent, const std::string &body, std::int64_t nowMs, int rttMs) {
    std::vector<std::string> words;
    if (!net::splitWords(body, &words))
        return refuse("a message that is not words with one space between two");
    const std::string &kind = words[0];
    int number = counts_[sent ? 0 : 1];
    bool ok;
    // Once the game is over, only the awaited reveal and fault messages are acted on.
    bool over = phase_ == DuelPhase::reveal || phase_ == DuelPhase::done;
    if (over && !(kind == "reveal" && phase_ == DuelPhase::reveal) && kind != "fault") {
        // Sent before its sender saw the end (a move crossing a claim):
        // kept in the transcript, which both sides count, and nothing more.
        transcript_.push_back(Exchanged{sent, body});
        // Counted all the same, so each side's message count stays equal on both ends.
        counts_[sent ? 0 : 1]++;
        return true;
    }
    // Each side's first three messages are the terms, its commitments and
    // its coin, in that order; the rest follow the game.
    if (kind == "fault")
        ok = applyFault(sent, words);
    else if (number == 0)
        ok = (kind == "game" || kind == "join") ? applyTerms(sent, words)
                                                : refuse("\"" + kind + "\" before the game's terms");
    else if (number == 1)
        ok = kind == "commit" ? applyCommit(sent, words) : refuse("\"" + kind + "\" before the commitments");
    else if (number == 2)
        ok = kind == "coin" ? applyCoin(sent, words, nowMs) : refuse("\"" + kind + "\" before the coin");
    else if (kind == "move")
        ok = applyMove(sent, words, nowMs, rttMs);
    else if (kind == "open")
        ok = applyOpen(sent, words, nowMs);
    else if (kind == "offer")
        ok = applyOffer(sent, words);
    else if (kind == "accept" || kind == "decline")
        ok = words.size() == 1 ? applyAnswer(sent, kind == "accept", nowMs) : refuse("a malformed answer");
    else if (kind == "resign" || kind == "claim" || kind == "flag")
        ok = applyEnd(sent, words);
    else if (kind == "reveal")
        ok = applyReveal(sent, words);
    else
        ok = refuse("an unknown message \"" + kind + "\"");
    // A refused message is neither kept nor counted.
    if (!ok)
        return false;
    transcript_.push_back(Exchanged{sent, body});
    counts_[sent ? 0 : 1]++;
    return true;
}

bool Duel::applyTerms(bool sent, const std::vector<std::string> &words) {
    // The host's message must be "game" with id, rules, clock and name; the joiner's must be
    // "join" with its name.
    DealSide from = sent ? me_ : other(me_);
    std::string name;
    if (from == DealSide::host) {
        DuelTerms terms;
        std::string why;
        if (words[0] != "game" || words.size() != 5)
            return refuse("the host's terms are malformed");
        if (!isLowerHex(words[1], 32))
            return refuse("the game's id is not 32 hex digits");
        if (!parseRuleSet(words[2], &terms.rules, &why))
            return refuse("the host's rules: " + why);
        if (!parseTimeControl(words[3], &terms.clock))
            return refuse("the host's clock is not \"none\" or minutes+seconds");
        if (!net::decodeName(words[4], &terms.hostName) || terms.hostName.size() > maxNameBytes)
            return refuse("the host's name is malformed");
        terms.gameId = words[1];
        // A joiner's name already known is kept while the host's terms replace the rest.
        terms.joinName = terms_.joinName;
        terms_ = terms;
        match_ = standInMatch(terms.rules);
        proposed_ = true;
    } else {
        if (words[0] != "join" || words.size() != 2)
            return refuse("the joiner's answer is malformed");
        // A join needs the host's terms first, and accepting it moves the game to the deal phase.
        if (!proposed_)
            return refuse("the joiner answered before the host's terms");
        if (!net::decodeName(words[1], &terms_.joinName) || terms_.joinName.size() > maxNameBytes)
            return refuse("the joiner's name is malformed");
        phase_ = DuelPhase::deal;
    }
    return true;
}

bool Duel::applyCommit(bool sent, const std::vector<std::string> &words) {
    DealSide from = sent ? me_ : other(me_);
    // Commitments are taken only in the deal phase, and each side's only as its second message.
    if (phase_ != DuelPhase::deal)
        return refuse("commitments before the terms were agreed");
    std::string text = afterKind(words);
    if (!readCommitments(text, &commits_[index(from)]))
        return refuse("the commitments are malformed");
    committed_[index(from)] = true;
    return true;
}

bool Duel::applyCoin(bool sent, const std::vector<std::string> &words, std::int64_t nowMs) {
    DealSide from = sent ? me_ : other(me_);
    // Both commitments must be in before either coin is opened.
    if (!committed_[0] || !committed_[1])
        return refuse("a coin opened before both sides committed");
    if (words.size() != 2 || !opensCoin(commits_[index(from)], from, words[1]))
        return refuse(std::string("the ") + (from == DealSide::host ? "host" : "joiner") +
                          "'s coin does not match its commitment",
                      FaultKind::opening);
    coins_[index(from)] = words[1];
    // With both coins in, the opener is chosen, play begins and each clock starts at minutes *
    // 60000 ms (10 minutes gives 600000); the first turn is timed from now.
    if (!coins_[0].empty() && !coins_[1].empty()) {
        opener_ = hostOpens(coins_[0], coins_[1]) ? DealSide::host : DealSide::join;
        phase_ = DuelPhase::playing;
        left_[0] = left_[1] = terms_.clock.minutes * 60000LL;
        turnSince_ = nowMs;
    }
    return true;
}

std::string Duel::clockWord(std::int64_t left) const {
    // Without a clock the time word is "-"; with one, a negative time left goes out as 0.
    return terms_.clock.on() ? std::to_string(std::max<std::int64_t>(left, 0)) : "-";
}

bool Duel::readClock(DealSide from, bool sent, const std::string &word, std::int64_t nowMs,
                     int rttMs, std::int64_t *left) {
    // Without a clock the word must be "-" (refuse returns false otherwise), and the time counts
    // as 0.
    if (!terms_.clock.on()) {
        *left = 0;
        return word == "-" || refuse("a time sent in a game without a clock");
    }
    int reported;
    if (!parseNumber(word, 0, 999999999, &reported))
        return refuse("a move's time is not a number of milliseconds");
    // This side's own figure is taken as it stands.
    if (sent) {
        *left = reported;
        return true;
    }
    // The mover's own figure, unless it claims to have used less time than
    // this side saw pass, less the line's round trip.
    std::int64_t before = left_[index(from)] + incrementMs();
    std::int64_t seen = std::max<std::int64_t>(0, nowMs - turnSince_ - rttMs);
    std::int64_t used = std::max<std::int64_t>(before - reported, seen);
    *left = std::max<std::int64_t>(0, before - used);
    return true;
}

// Openings made by this side are recorded without checks; the other side's are checked against its
// commitment and against values already open in its other entries.
bool Duel::openEntry(DealSide from, int entry, int value, const std::string &salt) {
    const char *who = from == DealSide::host ? "host" : "joiner";
    Entry *entries = from == DealSide::host ? hostEntry_ : joinEntry_;
    entries[entry].open = true;  // this side's own openings are its secrets: nothing to check
    entries[entry].value = value;
    if (from == me_)
        return true;
    // Closed again while the checks run, so a refused opening leaves the entry not open.
    entries[entry].open = false;
    if (!opens(commits_[index(from)], from, entry, value, salt))
        return refuse(std::string("the ") + who + "'s opening of entry " + std::to_string(entry) +
                          " does not match its commitment",
                      FaultKind::opening);
    // One side's open entries must all name different values; a repeat is a repeated fault.
    for (int i = 0; i < boardCells; i++)
        if (i != entry && entries[i].open && entries[i].value == value)
            return refuse(std::string("the ") + who + "'s entries " + std::to_string(i) + " and " +
                          std::to_string(entry) + " both name " + std::to_string(value), FaultKind::repeated);
    entries[entry].open = true;
    entries[entry].value = value;
    return true;
}

// The piece under a cell is known only when the host's entry for the cell is open and the joiner's
// entry it points to is open too; that joiner value is the piece.
int Duel::pieceIfKnown(int cell) const {
    const Entry &host = hostEntry_[cell];
    if (!host.open || !joinEntry_[host.value].open)
        return noPiece;
    return joinEntry_[host.value].value;
}

DealSide Duel::sideOfColour(int colour) const {
    // The first ply's side is the opener's colour, which maps each colour to the opener or to the
    // other side.
    int openerColour = plySide(match_.history().front());
    return colour == openerColour ? opener_ : other(opener_);
}

DealSide Duel::sideToMove() const {
    int turn = match_.game().turn;
    // Before the first flip, turn is noSide and the opener moves.
    return turn == noSide ? opener_ : sideOfColour(turn);
}

int Duel::mySide() const {
    // No colour belongs to this side until the first flip has set turn.
    if (match_.game().turn == noSide)
        return noSide;
    int openerColour = plySide(match_.history().front());
    return me_ == opener_ ? openerColour : 1 - openerColour;
}

bool Duel::myTurn() const {
    // Never while a flip waits for its openings or any offer waits for its answer.
    return phase_ == DuelPhase::playing && pendingCell_ < 0 && myOffer_ == Offer::none &&
           theirOffer_ == Offer::none && sideToMove() == me_ && !match_.over();
}

bool Duel::applyMove(bool sent, const std::vector<std::string> &words, std::int64_t nowMs, int rttMs) {
    DealSide from = sent ? me_ : other(me_);
    // The checks run from phase and waiting state to turn, form and rules, so the fault's kind
    // fits the first problem found.
    if (phase_ != DuelPhase::playing)
        return refuse("a move before the deal was ready");
    if (pendingCell_ >= 0)
        return refuse("a move while a flip waited for its openings");
    if (myOffer_ != Offer::none || theirOffer_ != Offer::none)
        return refuse("a move while an offer waited for its answer");
    if (sideToMove() != from)
        return refuse("a move out of turn", FaultKind::illegalMove);
    // Three words (kind, move, clock), or five for a host's flip that carries its entry and salt.
    if (words.size() != 3 && words.size() != 5)
        return refuse("a malformed move");
    Move move;
    // The move text is read against the visible position.
    if (!parseMove(words[1], visibleFrom(match_.game()), &move))
        return refuse("\"" + words[1] + "\" is not a move");
    Refusal refusal = checkMove(&match_.game(), move);
    if (refusal != moveAllowed)
        return refuse("the move " + words[1] + " is against the rules", FaultKind::illegalMove);
    std::int64_t left;
    // A failed clock reading has already set why_, so its false is passed on as it is.
    if (!readClock(from, sent, words[2], nowMs, rttMs, &left))
        return false;
    // Anything but a flip is played at once.
    if (move.kind != moveFlip) {
        if (words.size() != 3)
            return refuse("an opening sent with a move that flips nothing");
        match_.play(move);
        moved(from, left, nowMs);
        return true;
    }
    // A flip: the host's flip carries its opening for the cell, unless
    // the cell's pieces are open already (flipped before a take-back).
    bool hostOwes = from == DealSide::host && !hostEntry_[move.from].open;
    // The flip has five words exactly when the host owes its opening.
    if (hostOwes != (words.size() == 5))
        return refuse(hostOwes ? "the host's flip came without its opening" : "a flip with an opening it does not owe");
    if (hostOwes) {
        int value;
        if (!parseNumber(words[3], 0, boardCells - 1, &value) || !isLowerHex(words[4], 32))
            return refuse("a malformed opening with the flip");
        if (!openEntry(from, move.from, value, words[4]))
            return false;
    }
    // The flip waits with its mover and clock; it plays at once when both openings are already
    // known.
    pendingCell_ = move.from;
    pendingBy_ = from;
    pendingClock_ = left;
    if (pieceIfKnown(move.from) != noPiece)
        makeFlip(nowMs);
    return true;
}

bool Duel::applyOpen(bool sent, const std::vector<std::string> &words, std::int64_t nowMs) {
    DealSide from = sent ? me_ : other(me_);
    // Only a waiting flip asks for openings; the host's entry for the cell shows who owes the next
    // one.
    if (phase_ != DuelPhase::playing || pendingCell_ < 0)
        return refuse("an opening that no flip asked for");
    const Entry &host = hostEntry_[pendingCell_];
    DealSide owes = host.open ? DealSide::join : DealSide::host;
    int entry = host.open ? host.value : pendingCell_;
    int value;
    if (words.size() != 4 || !parseNumber(words[2], 0, boardCells - 1, &value) || !isLowerHex(words[3], 32))
        return refuse("a malformed opening");
    // The sender must be the side that owes the opening, and it must name the very entry asked
    // for.
    if (from != owes || words[1] != std::to_string(entry))
        return refuse("an opening of an entry the flip did not ask for");
    if (!openEntry(from, entry, value, words[3]))
        return false;
    // The flip plays once its second opening is in; after the host's opening, react has the joiner
    // send its own.
    if (pieceIfKnown(pendingCell_) != noPiece)
        makeFlip(nowMs);
    return true;
}

void Duel::makeFlip(std::int64_t nowMs) {
    int cell = pendingCell_;
    match_.reveal(cell, pieceIfKnown(cell));
    match_.play(Move(moveFlip, cell, cell));
    pendingCell_ = -1;
    moved(pendingBy_, pendingClock_, nowMs);
}

void Duel::moved(DealSide mover, std::int64_t left, std::int64_t nowMs) {
    // The mover's clock takes the time read, the next turn is timed from now, and a game over on
    // the board moves on to the reveal.
    left_[index(mover)] = left;
    turnSince_ = nowMs;
    if (match_.over())
        endGame();
}

bool Duel::applyOffer(bool sent, const std::vector<std::string> &words) {
    DealSide from = sent ? me_ : other(me_);
    // Offers are taken only while playing, with no flip waiting, after the first flip.
    if (phase_ != DuelPhase::playing || pendingCell_ >= 0 || match_.game().turn == noSide)
        return refuse("an offer out of place");
    if (myOffer_ != Offer::none || theirOffer_ != Offer::none)
        return refuse("an offer while another waited for its answer");
    Offer offer;
    // Only the side to move may offer a draw.
    if (words.size() == 2 && words[1] == "draw") {
        if (sideToMove() != from)
            return refuse("a draw offered out of turn");
        offer = Offer::draw;
    } else if (words.size() == 3 && words[1] == "takeback") {
        // Back to the asker's previous turn: its own last move, and the
        // other's after it when that was made.
        int plies = sideToMove() == from ? 2 : 1;
        if (words[2] != std::to_string(plies) || (int)match_.history().size() < plies)
            return refuse("a take-back of other moves than the asker's last");
        offer = Offer::takeBack;
        offerPlies_ = plies;
    } else {
        return refuse("a malformed offer");
    }
    (sent ? myOffer_ : theirOffer_) = offer;
    return true;
}

bool Duel::applyAnswer(bool sent, bool accepted, std::int64_t nowMs) {
    // An answer is to the other side's offer: a sent answer clears theirOffer_, a received one
    // myOffer_.
    Offer &offer = sent ? theirOffer_ : myOffer_;
    if (offer == Offer::none)
        return refuse("an answer to no offer");
    Offer answered = offer;
    offer = Offer::none;
    if (!accepted) {
        // Only a decline of this side's offer is remembered, for takeDeclined.
        declined_ = !sent;
        return true;
    }
    if (answered == Offer::draw) {
        match_.agreeDraw();
        endGame();
    } else {
        // offerPlies_ is the count the offer named; the clock for the turn restarts from now.
        for (int i = 0; i < offerPlies_; i++)
            match_.takeBack();
        turnSince_ = nowMs;
    }
    return true;
}

bool Duel::takeDeclined() {
    // Read once: reading clears it.
    bool was = declined_;
    declined_ = false;
    return was;
}

bool Duel::applyEnd(bool sent, const std::vector<std::string> &words) {
    DealSide from = sent ? me_ : other(me_);
    // Ends are taken only while playing and with no flip waiting.
    if (phase_ != DuelPhase::playing || pendingCell_ >= 0)
        return refuse("\"" + words[0] + "\" out of place");
    if (words[0] == "resign" || words[0] == "flag") {
        // One's own end: giving up, or one's own clock run out.
        if (words.size() != 1 || sideToMove() != from || match_.game().turn == noSide)
            return refuse("\"" + words[0] + "\" out of turn");
        if (words[0] == "resign")
            match_.giveUp();
        else
            match_.endAs(endedTimeForfeit);
        endGame();
        return true;
    }
    bool time = words.size() == 2 && words[1] == "time";
    if (!time && !(words.size() == 2 && words[1] == "left"))
        return refuse("a malformed claim");
    // A time claim needs a clock; a claim that the game was left needs none.
    if (time != terms_.clock.on())
        return refuse(time ? "a claim on time in a game without a clock" : "a claim that the game was left, with a clock");
    if (sideToMove() == from) {
        // The claimer's last move crossed the claim: the claim stands, as
        // the claimer saw the game, and that move is taken back.
        if (match_.history().empty() || sent)
            return refuse("a claim against oneself");
        match_.takeBack();
    }
    // Tested after any take-back, so a claim that would undo the first flip is refused.
    if (match_.game().turn == noSide)
        return refuse("a claim before the first flip");
    match_.endAs(time ? endedTimeForfeit : endedLeft);
    endGame();
    return true;
}

void Duel::endGame() {
    // Offers and any waiting flip are dropped; only a game in play moves on to the reveal.
    myOffer_ = theirOffer_ = Offer::none;
    pendingCell_ = -1;
    if (phase_ == DuelPhase::playing)
        phase_ = DuelPhase::reveal;
}

bool Duel::applyReveal(bool sent, const std::vector<std::string> &words) {
    DealSide from = sent ? me_ : other(me_);
    // Each side reveals once, and the deal is checked when both reveals are in.
    if (phase_ != DuelPhase::reveal)
        return refuse("openings revealed before the game ended");
    if (haveReveal_[index(from)])
        return refuse("openings revealed twice");
    std::string text = afterKind(words);
    if (!readOpenings(text, &revealed_[index(from)]))
        return refuse("the revealed openings are malformed");
    haveReveal_[index(from)] = true;
    if (!sent)
        theirReveal_ = "reveal " + text;  // the evidence, should the check fail
    if (haveReveal_[0] && haveReveal_[1])
        checkReveal();
    return true;
}

void Duel::checkReveal() {
    // Each cell's piece as flipped in play, or noPiece, for checkDeal to compare with the revealed
    // deal.
    int flipped[boardCells];
    for (int cell = 0; cell < boardCells; cell++)
        flipped[cell] = pieceIfKnown(cell);
    DealCheck check = checkDeal(commits_[0], revealed_[0], commits_[1], revealed_[1], flipped);
    // The game is done either way; only a check that passes stores the whole deal.
    phase_ = DuelPhase::done;
    if (!check.ok) {
        // Our own openings are ours: a check that fails is the other's.
        if (!faulted()) {
            faultBy_ = index(other(me_));
            faultKind_ = FaultKind::deal;
            fault_ = check.why;
            faultMessage_ = theirReveal_;
            match_.endAs(endedFault);
            faultToTell_ = true;  // once the reveal that showed it is in the transcript
        }
        return;
    }
    dealChecked_ = true;
    // wholeDeal_ takes the checked deal, one piece for each cell.
    std::copy(check.deal, check.deal + boardCells, wholeDeal_);
}

// Only the first fault counts; a later one changes nothing and returns false.
bool Duel::faultOf(DealSide side, const std::string &why, const std::string &body) {
    if (faulted())
        return false;
    faultBy_ = index(side);
    faultKind_ = whyKind_;
    fault_ = why;
    faultMessage_ = body;
    match_.endAs(endedFault);
    endGame();
    // The evidence the other side is shown, cut to keep the line short;
    // this side's record keeps it whole.
    if (side != me_)
        send("fault " + net::encodeName(why) + " " + net::encodeName(body.substr(0, faultShownBytes)));
    // Always false, so callers can pass it on as a refusal.
    return false;
}

bool Duel::applyFault(bool sent, const std::vector<std::string> &words) {
    std::string why, body;
    if (words.size() != 3 || !net::decodeName(words[1], &why) || !net::decodeName(words[2], &body))
        return refuse("a malformed fault");
    // Applying any fault message, the one react sends included, clears faultToTell_, so a queued
    // fault goes out once.
    faultToTell_ = false;
    if (sent) {  // ours, sent once faultOf had judged: replayed from the transcript
        // Met only on a replay; in a live game faultOf has set these before the message was sent.
        if (!faulted()) {
            faultBy_ = index(other(me_));
            fault_ = why;
            faultMessage_ = body;
            match_.endAs(endedFault);
        }
    } else if (!faulted()) {
        // A received fault blames this side as reported, unless a fault already stands.
        faultBy_ = index(me_);
        faultKind_ = FaultKind::reported;
        fault_ = "the other side reports: " + why;
        faultMessage_ = body;
        match_.endAs(endedFault);
    }
    if (phase_ == DuelPhase::terms || phase_ == DuelPhase::deal)
        phase_ = DuelPhase::done;  // nothing was dealt: nothing to reveal
    // Clears offers and any waiting flip, and moves a game in play on to the reveal.
    endGame();
    return true;
}

// This side's actions.

bool Duel::sendMove(const Move &move, std::int64_t nowMs) {
    // The time left after this move is what remained, less the time since the turn began, plus the
    // increment; for example 60000 left, 5000 used and an increment of 2000 give 57000.
    std::int64_t left = left_[index(me_)] - (nowMs - turnSince_) + incrementMs();
    std::string body = "move " + moveText(move) + " " + clockWord(left);
    // A host's flip of a cell not yet opened carries this side's entry and salt for that cell.
    if (move.kind == moveFlip && me_ == DealSide::host && !hostEntry_[move.from].open)
        body += " " + std::to_string(secrets_.entry[move.from]) + " " + secrets_.salt[move.from];
    if (!send(body, nowMs))
        return false;
    // After a flip, react may send this side's opening.
    react(nowMs);
    return true;
}

bool Duel::wholeTurn(Happened happened, std::int64_t nowMs) {
    // Nothing is sent while the chain goes on.
    if (happened == Happened::chainGoesOn)
        return true;
    // The match goes back to the chain's start, and the whole chain, the last ply's move, is sent
    // and played again through apply.
    Move whole = match_.lastPly()->move;
    match_ = chainStart_;
    return sendMove(whole, nowMs);
}

bool Duel::play(const Move &move, std::int64_t nowMs, bool goOn) {
    // No new move is taken while a chain is being built.
    if (!myTurn() || match_.chaining() >= 0)
        return refuse("not this side's turn");
    if (checkMove(&match_.game(), move) != moveAllowed)
        return refuse("against the rules");
    // Only a capture played with goOn starts a chain built step by step; anything else goes out
    // whole at once.
    if (!goOn || move.kind != moveCapture)
        return sendMove(move, nowMs);
    // A chain made capture by capture at the keys goes out whole when the
    // turn ends; meanwhile the match shows it growing.
    chainStart_ = match_;
    return wholeTurn(match_.play(move, true), nowMs);
}

bool Duel::chainTo(int cell, std::int64_t nowMs) {
    // Each step plays on the local match; wholeTurn sends the chain when it ends.
    if (match_.chaining() < 0)
        return refuse("no chain goes on");
    return wholeTurn(match_.chainTo(cell), nowMs);
}

bool Duel::endChain(std::int64_t nowMs) {
    // Ending the chain sends it whole through wholeTurn.
    if (match_.chaining() < 0)
        return refuse("no chain goes on");
    return wholeTurn(match_.endChain(), nowMs);
}

bool Duel::offerDraw() {
    if (!myTurn() || match_.game().turn == noSide || match_.chaining() >= 0)
        return refuse("not this side's turn");
    return send("offer draw");
}

bool Duel::offerTakeBack() {
    if (phase_ != DuelPhase::playing || pendingCell_ >= 0 || myOffer_ != Offer::none ||
        theirOffer_ != Offer::none || match_.chaining() >= 0 || match_.game().turn == noSide)
        return refuse("no take-back now");
    // The same count applyOffer checks: 2 when this side is to move, else 1.
    int plies = sideToMove() == me_ ? 2 : 1;
    if ((int)match_.history().size() < plies)
        return refuse("nothing of ours to take back");
    return send("offer takeback " + std::to_string(plies));
}

bool Duel::answerOffer(bool accepted, std::int64_t nowMs) {
    if (theirOffer_ == Offer::none)
        return refuse("no offer to answer");
    // The answer is checked by applyAnswer before it is queued.
    return send(accepted ? "accept" : "decline", nowMs);
}

bool Duel::resign() {
    if (!myTurn() || match_.game().turn == noSide || match_.chaining() >= 0)
        return refuse("not this side's turn");
    bool sent = send("resign");
    // react then sends this side's reveal.
    react(0);
    return sent;
}

bool Duel::claim(std::int64_t nowMs, int rttMs) {
    // A claim is made only against the other side's turn, while playing, after the first flip.
    if (phase_ != DuelPhase::playing || pendingCell_ >= 0 || sideToMove() == me_ ||
        match_.game().turn == noSide)
        return false;
    std::int64_t waited = nowMs - turnSince_;
    // With a clock, a claim is due once the wait passes the other side's time left plus the round
    // trip and claimGraceMs; without one, once it passes leftAfterMs.
    bool due = terms_.clock.on() ? waited > left_[index(other(me_))] + rttMs + claimGraceMs
                                 : waited > leftAfterMs;
    if (!due || !send(terms_.clock.on() ? "claim time" : "claim left", nowMs))
        return false;
    react(nowMs);
    return true;
}

bool Duel::ownTimeOut(std::int64_t nowMs) {
    if (!terms_.clock.on() || !myTurn() || match_.game().turn == noSide ||
        timeLeft(me_, nowMs) > 0)
        return false;
    // An unfinished chain is dropped, so the flag is played on the position at the start of the
    // turn.
    if (match_.chaining() >= 0)
        match_ = chainStart_;
    if (!send("flag", nowMs))
        return false;
    react(nowMs);
    return true;
}

std::int64_t Duel::timeLeft(DealSide side, std::int64_t nowMs) const {
    std::int64_t left = left_[index(side)];
    // The side to move's clock runs, except while a flip waits for its openings.
    if (phase_ == DuelPhase::playing && pendingCell_ < 0 && sideToMove() == side)
        left -= nowMs - turnSince_;
    return left;
}

const DealCommitments *Duel::commitments(DealSide side) const {
    // Null until that side's commitments have been read.
    return committed_[index(side)] ? &commits_[index(side)] : nullptr;
}

const DealSecrets *Duel::openings(DealSide side) const {
    // Null until that side's openings have been revealed.
    return haveReveal_[index(side)] ? &revealed_[index(side)] : nullptr;
}

bool Duel::replay(const Exchanged &message, std::int64_t nowMs) {
    // A transcript entry is applied with no round trip and without react, so nothing is queued;
    // catchUp then sends whatever is owed.
    return apply(message.sent, message.body, nowMs, 0);
}

// Sends what this side owes once a replay has rebuilt the state.
void Duel::catchUp(std::int64_t nowMs) { react(nowMs); }
