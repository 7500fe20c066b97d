/*
 * Scores a played move against the engine's own choice, and whole records move by move. reviewMove
 * runs one search from what the mover could see, with multiPV raised so that every move gets a
 * line. It keeps every line reported, then reads only those at the depth the result names: the
 * first-ranked line gives the best move and score, and the line that starts with the played move
 * gives that move's score. reviewRecord builds each position once, shares the plies among threads
 * through an atomic counter, and gives each thread its own engine; annotatedText turns the reviews
 * into marks and comments for recordText.
 */
#include "play/review.h"

#include <mutex>
#include <thread>

#include "rules/notation.h"
#include "rules/visible.h"

Verdict verdictOf(int best, int played) {
    // Both scores are from the mover's side, so the loss is never negative when both come from one
    // search. With best 35, played -80 the loss is 115, at least 100, so a blunder; with played 0
    // it is 35, under 40, so good.
    int loss = best - played;
    return loss >= blunderLoss ? verdictBlunder : loss >= mistakeLoss ? verdictMistake : verdictGood;
}

const char *verdictGlyph(Verdict verdict) {
    return verdict == verdictBlunder ? "??" : verdict == verdictMistake ? "?" : "";
}

namespace {

// A flip is its cell, whatever a reader put in its target.
bool sameChoice(const Move &a, const Move &b) {
    return a.kind == moveFlip ? b.kind == moveFlip && a.from == b.from : sameMove(a, b);
}

}  // namespace

bool reviewMove(Engine &engine, const Game &before, const Move &played,
                const SearchLimits &limits, Review *review, const std::atomic<bool> *stop) {
    SearchLimits every = limits;
    // The search gives no more lines than there are moves.
    every.multiPV = maxMoves;
    // Every line of every finished iteration; the answer names the last
    // finished one, whose lines all come from one depth.
    std::vector<SearchInfo> lines;
    // The callback also keeps lines from shallower, earlier iterations; the loop below drops them.
    SearchResult result = engine.think(
        visibleFrom(before), every, [&](const SearchInfo &info) { lines.push_back(info); }, stop);
    bool bestFound = false, playedFound = false;
    for (const SearchInfo &line : lines) {
        // Only lines at result.depth are read, so the best and played scores come from one
        // iteration; an empty pv has no first move to compare.
        if (line.depth != result.depth || line.pv.empty())
            continue;
        if (line.multiPV == 1) {
            review->best = line.pv[0];
            review->bestScore = line.score;
            bestFound = true;
        }
        // This is not an else: when the played move is the best, one line sets both scores and the
        // loss is 0.
        if (sameChoice(line.pv[0], played)) {
            review->playedScore = line.score;
            playedFound = true;
        }
    }
    review->depth = result.depth;
    // When either line was missing, for example because stop ended the search early, the fields
    // not found keep whatever they held before.
    return bestFound && playedFound;
}

std::string scoreText(int score) {
    // A proven score lies a ply count below scoreWin: scoreWin - 7 gives "win in 7", and
    // -(scoreWin - 6) gives "loss in 6".
    if (provenWin(score))
        return "win in " + std::to_string(scoreWin - score);
    if (provenLoss(score))
        return "loss in " + std::to_string(scoreWin + score);
    return (score > 0 ? "+" : "") + std::to_string(score);
}

std::string reviewComment(const Review &review) {
    return "best " + moveText(review.best) + " " + scoreText(review.bestScore) + "; played " +
           scoreText(review.playedScore);
}

std::vector<Review> reviewRecord(const Record &record, int depth, int threads,
                                 const std::function<void(size_t done)> &progress) {
    size_t plies = record.moves.size();
    std::vector<Game> before(plies);
    Game game = replayRecord(record, 0);
    // Each position depends on the one before, so they are all built here, on one thread, before
    // any worker starts; after this the workers only read before.
    for (size_t ply = 0; ply < plies; ply++) {
        before[ply] = game;
        applyMove(&game, record.moves[ply]);
    }
    // Sized in advance, so that each worker writes only the elements of the plies it claims and
    // needs no lock to do so.
    std::vector<Review> reviews(plies);
    std::atomic<size_t> next{0};
    size_t done = 0;
    std::mutex told;
    SearchLimits limits;
    limits.depth = depth;
    auto work = [&] {
        Engine engine;
        engine.setLevel(levelDefault);
        // next++ is atomic, so each ply goes to exactly one thread, whichever asks first; a thread
        // stops once its claim reaches plies.
        for (size_t ply; (ply = next++) < plies;) {
            engine.newGame();
            // Never stopped, the search scores every move.
            reviewMove(engine, before[ply], record.moves[ply], limits, &reviews[ply]);
            // The lock also covers done, so each progress call sees a different count, up to
            // plies.
            std::lock_guard<std::mutex> lock(told);
            if (progress)
                progress(++done);
        }
    };
    std::vector<std::thread> helpers;
    // The calling thread works too, so threads counts it; 0 or 1 starts no helper.
    for (int i = 1; i < threads; i++)
        helpers.emplace_back(work);
    work();
    for (std::thread &helper : helpers)
        helper.join();
    return reviews;
}

std::string annotatedText(const Record &record, const std::vector<Review> &reviews) {
    std::vector<std::string> notes;
    for (const Review &review : reviews)
        notes.push_back(std::string(verdictGlyph(review.verdict())) + " {" +
                        reviewComment(review) + "}");
    return recordText(record, notes);
}
