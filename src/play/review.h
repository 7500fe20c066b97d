// A review of a game's moves by the engine: for the position before a
// move, the engine's choice and score, and the score of the move played,
// both from one root search that scores every move exactly (multiPV over
// all of them), so that they are compared at the same depth. The engine
// sees only what the mover saw (visibleFrom), by the game's rules.
#ifndef PLAY_REVIEW_H
#define PLAY_REVIEW_H

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "record/record.h"
#include "rules/rules.h"

// How much a move lost against the engine's choice, in the engine's units
// (scores from the mover's side). At the deal the evaluation values a
// soldier, the cheapest piece, at 37 and an advisor, the dearest, at 77
// (engine/evaluate.h's pieceValues). A mistake gives away about a soldier;
// a blunder more than any one piece, or a proven win, or walks into a
// proven loss (those scores lie near scoreWin, far past either).
const int mistakeLoss = 40;
const int blunderLoss = 100;

enum Verdict { verdictGood, verdictMistake, verdictBlunder };

// What losing best - played makes of a move.
Verdict verdictOf(int best, int played);

// PGN's mark for a verdict: "", "?" or "??".
const char *verdictGlyph(Verdict verdict);

struct Review {
    Move best;
    int bestScore;
    int playedScore;
    int depth;  // of the search both come from
    Verdict verdict() const { return verdictOf(bestScore, playedScore); }
};

// Reviews played, a legal move in before, with limits (multiPV is set
// here). A flip, played or chosen, is scored by the search's expectation
// over the pieces that may lie under it, never by what it showed, so that
// luck makes no mistake and no blunder. False when stop cut the first
// search short of scoring the played move.
bool reviewMove(Engine &engine, const Game &before, const Move &played,
                const SearchLimits &limits, Review *review,
                const std::atomic<bool> *stop = nullptr);

// A score as a review writes it: "+35", "-120", "0", or for a proven
// result "win in 7" / "loss in 6" (plies).
std::string scoreText(int score);

// The comment a record gets after a move: "best d2d3 +35; played -80",
// the best move in banqi-engine's notation (a flip is its cell alone).
std::string reviewComment(const Review &review);

// Reviews every move of record at the default level (depth, when not 0,
// a fixed depth instead of the level's time), on threads threads, each
// with an engine of its own; each position is searched afresh, so that
// the result does not depend on how the moves were shared out. progress
// hears, from any thread but one at a time, how many moves are done.
std::vector<Review> reviewRecord(const Record &record, int depth, int threads,
                                 const std::function<void(size_t done)> &progress = {});

// The record with each move's review: its mark, then its comment.
std::string annotatedText(const Record &record, const std::vector<Review> &reviews);

#endif
