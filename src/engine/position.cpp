/*
 * Keeps one position in three forms that must agree: the cell array, the bitboards by kind and
 * side, and an incremental Zobrist key. set builds all of them from a Visible, and play and reveal
 * then update them in place. Each update first takes the turn and quiet-count terms out of the key
 * and puts them back once both have changed. visible turns the position back into a Visible.
 */
#include "engine/position.h"

void Position::set(const Visible &view) {
    // set starts from scratch, so every bitboard and the key are cleared before the cells are
    // read.
    for (Bitboard &b : byKind) b = 0;
    bySide[0] = bySide[1] = 0;
    hidden = occupied = 0;
    key = 0;
    for (int cell = 0; cell < boardCells; cell++) {
        int shown = view.cell[cell];
        board[cell] = std::int8_t(shown);
        if (shown == cellEmpty)
            continue;
        occupied |= bitOf(cell);
        if (shown == cellHidden) {
            hidden |= bitOf(cell);
            // A face-down cell is hashed by its cell alone, since its kind is unknown here.
            key ^= zobrist::hidden(cell);
        } else {
            byKind[shown] |= bitOf(cell);
            bySide[kindSide(shown)] |= bitOf(cell);
            key ^= zobrist::piece(shown, cell);
        }
    }
    int counts[kindCount];
    unseenPool(view, counts);
    poolSide[0] = poolSide[1] = 0;
    poolTotal = 0;
    for (int kind = 0; kind < kindCount; kind++) {
        pool[kind] = std::int8_t(counts[kind]);
        poolSide[kindSide(kind)] += pool[kind];
        poolTotal += pool[kind];
        // The pool is hashed by each kind's count, so changing a count means swapping its term.
        key ^= zobrist::pool(kind, counts[kind]);
    }
    turn = view.turn;
    quietMoves = view.quietMoves;
    rules = view.rules;
    key ^= zobrist::turn(turn) ^ zobrist::quiet(quietMoves) ^ zobrist::ruleSet(rules);
}

inline void Position::movePiece(int from, int to) {
    int kind = board[from];
    Bitboard fromTo = bitOf(from) | bitOf(to);
    int victim = board[to];
    // Taking a piece resets the quiet count, and any other step adds one.
    if (victim >= 0) {
        byKind[victim] &= ~bitOf(to);
        bySide[kindSide(victim)] &= ~bitOf(to);
        occupied &= ~bitOf(to);
        key ^= zobrist::piece(victim, to);
        quietMoves = 0;
    } else {
        quietMoves++;
    }
    byKind[kind] ^= fromTo;
    // The moving piece is counted as the side to move's.
    bySide[turn] ^= fromTo;
    occupied ^= fromTo;
    board[to] = std::int8_t(kind);
    board[from] = std::int8_t(cellEmpty);
    key ^= zobrist::piece(kind, from) ^ zobrist::piece(kind, to);
}

void Position::play(const Move &move) {
    key ^= zobrist::turn(turn) ^ zobrist::quiet(quietMoves);
    int from = move.from;
    if (move.kind == moveCapture)
        for (int capture = 0; capture < move.hops; capture++) {
            movePiece(from, move.via[capture]);
            from = move.via[capture];
        }
    movePiece(from, move.to);
    turn = 1 - turn;
    key ^= zobrist::turn(turn) ^ zobrist::quiet(quietMoves);
}

void Position::reveal(int cell, int kind) {
    key ^= zobrist::turn(turn) ^ zobrist::quiet(quietMoves);
    key ^= zobrist::hidden(cell) ^ zobrist::piece(kind, cell);
    // With pool[kind] at 3, the term for 3 leaves the key and the term for 2 enters it, matching
    // the decrement below.
    key ^= zobrist::pool(kind, pool[kind]) ^ zobrist::pool(kind, pool[kind] - 1);
    hidden &= ~bitOf(cell);
    byKind[kind] |= bitOf(cell);
    bySide[kindSide(kind)] |= bitOf(cell);
    board[cell] = std::int8_t(kind);
    pool[kind]--;
    poolSide[kindSide(kind)]--;
    poolTotal--;
    quietMoves = 0;
    // The first flip makes its piece's side the flipper's.
    turn = turn == noSide ? 1 - kindSide(kind) : 1 - turn;
    key ^= zobrist::turn(turn) ^ zobrist::quiet(quietMoves);
}

Visible Position::visible() const {
    Visible view;
    for (int cell = 0; cell < boardCells; cell++)
        view.cell[cell] = board[cell];
    view.turn = turn;
    view.quietMoves = quietMoves;
    view.rules = rules;
    // The captured pieces are those neither on the board nor unseen.
    for (int kind = 0; kind < kindCount; kind++)
        view.captured[kind] = setCount(kindRank(kind)) - pool[kind] - popCount(byKind[kind]);
    return view;
}
