#include "arena/stats.h"

#include <algorithm>
#include <cmath>

double Tally::score() const {
    return games() == 0 ? 0 : (wins + draws / 2.0) / games();
}

Tally tally(const MatchResult &match) {
    Tally t;
    for (const GameRecord &game : match.games) {
        if (!game.played)
            continue;
        if (game.result > 0)
            t.wins++;
        else if (game.result < 0)
            t.losses++;
        else
            t.draws++;
        t.illegal += game.illegal;
    }
    return t;
}

Interval scoreInterval(double score, int games) {
    if (games == 0)
        return {0, 1};
    const double z = 1.959964;
    double n = games, z2 = z * z;
    double centre = (score + z2 / (2 * n)) / (1 + z2 / n);
    double half = z / (1 + z2 / n) * std::sqrt(score * (1 - score) / n + z2 / (4 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::vector<double> pairScores(const MatchResult &match) {
    std::vector<double> pairs;
    for (size_t i = 0; i + 1 < match.games.size(); i += 2) {
        const GameRecord &first = match.games[i], &second = match.games[i + 1];
        if (first.played && second.played)
            pairs.push_back((first.result + 1) / 2.0 + (second.result + 1) / 2.0);
    }
    return pairs;
}

int Pentanomial::pairs() const { return counts[0] + counts[1] + counts[2] + counts[3] + counts[4]; }

Pentanomial pentanomial(const std::vector<double> &pairs) {
    Pentanomial p;
    for (double points : pairs)
        p.counts[int(points * 2 + 0.5)]++;
    return p;
}

namespace {

// The mean and variance of the pairs' scores as shares of their 2 points.
// An outcome never seen counts as a thousandth of a pair, as fishtest
// does, so that a clean sweep has some variance and can decide a test.
void pairMoments(const std::vector<double> &pairs, double *mean, double *variance) {
    Pentanomial p = pentanomial(pairs);
    double n = 0, sum = 0, squares = 0;
    for (int points = 0; points < 5; points++) {
        double count = p.counts[points] > 0 ? p.counts[points] : 1e-3;
        double share = points / 4.0;
        n += count;
        sum += count * share;
        squares += count * share * share;
    }
    *mean = sum / n;
    *variance = std::max(squares / n - *mean * *mean, 0.0);
}

double expectedScore(double elo) { return 1 / (1 + std::pow(10, -elo / 400)); }

}  // namespace

Interval pairInterval(const std::vector<double> &pairs) {
    if (pairs.size() < 2)
        return {0, 1};
    double mean, variance;
    pairMoments(pairs, &mean, &variance);
    double half = 1.959964 * std::sqrt(variance / double(pairs.size()));
    return {std::max(0.0, mean - half), std::min(1.0, mean + half)};
}

double sprtLLR(const Sprt &sprt, const std::vector<double> &pairs) {
    if (pairs.size() < 2)
        return 0;
    double mean, variance;
    pairMoments(pairs, &mean, &variance);
    double s0 = expectedScore(sprt.elo0), s1 = expectedScore(sprt.elo1);
    return double(pairs.size()) * (s1 - s0) * (2 * mean - s0 - s1) / (2 * variance);
}

Interval sprtBounds(const Sprt &sprt) {
    return {std::log(sprt.beta / (1 - sprt.alpha)), std::log((1 - sprt.beta) / sprt.alpha)};
}

int sprtVerdict(const Sprt &sprt, const std::vector<double> &pairs) {
    // The normal approximation says little about a handful of pairs,
    // whose variance is mostly the regularising thousandths.
    const size_t fewestPairs = 10;
    if (pairs.size() < fewestPairs)
        return 0;
    double llr = sprtLLR(sprt, pairs);
    Interval bounds = sprtBounds(sprt);
    return llr >= bounds.high ? 1 : llr <= bounds.low ? -1 : 0;
}

double percentile(std::vector<double> values, double rank) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    size_t index = (size_t)std::ceil(rank / 100 * values.size());
    return values[std::min(values.size(), std::max<size_t>(index, 1)) - 1];
}

std::vector<double> answerTimes(const MatchResult &match, bool sideA) {
    std::vector<double> times;
    for (const GameRecord &game : match.games) {
        const std::vector<double> &own = sideA ? game.msA : game.msB;
        times.insert(times.end(), own.begin(), own.end());
    }
    return times;
}
