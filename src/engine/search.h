// The search: expectimax over flips, alpha-beta at the players' nodes,
// Star1 bounds and Star2 probing at the chance nodes, iterative deepening,
// a transposition table, captures first, and a quiescence search over
// captures.
//
// A chance node's value is the pool-weighted mean of its outcomes'
// values, rounded down: floor(sum(count * value) / total).
#ifndef ENGINE_SEARCH_H
#define ENGINE_SEARCH_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/position.h"
#include "engine/timeman.h"
#include "engine/tt.h"

struct SearchOptions {
    // Values exactly those of a plain depth-limited expectimax whose leaves
    // are evaluate(): no quiescence, no endgame tables, every flip searched
    // to full depth, and the table's cut-offs only from entries of the
    // same depth. Alpha-beta, the chance nodes' pruning and the table
    // stay on, as they never change the value.
    bool exact = false;
    // Off, the table still orders moves but never cuts a search short.
    bool useTable = true;
    int maxDepth = 0;  // a depth-bounded search: 0 until time runs out
    std::uint64_t maxNodes = 0;  // 0 none
    int multiPV = 1;   // root moves with exact scores of their own
    // Polled with the clock; set, the search ends.
    const std::atomic<bool> *stop = nullptr;
    // Below the root, flips are searched one for each group that risks and
    // offers alike (flipGain), for the first few groups in move order, and
    // each one less deep than other moves: a flip mostly changes the
    // position where it turns a piece up, and most face-down cells are
    // alike.
    int interiorFlips = 4;
    int flipReduction = 1;
    // Solved endgames are answered by the solver; mayBuild lets the
    // search build four-piece tables the root's material did not need.
    bool useEndgame = true;
    bool mayBuildEndgames = false;
    // The board keys (Position::boardKey) of the positions before the
    // root since the last flip or capture, oldest first, as far as they
    // are known: a repetition may count them.
    std::vector<zobrist::Key> earlier;
};

class Search {
public:
    Search(TranspositionTable &tt, const TimeManager &time, const SearchOptions &options);

    // Iterative deepening from pos, which must have a legal move. The first
    // iteration always completes, so the result's score is a searched one.
    SearchResult run(const Position &pos, const std::function<void(const SearchInfo &)> &onInfo);

    std::uint64_t nodes() const { return nodes_; }

private:
    static const int maxPly = 128;

    // With probe, only the first move in order is searched: the result
    // bounds the node's value from below when it is above alpha.
    int negamax(const Position &pos, int depth, int ply, int alpha, int beta, bool probe = false);
    int chance(const Position &pos, int cell, int depth, int ply, int alpha, int beta);
    int flipDepth(int depth, int ply) const;
    // The value of move in pos for its mover, within (alpha, beta).
    int searchMove(const Position &pos, const Move &move, int depth, int ply, int alpha, int beta);
    bool probeSolved(const Position &pos, int ply, int *score) const;
    // A value known without searching the moves: out of time (0), no
    // pieces left, the quiet-ply draw, a repetition's draw, a solved
    // endgame.
    bool settled(const Position &pos, int ply, int *score);
    // Whether pos, ply plies below the root, stands for the third time
    // since the last flip or capture on the line that reached it; it
    // notes pos on that line. Only under a rule set with repetition.
    bool repeated(const Position &pos, int ply);
    int quiesce(const Position &pos, int ply, int alpha, int beta);
    int leaf(const Position &pos, int ply, int alpha, int beta);
    // flipGains, when given, gets each flip's flipGain by its cell.
    void orderMoves(const Position &pos, Move *moves, int count, int scores[], std::uint16_t ttMove,
                    int ply, int *flipGains = nullptr) const;
    void rememberCutoff(const Position &pos, const Move &move, int depth, int ply);
    bool timeUp();
    bool stopRequested() const;
    std::vector<Move> principalVariation(const Position &pos, const Move &best, int depth) const;

    TranspositionTable &tt_;
    const TimeManager &time_;
    SearchOptions options_;
    std::uint64_t nodes_ = 0;
    bool stopped_ = false;
    bool mayStop_ = false;  // not before the first iteration is done
    int orderValue_[kindCount] = {};
    int rootPieces_ = 0;
    std::uint16_t killers_[maxPly][2] = {};
    int history_[2][boardCells][boardCells] = {};
    int quietLimit_ = quietMoveLimit;
    // Under a rule set with repetition: the board keys of the game's line,
    // the positions before the root first, then one for each ply.
    bool repetition_ = false;
    std::vector<zobrist::Key> line_;
};

#endif
