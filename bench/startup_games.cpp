// What finding the unfinished game costs banqi-play at each start
// (latestUnfinished), in a games folder holding no game and one holding
// GAMES finished ones (10,000 unless given). Medians; the ratio of the two.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "game/deal.h"
#include "record/record.h"
#include "record/store.h"

namespace fs = std::filesystem;

namespace {

// A game played to its end with random moves.
Record finishedGame() {
    Record record;
    srand(1);
    shuffle(record.deal, boardCells);
    Game game;
    newGame(&game, record.deal);
    std::mt19937 random(1);
    Move moves[maxMoves];
    while (gameEnd(&game) == endNone) {
        int count = legalMoves(&game, moves);
        Move move = moves[std::uniform_int_distribution<int>(0, count - 1)(random)];
        applyMove(&game, move);
        record.moves.push_back(move);
    }
    return record;
}

using Clock = std::chrono::steady_clock;

// The median time of latestUnfinished in folder, in milliseconds.
double medianMs(const fs::path &folder, int rounds) {
    std::vector<double> times;
    for (int round = 0; round < rounds; round++) {
        Clock::time_point start = Clock::now();
        std::string found = latestUnfinished(folder.string());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!found.empty()) {
            std::fprintf(stderr, "an unfinished game where there is none: %s\n", found.c_str());
            std::exit(1);
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A games folder as banqi-play leaves it: made for a new game's file,
// which is then taken away, and games finished games written into it.
fs::path gamesFolder(const fs::path &under, const std::string &name, int games,
                     const std::string &text) {
    fs::path folder = under / name;
    fs::create_directories(folder);
    std::string first = newGameFile(folder.string(), std::time(nullptr));
    std::error_code ignored;
    fs::remove(first, ignored);
    for (int i = 0; i < games; i++) {
        char file[32];
        std::snprintf(file, sizeof file, "game-%05d.banqi", i);
        std::ofstream(folder / file, std::ios::binary) << text;
    }
    return folder;
}

}  // namespace

int main(int argc, char **argv) {
    int games = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = 21;
    fs::path under = fs::temp_directory_path() / ("banqi-bench-games-" + std::to_string(std::time(nullptr)));
    Record game = finishedGame();
    std::string text = recordText(game);
    double none = medianMs(gamesFolder(under, "none", 0, text), rounds);
    double many = medianMs(gamesFolder(under, "many", games, text), rounds);
    fs::remove_all(under);
    std::printf("latestUnfinished, median of %d:\n", rounds);
    std::printf("no game:              %10.3f ms\n", none);
    std::printf("%6d finished games: %10.3f ms (each %zu moves, %zu bytes)\n", games, many,
                game.moves.size(), text.size());
    std::printf("ratio:                %10.1f\n", many / std::max(none, 0.001));
}
