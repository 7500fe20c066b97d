// A game between two machines, as the game messages of banqi-play's
// network protocol drive it (man page banqi-play-net(5)): the terms, the
// deal's commitments and coin, moves with the openings a flip needs,
// offers, clocks, the end and the reveal. No sockets here: the owner hands
// in what arrives and sends what comes out, so a game is the same whether
// its messages come from the line or from the saved transcript.
//
// Every game message either side sent is applied through the same path,
// so replaying the transcript rebuilds the duel exactly; that is how a
// game dropped mid-way is resumed.
#ifndef PLAY_DUEL_H
#define PLAY_DUEL_H

#include <cstdint>
#include <string>
#include <vector>

#include "fairdeal/fairdeal.h"
#include "play/model.h"
#include "rules/ruleset.h"

// The clock both sides play by: minutes each, plus seconds for each move.
struct TimeControl {
    int minutes = 0;
    int seconds = 0;
    bool on() const { return minutes > 0 || seconds > 0; }
};
// "none", or "10+5".
std::string timeControlText(const TimeControl &clock);
bool parseTimeControl(const std::string &text, TimeControl *clock);

// Without a clock, how long the side to move may make no move before the
// other may claim the game as left.
const std::int64_t leftAfterMs = 5 * 60 * 1000;
// With a clock, how long past the other's time this side waits before it
// claims: in time for the other's own flag, which comes first.
const std::int64_t claimGraceMs = 1000;

// A player's name, as the other side shows it: a line's worth.
const size_t maxNameBytes = 64;

// What the host proposes and the joiner accepts.
struct DuelTerms {
    std::string gameId;  // 32 hex digits
    RuleSet rules;
    TimeControl clock;
    std::string hostName, joinName;
};

// What the duel is waiting for.
enum class DuelPhase {
    terms,    // the host's game message and the joiner's acceptance
    deal,     // both commitments and coins
    playing,  // the game goes on
    reveal,   // it ended; both sides' openings to come
    done,     // the deal was checked (or could not be, after a fault)
};

// An offer one side made and the other must answer.
enum class Offer { none, draw, takeBack };

// What a fault was, for the screen to name it in the player's language.
enum class FaultKind {
    protocol,     // a message malformed or out of place
    line,         // a line that failed its MAC, its order or its form
    opening,      // an opening that does not match its commitment
    repeated,     // a permutation that names an entry or a piece twice
    illegalMove,  // a move against the rules, or out of turn
    deal,         // the openings at the end do not make the deal the game showed
    reported,     // the other side says this side broke the game
};

// One entry of the transcript: a game message and who sent it.
struct Exchanged {
    bool sent;
    std::string body;
};

class Duel {
public:
    // me: which side this program is. secrets: its own deal secrets.
    Duel(DealSide me, const DealSecrets &secrets);

    // The host's first message: the terms it proposes.
    void propose(const DuelTerms &terms);
    // The joiner's answer to the terms it was shown.
    void accept(const std::string &joinName);

    // A game message from the other side, at nowMs on a monotonic clock
    // with rttMs the line's round trip. False when it broke the protocol
    // or the deal: the duel has then ended as the other side's fault.
    bool receive(const std::string &body, std::int64_t nowMs, int rttMs = 0);
    // The other side's line broke the protocol under the game messages (a
    // bad MAC, out of sequence, malformed): the game ends as its fault,
    // with that line as the evidence. False, changing nothing, once the
    // game is over.
    bool lineFault(const std::string &why, const std::string &line);

