// Test tool: an unfinished game for two under taiwan+chain, played at
// random from a seeded deal until the side to move can capture twice in a
// chain. Writes its record to the file named, and prints
//   <cursor cell> <chain's cells, from first> <a cell neither the chain's piece nor a target>
// cells as numbers 0-31, the cursor where --resume puts it: on the last
// move's cell.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "record/record.h"
#include "support/random_games.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: banqi-chain-record FILE\n");
        return 2;
    }
    const RuleSet rules{baseTaiwan, optionChain};
    for (unsigned seed = 1; seed < 10000; seed++) {
        Record record;
        record.rules = rules;
        record.red = "Player 1";
        record.black = "Player 2";
        record.date = "2026.12.13";
        dealOf(seed, record.deal);
        Game game;
        newGame(&game, record.deal, rules);
        std::mt19937 random(seed);
        while (gameEnd(&game) == endNone) {
            Move moves[maxMoves];
            int count = legalMoves(&game, moves), chain = -1;
            for (int i = 0; i < count; i++)
                if (moves[i].hops == 1 && (chain < 0 || moves[i].from < moves[chain].from))
                    chain = i;
            // A chain of exactly two captures that cannot go on: the keys
            // play it whole, and it ends the turn by itself.
            bool longer = false;
            for (int i = 0; chain >= 0 && i < count; i++)
                longer |= moves[i].hops > 1 && moves[i].from == moves[chain].from &&
                          moves[i].via[0] == moves[chain].via[0] &&
                          moves[i].via[1] == moves[chain].to;
            if (chain >= 0 && !longer && !record.moves.empty()) {
                const Move &m = moves[chain];
                const Move &last = record.moves.back();
                int cursor = last.kind == moveFlip ? last.from : last.to;
                int other = 0;  // an empty cell, or a face-down one: no target
                while (other == m.from || other == m.via[0] || other == m.to ||
                       (game.piece[other] != noPiece && game.faceUp[other]))
                    other++;
                std::ofstream(argv[1], std::ios::binary) << recordText(record);
                std::printf("%d %d %d %d %d\n", cursor, m.from, m.via[0], m.to, other);
                return 0;
            }
            Move move = randomMove(game, random, 0.3);
            applyMove(&game, move);
            record.moves.push_back(move);
        }
    }
    std::fprintf(stderr, "no chain found\n");
    return 1;
}
