// banqi-arena: plays a match between two players and prints its figures,
// or with "goals" the matches that measure the engine, as one table.
//   banqi-arena [--engine NAME=COMMAND]... [--movetime MS] [--sprt ELO0,ELO1]
//               [--rules SET] <a> <b> [games] [seed] [threads]
//   banqi-arena goals [seed] [threads] [percent]
//   banqi-arena --help | --version
// percent scales every goal match's games, for a quicker, rougher table.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "arena/match.h"
#include "arena/player.h"
#include "arena/report.h"
#include "rules/ruleset.h"
#include "version/version.h"

namespace {

std::string usageText() {
    return "usage: banqi-arena [--engine NAME=COMMAND]... [--movetime MS] [--sprt ELO0,ELO1]\n"
           "                   [--rules SET] <a> <b> [games] [seed] [threads]\n"
           "       banqi-arena goals [seed] [threads] [percent]\n"
           "       banqi-arena --help | --version\n"
           "players: level1 to level5, random, greedy, and each NAME: a program that\n"
           "speaks banqi-engine's protocol, started by COMMAND (POSIX only)\n"
           "SET: a base and options joined by +, such as olympiad+chain: " +
           knownRuleSets() + "\n";
}

// A command line that cannot be run: the usage on stderr.
int usage() {
    std::cerr << usageText();
    return 2;
}

// argv[at] as a number in range, or fallback when absent; false when
// present and not such a number.
bool numberArgument(int argc, char **argv, int at, int min, int max, int fallback,
                    int *value) {
    *value = fallback;
    if (at >= argc)
        return true;
    char *end;
    errno = 0;
    long read = std::strtol(argv[at], &end, 10);
    if (errno != 0 || end == argv[at] || *end != '\0' || read < min || read > max)
        return false;
    *value = (int)read;
    return true;
}

// Long matches tell how they stand after each game, on stderr so that the
// report on stdout stays whole.
void tellProgress(const MatchResult &match) { std::cerr << progressLine(match) << std::endl; }

}  // namespace

int main(int argc, char **argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::cout << usageText();
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "--version")) {
        std::cout << "banqi-arena " << BANQI_VERSION << '\n';
        return 0;
    }
    if (argc >= 2 && std::string(argv[1]) == "goals") {
        int seed, threads, percent;
        if (argc > 5 || !numberArgument(argc, argv, 2, 0, 1000000000, 1, &seed) ||
            !numberArgument(argc, argv, 3, 1, 64, 2, &threads) ||
            !numberArgument(argc, argv, 4, 1, 100, 100, &percent))
            return usage();
        std::vector<Goal> goals = goalMatches((unsigned)seed);
        // Whole deals: an even count, at least one deal.
        for (Goal &goal : goals)
            goal.setup.games = std::max(2, (goal.setup.games * percent + 199) / 200 * 2);
        std::vector<MatchResult> results;
        double seconds = 0;
        for (const Goal &goal : goals) {
            results.push_back(playMatch(goal.setup, threads, tellProgress));
            printMatch(std::cout, results.back());
            std::cout << std::endl;
            seconds += results.back().seconds;
        }
        printGoalTable(std::cout, goals, results);
        std::cout << "all matches took " << (int)(seconds + 0.5) << " s" << std::endl;
        return 0;
    }
    MatchSetup setup;
    int at = 1;
    for (; at + 1 < argc && std::string(argv[at]).compare(0, 2, "--") == 0; at += 2) {
        std::string option = argv[at], value = argv[at + 1];
        size_t equals = value.find('=');
        if (option == "--engine" && equals != std::string::npos && equals > 0 &&
            equals + 1 < value.size() && !playerKnown(value.substr(0, equals), setup.players))
            setup.players.commands[value.substr(0, equals)] = value.substr(equals + 1);
        else if (option == "--movetime" && numberArgument(argc, argv, at + 1, 1, 600000, 0,
                                                          &setup.players.moveTimeMs))
            continue;
        else if (option == "--rules") {
            std::string why;
            if (!parseRuleSet(value, &setup.rules, &why)) {
                std::cerr << "banqi-arena: " << why << std::endl;
                return 2;
            }
        } else if (option == "--sprt" &&
                 std::sscanf(value.c_str(), "%lf,%lf", &setup.sprt.elo0, &setup.sprt.elo1) == 2 &&
                 setup.sprt.elo0 < setup.sprt.elo1)
            setup.sprt.on = true;
        else
            return usage();
    }
    argc -= at - 1;
    argv += at - 1;
    if (argc < 3 || argc > 6 || !playerKnown(argv[1], setup.players) ||
        !playerKnown(argv[2], setup.players))
        return usage();
    setup.a = argv[1];
    setup.b = argv[2];
    int games, seed, threads;
    if (!numberArgument(argc, argv, 3, 1, 1000000, 2, &games) ||
        !numberArgument(argc, argv, 4, 0, 1000000000, 1, &seed) ||
        !numberArgument(argc, argv, 5, 1, 64, 2, &threads))
        return usage();
    setup.games = games;
    setup.seed = (unsigned)seed;
    printMatch(std::cout, playMatch(setup, threads, tellProgress));
    return 0;
}
