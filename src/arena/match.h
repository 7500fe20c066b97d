// A match: two players over a fixed series of seeded deals, each deal
// played twice with the first move swapped, the games spread over threads.
#ifndef ARENA_MATCH_H
#define ARENA_MATCH_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "arena/player.h"
#include "rules/rules.h"

// A sequential probability ratio test on the first player's score: H0 an
// Elo difference of elo0, H1 of elo1, wrong at most alpha and beta of the
// time. The match ends as soon as the test decides.
struct Sprt {
    bool on = false;
    double elo0 = 0, elo1 = 20;
    double alpha = 0.05, beta = 0.05;
};

struct MatchSetup {
    MatchSetup() = default;
    MatchSetup(std::string a, std::string b, int games, unsigned seed)
        : a(std::move(a)), b(std::move(b)), games(games), seed(seed) {}

    std::string a, b;   // player names, as makePlayer takes them
    int games = 2;      // games 2i (a first) and 2i+1 (b first) share deal i
    unsigned seed = 1;  // deal i is shuffle's after srand(seed + i)
    PlayerOptions players;
    Sprt sprt;
    RuleSet rules;  // what both players and the referee play by
};

struct GameRecord {
    bool played = false;  // false for the games an SPRT made unnecessary
    int result = 0;       // +1 a won, 0 a draw, -1 b won
    EndReason end = endNone;
    bool illegal = false; // the loser offered a move the rules refuse
    int plies = 0;
    std::vector<double> msA, msB;  // each answer's time, milliseconds
};

struct MatchResult {
    MatchSetup setup;
    int threads = 1;
    std::vector<GameRecord> games;
    double seconds = 0;  // the whole match, wall clock
};

// Told after each game ends, one call at a time: the match so far.
using MatchProgress = std::function<void(const MatchResult &)>;

// Deals in the calling thread (shuffle draws on rand()), then plays on
// threads threads, each game with players of its own, in order of the
// games; with an SPRT, no game starts once the finished pairs decide it.
MatchResult playMatch(const MatchSetup &setup, int threads, const MatchProgress &progress = {});

#endif
