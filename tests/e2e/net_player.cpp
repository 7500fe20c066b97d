// Test tool: plays one side of a banqi-play network game from its screen
// (a tmux capture, --lang=en --pieces=letters), knowing only what the
// screen shows, as the player at that keyboard does.
//   net-player board SCREEN            the board: rows 1-4 joined by '/',
//                                      a letter, X face down, . empty
//   net-player move SCREEN CURSOR SEED a legal move of the side this
//                                      screen plays: "keys<TAB>cursor<TAB>move"
// It takes whenever it can, else flips, else steps; the seed picks among
// equals, so another seed plays another game.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cursor_keys.h"
#include "rules/notation.h"
#include "rules/rules.h"
#include "rules/visible.h"
#include "screen_words.h"

namespace {

// The rows below the board: the captured pieces, the keys, the line that
// names both players (this side first, each with its colour once the
// first flip settled them) and the status line.
const int belowBoard = 14;

bool readScreen(const char *path, std::vector<std::string> *lines) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        lines->push_back(line);
    return lines->size() > (size_t)belowBoard;
}

// The cells as the screen shows them: a kind, cellHidden or cellEmpty.
bool readBoard(const std::vector<std::string> &lines, int cells[boardCells]) {
    for (int r = 0; r < boardRows; r++) {
        std::vector<std::string> parts = splitBars(lines[boardRowOnScreen(r)]);
        if (parts.size() != boardCols + 2)
            return false;
        for (int c = 0; c < boardCols; c++) {
            std::string text = parts[c + 1];
            if (text == "   " || text == " 　")  // an empty cell, in either width
                cells[r * boardCols + c] = cellEmpty;
            else if (text == " ● ")
                cells[r * boardCols + c] = cellHidden;
            else if (text.size() == 3 && letterKind(text[1]) >= 0)
                cells[r * boardCols + c] = letterKind(text[1]);
            else
                return false;
        }
    }
    return true;
}

std::string boardText(const int cells[boardCells]) {
    std::string text;
    for (int cell = 0; cell < boardCells; cell++) {
        if (cell && cell % boardCols == 0)
            text += '/';
        text += cells[cell] == cellEmpty ? '.' : cells[cell] == cellHidden ? 'X' : kindLetter(cells[cell]);
    }
    return text;
}

// The view of this screen's side: the captured pieces are any that fit
// what is neither face up nor face down, which no move's legality
// depends on.
Visible viewOf(const int cells[boardCells], int turn) {
    Visible view{};
    view.turn = turn;
    view.quietMoves = 0;
    view.rules = RuleSet();
    view.quiet = QuietSteps();
    int faceUp[kindCount] = {}, hidden = 0, seen = 0;
    for (int cell = 0; cell < boardCells; cell++) {
        view.cell[cell] = cells[cell];
        if (cells[cell] == cellHidden)
            hidden++;
        else if (cells[cell] >= 0)
            faceUp[cells[cell]]++, seen++;
    }
    int captured = pieceCount - hidden - seen;
    for (int kind = 0; kind < kindCount; kind++) {
        int spare = setCount(kindRank(kind)) - faceUp[kind];
        view.captured[kind] = spare < captured ? spare : captured;
        captured -= view.captured[kind];
    }
    return view;
}

}  // namespace

int main(int argc, char **argv) {
    std::string what = argc > 2 ? argv[1] : "";
    std::vector<std::string> lines;
    int cells[boardCells];
    if (!((what == "board" && argc == 3) || (what == "move" && argc == 5))) {
        std::fprintf(stderr, "usage: %s board SCREEN | move SCREEN CURSOR SEED\n", argv[0]);
        return 2;
    }
    if (!readScreen(argv[2], &lines) || !readBoard(lines, cells)) {
        std::fprintf(stderr, "no board on the screen\n");
        return 1;
    }
    if (what == "board") {
        std::printf("%s\n", boardText(cells).c_str());
        return 0;
    }
    int turn = noSide;
    for (size_t row = belowBoard; row < lines.size(); row++) {
        if (lines[row].compare(0, 4, "Red ") == 0)
            turn = 1;
        else if (lines[row].compare(0, 6, "Black ") == 0)
            turn = 0;
    }
    Visible view = viewOf(cells, turn);
    const char *why;
    if (!consistent(view, &why)) {
        std::fprintf(stderr, "the screen shows no position a game can reach: %s\n", why);
        return 1;
    }
    Game game = standInGame(view);
    Move moves[maxMoves];
    int count = legalMoves(&game, moves);
    std::vector<Move> pools[3];  // captures, flips, steps
    for (int i = 0; i < count; i++)
        pools[moves[i].kind == moveCapture ? 0 : moves[i].kind == moveFlip ? 1 : 2].push_back(moves[i]);
    std::mt19937 random((unsigned)std::strtoul(argv[4], nullptr, 10));
    for (const std::vector<Move> &pool : pools) {
        if (pool.empty())
            continue;
        Move move = pool[random() % pool.size()];
        int cursor = std::atoi(argv[3]);
        std::string keys = keysTo(cursor, move.from);
        if (move.kind != moveFlip)
            keys += " " + keysTo(cursor, move.to);
        std::printf("%s\t%d\t%s\n", keys.c_str(), cursor, moveText(move).c_str());
        return 0;
    }
    std::fprintf(stderr, "no legal move\n");
    return 1;
}