    // This side's actions. Each returns false, changing nothing, when the
    // action is not this side's to take now (why() says so).
    // A move, or the first capture of a chain made at the keys: with
    // goOn as Match::play takes it; the move goes out when the turn ends.
    bool play(const Move &move, std::int64_t nowMs, bool goOn = false);
    bool chainTo(int cell, std::int64_t nowMs);
    bool endChain(std::int64_t nowMs);
    bool offerDraw();
    bool offerTakeBack();
    bool answerOffer(bool accepted, std::int64_t nowMs);
    bool resign();
    // Ends the game when the other side's clock has run out (by this
    // side's measure less the round trip), or without a clock when it made
    // no move for leftAfterMs. False when it has not.
    bool claim(std::int64_t nowMs, int rttMs);
    // Ends the game when this side's own clock has run out.
    bool ownTimeOut(std::int64_t nowMs);

    // Game messages to send, in order; taking them empties the queue.
    std::vector<std::string> outbox();

    DealSide me() const { return me_; }
    DuelPhase phase() const { return phase_; }
    const DuelTerms &terms() const { return terms_; }
    const Match &match() const { return match_; }
    // This side's colour once the first flip settled it, else noSide.
    int mySide() const;
    // Whether it is this side's turn to play (the deal ready, no flip or
    // offer waiting, the game going on).
    bool myTurn() const;
    // Whether this side opens the game: known once both coins are open.
    bool iOpen() const { return opener_ == me_; }
    bool dealReady() const { return phase_ != DuelPhase::terms && phase_ != DuelPhase::deal; }
    // Whether both sides have opened what lies on cell.
    bool pieceKnown(int cell) const { return pieceIfKnown(cell) != noPiece; }
    // A flip waiting for an opening from the other side.
    bool flipPending() const { return pendingCell_ >= 0; }
    Offer offerFromThem() const { return theirOffer_; }
    Offer offerFromMe() const { return myOffer_; }
    // An offer of ours the other side just declined; cleared by reading.
    bool takeDeclined();
    // Clocks: each side's time left at nowMs, in ms (the side to move's
    // counting down). Only with a clock.
    std::int64_t timeLeft(DealSide side, std::int64_t nowMs) const;
    // The side that plays colour, once the first flip has settled colours.
    DealSide sideOfColour(int colour) const;
    // Whose move it is: the opener until the first flip.
    DealSide sideToMove() const;
    // When the side to move's turn began, by this side's clock.
    std::int64_t turnSince() const { return turnSince_; }

    // How the game ended beyond Match's own endings: the faulting side
    // (a DealSide) and why, in English, with the message that broke it.
    bool faulted() const { return faultBy_ >= 0; }
    DealSide faultBy() const { return DealSide(faultBy_); }
    FaultKind faultKind() const { return faultKind_; }
    const std::string &fault() const { return fault_; }
    const std::string &faultMessage() const { return faultMessage_; }
    // Why the last action was refused, in English.
    const std::string &why() const { return why_; }

    // The deal's evidence for the record: both sides' commitments (empty
    // until sent), and their openings once revealed; the whole deal once
    // the reveal checked.
    const DealCommitments *commitments(DealSide side) const;
    const DealSecrets *openings(DealSide side) const;
    const DealSecrets &secrets() const { return secrets_; }
    bool dealChecked() const { return dealChecked_; }
    const int *wholeDeal() const { return wholeDeal_; }

    // Every game message so far, in the order applied.
    const std::vector<Exchanged> &transcript() const { return transcript_; }
    // How many game messages each side has sent.
    int sentCount() const { return counts_[0]; }
    int receivedCount() const { return counts_[1]; }
    // A resumed game: each message of its transcript applied again as it
    // was then, nothing sent; then catchUp sends what this side still owed.
    bool replay(const Exchanged &message, std::int64_t nowMs);
    void catchUp(std::int64_t nowMs);

private:
    struct Entry {
        bool open = false;
        int value = -1;
    };

