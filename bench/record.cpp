// Game records: reading a record of 1,000 moves, replaying it to its end,
// writing it once more, and saving it to the disk whole, as banqi-play
// does after each move (in the folder given, else the temporary one).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "game/deal.h"
#include "record/record.h"
#include "record/store.h"

namespace {

// A legal game of at least plies moves: quiet moves while the count
// allows, a flip or a capture before it runs out.
Record longGame(int plies) {
    for (unsigned seed = 1;; seed++) {
        Record record;
        srand(seed);
        shuffle(record.deal, boardCells);
        Game game;
        newGame(&game, record.deal);
        std::mt19937 random(seed);
        Move moves[maxMoves];
        while ((int)record.moves.size() < plies && gameEnd(&game) == endNone) {
            int count = legalMoves(&game, moves);
            bool quiet = game.quietMoves < quietMoveLimit - 5;
            std::vector<Move> wanted;
            for (int i = 0; i < count; i++)
                if ((moves[i].kind == moveStep) == quiet)
                    wanted.push_back(moves[i]);
            if (wanted.empty())
                wanted.assign(moves, moves + count);
            Move move = wanted[std::uniform_int_distribution<size_t>(0, wanted.size() - 1)(random)];
            applyMove(&game, move);
            record.moves.push_back(move);
        }
        if ((int)record.moves.size() >= plies)
            return record;
    }
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    const int plies = 1000, rounds = 200;
    Record game = longGame(plies);
    std::string text = recordText(game);
    std::vector<double> readMs, replayMs, writeMs;
    for (int round = 0; round < rounds; round++) {
        Clock::time_point start = Clock::now();
        Record read;
        RecordError error;
        if (!readRecord(text, &read, &error)) {
            std::fprintf(stderr, "line %d: %s\n", error.line, error.what.c_str());
            return 1;
        }
        readMs.push_back(millisecondsSince(start));
        start = Clock::now();
        Game end = replayRecord(read, read.moves.size());
        replayMs.push_back(millisecondsSince(start));
        start = Clock::now();
        std::string again = recordText(read);
        writeMs.push_back(millisecondsSince(start));
        if (again.size() != text.size() || end.turn == noSide)
            return 1;
    }
    std::printf("a record of %zu moves, %zu bytes; medians of %d rounds:\n", game.moves.size(),
                text.size(), rounds);
    std::printf("read:   %.3f ms\nreplay: %.3f ms\nwrite:  %.3f ms\n", median(readMs),
                median(replayMs), median(writeMs));

    // Each save waits for the disk, so fewer of them.
    namespace fs = std::filesystem;
    fs::path folder = fs::path(argc > 1 ? argv[1] : fs::temp_directory_path()) / "banqi-bench";
    std::vector<double> saveMs;
    for (int round = 0; round < rounds / 4; round++) {
        Clock::time_point start = Clock::now();
        std::string why;
        if (!saveFile((folder / "game.banqi").string(), text, &why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
        saveMs.push_back(millisecondsSince(start));
    }
    fs::remove_all(folder);
    std::printf("save:   %.3f ms (median of %d, in %s; the slowest %.3f ms)\n", median(saveMs),
                rounds / 4, folder.parent_path().string().c_str(),
                *std::max_element(saveMs.begin(), saveMs.end()));
}
