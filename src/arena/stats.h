// The figures a match prints: its tally, the score's interval, times.
#ifndef ARENA_STATS_H
#define ARENA_STATS_H

#include <vector>

#include "arena/match.h"

struct Tally {
    int wins = 0, draws = 0, losses = 0;  // the first-named player's
    int illegal = 0;                      // games lost by an illegal move
    int games() const { return wins + draws + losses; }
    // The share of the points, a draw half a point: 0 to 1.
    double score() const;
};

// Over the games played.
Tally tally(const MatchResult &match);

struct Interval {
    double low, high;
};

// The 95% Wilson score interval of a share of points over games, draws
// counted as half a point; unlike the normal approximation it stays
// within 0 to 1 and is not empty at a clean sweep.
Interval scoreInterval(double score, int games);

// The first player's points from each deal both of whose games were
// played (0, 0.5, 1, 1.5 or 2): the two games of a deal share its luck,
// so a deal is the unit whose scores vary independently.
std::vector<double> pairScores(const MatchResult &match);

// How many deals scored each of 0, 0.5, 1, 1.5, 2 points.
struct Pentanomial {
    int counts[5] = {};
    int pairs() const;
};
Pentanomial pentanomial(const std::vector<double> &pairs);

// The first player's share of the points over the pairs with its 95%
// interval from the pairs' own variance (normal approximation; an outcome
// never seen counts as a thousandth of a pair); {0, 1} with fewer than two
// pairs.
Interval pairInterval(const std::vector<double> &pairs);

// The SPRT's log-likelihood ratio over the pairs (the normal
// approximation to the pentanomial model), and its verdict: +1 H1
// accepted, -1 H0 accepted, 0 not yet decided (always, before ten pairs).
double sprtLLR(const Sprt &sprt, const std::vector<double> &pairs);
int sprtVerdict(const Sprt &sprt, const std::vector<double> &pairs);
// The bounds the LLR must cross: log(beta / (1 - alpha)) below,
// log((1 - beta) / alpha) above.
Interval sprtBounds(const Sprt &sprt);

// The nearest-rank percentile (0 to 100) of values; 0 when empty.
double percentile(std::vector<double> values, double rank);

// Every answer time of one side of a match, a or b.
std::vector<double> answerTimes(const MatchResult &match, bool sideA);

#endif