    bool apply(bool sent, const std::string &body, std::int64_t nowMs, int rttMs);
    bool applyTerms(bool sent, const std::vector<std::string> &words);
    bool applyCommit(bool sent, const std::vector<std::string> &words);
    bool applyCoin(bool sent, const std::vector<std::string> &words, std::int64_t nowMs);
    bool applyMove(bool sent, const std::vector<std::string> &words, std::int64_t nowMs, int rttMs);
    bool applyOpen(bool sent, const std::vector<std::string> &words, std::int64_t nowMs);
    bool applyOffer(bool sent, const std::vector<std::string> &words);
    bool applyAnswer(bool sent, bool accepted, std::int64_t nowMs);
    bool applyEnd(bool sent, const std::vector<std::string> &words);
    bool applyReveal(bool sent, const std::vector<std::string> &words);
    bool applyFault(bool sent, const std::vector<std::string> &words);

    // Sends body: applied as sent first, so that what goes out is what
    // this side's state already holds.
    bool send(const std::string &body, std::int64_t nowMs = 0);
    // What this side owes now: its commitments, its coin, an opening a
    // flip waits for, its openings at the end.
    void react(std::int64_t nowMs);
    bool refuse(const std::string &why, FaultKind kind = FaultKind::protocol);
    // side broke the protocol or the deal with body: the game ends as its
    // fault, and the other side is told.
    bool faultOf(DealSide side, const std::string &why, const std::string &body);
    void endGame();
    void checkReveal();

    std::string clockWord(std::int64_t left) const;
    // A move's time: this side's own as sent; the other's as it reports
    // it, unless it used more than it says.
    bool readClock(DealSide from, bool sent, const std::string &word, std::int64_t nowMs, int rttMs,
                   std::int64_t *left);
    bool openEntry(DealSide from, int entry, int value, const std::string &salt);
    // The flip waiting, its piece now known: made on the match.
    void makeFlip(std::int64_t nowMs);
    // A move made: its mover's clock set, the other's turn begun.
    void moved(DealSide mover, std::int64_t left, std::int64_t nowMs);
    bool sendMove(const Move &move, std::int64_t nowMs);
    // A chain at the keys: goes out whole once happened ends the turn.
    bool wholeTurn(Happened happened, std::int64_t nowMs);
    int pieceIfKnown(int cell) const;
    DealSide other(DealSide side) const { return side == DealSide::host ? DealSide::join : DealSide::host; }
    static int index(DealSide side) { return side == DealSide::host ? 0 : 1; }
    std::int64_t incrementMs() const { return terms_.clock.seconds * 1000LL; }

    DealSide me_;
    DealSecrets secrets_;
    DuelTerms terms_;
    DuelPhase phase_ = DuelPhase::terms;
    bool proposed_ = false;
    Match match_;

    DealCommitments commits_[2];
    bool committed_[2] = {false, false};
    std::string coins_[2];
    DealSide opener_ = DealSide::host;
    Entry hostEntry_[boardCells];  // the host's openings, entry by entry
    Entry joinEntry_[boardCells];
    DealSecrets revealed_[2];
    bool haveReveal_[2] = {false, false};
    std::string theirReveal_;
    bool dealChecked_ = false;
    int wholeDeal_[boardCells];

    // A flip waiting for openings: its cell, who flips, the mover's clock.
    int pendingCell_ = -1;
    DealSide pendingBy_ = DealSide::host;
    std::int64_t pendingClock_ = -1;

    Offer myOffer_ = Offer::none, theirOffer_ = Offer::none;
    int offerPlies_ = 0;   // the take-back offered: how many plies
    Match chainStart_;     // the match before a chain made at the keys
    bool declined_ = false;

    std::int64_t left_[2] = {0, 0};  // each side's time left, at turnSince_
    std::int64_t turnSince_ = 0;

    int faultBy_ = -1;
    FaultKind faultKind_ = FaultKind::protocol, whyKind_ = FaultKind::protocol;
    bool faultToTell_ = false;  // a fault found at the reveal, not yet sent
    std::string fault_, faultMessage_, why_;
    std::vector<Exchanged> transcript_;
    int counts_[2] = {0, 0};
    std::vector<std::string> outbox_;
};

#endif
