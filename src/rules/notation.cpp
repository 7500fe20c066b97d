/*
 * Reads and writes the text forms of cells, moves, pieces and positions. parseCellAt and cellText
 * turn cells into text and back. positionText writes a board as run-length rows that parseBoard
 * reads back. parsePosition fills a view from the board, side, quiet count and captured fields
 * only after consistent accepts it. beforeQuietSteps undoes a view's quiet steps so that a
 * position and its moves can be sent.
 */
#include "rules/notation.h"

#include <cstring>
#include <utility>

namespace {

// A letter's place in these strings is its rank, so kindLetter and letterKind stay inverses only
// while both strings keep the same order.
const char redLetters[] = "KGMRNCP";
const char blackLetters[] = "kgmrncp";
const char hiddenLetter = 'X';
const int redSide = 1;
const int blackSide = 0;


// Reads the column letter and row digit at at. With 8 columns, "h4" gives (4 - 1) * 8 + 7 = 31.
// Text that is too short or off the board gives false and leaves *cell alone.
bool parseCellAt(const std::string &text, size_t at, int *cell) {
    if (at + 2 > text.size())
        return false;
    char col = text[at], row = text[at + 1];
    if (col < 'a' || col >= 'a' + boardCols || row < '1' || row >= '1' + boardRows)
        return false;
    *cell = (row - '1') * boardCols + (col - 'a');
    return true;
}

bool parseBoard(const std::string &text, Visible *view, std::string *why) {
    int row = 0, col = 0;
    for (char c : text) {
        if (c == '/') {
            if (col != boardCols) {
                *why = "a board row does not hold 8 cells";
                return false;
            }
            if (++row == boardRows) {
                *why = "the board has more than 4 rows";
                return false;
            }
            col = 0;
            continue;
        }
        // A digit 1-8 covers that many empty cells, and any other character covers one. The run is
        // checked against the row before anything is written, so an overlong row never writes past
        // the board.
        int run = c >= '1' && c <= '8' ? c - '0' : 1;
        if (col + run > boardCols) {
            *why = "a board row does not hold 8 cells";
            return false;
        }
        int shown;
        if (c >= '1' && c <= '8')
            shown = cellEmpty;
        else if (c == hiddenLetter)
            shown = cellHidden;
        else if ((shown = letterKind(c)) < 0) {
            *why = "the board holds a letter that is no piece";
            return false;
        }
        for (int i = 0; i < run; i++)
            view->cell[row * boardCols + col++] = shown;
    }
    // The last row is only checked at the end of text, so a missing row is caught here: "8/8/8"
    // ends on row index 2.
    if (row != boardRows - 1) {
        *why = "the board has fewer than 4 rows";
        return false;
    }
    if (col != boardCols) {
        *why = "a board row does not hold 8 cells";
        return false;
    }
    return true;
}

bool parseSide(const std::string &text, int *side) {
    if (text == "r")
        *side = redSide;
    else if (text == "b")
        *side = blackSide;
    else if (text == "-")
        *side = noSide;
    else
        return false;
    return true;
}

bool parseCaptured(const std::string &text, Visible *view) {
    for (int kind = 0; kind < kindCount; kind++)
        view->captured[kind] = 0;
    if (text == "-")
        return true;
    for (char c : text) {
        int kind = letterKind(c);
        if (kind < 0)
            return false;
        // More than a set holds is refused by the consistency check; the
        // cap keeps a long field from counting past it.
        if (view->captured[kind] <= setCount(kindRank(kind)))
            view->captured[kind]++;
    }
    return true;
}

}  // namespace

int letterKind(char letter) {
    // strchr also finds each letter string's terminating zero, which would give rank 7; this
    // return keeps '\0' from naming a kind.
    if (letter == '\0')
        return -1;
    if (const char *at = std::strchr(redLetters, letter))
        return kindOf(redSide, (int)(at - redLetters));
    if (const char *at = std::strchr(blackLetters, letter))
        return kindOf(blackSide, (int)(at - blackLetters));
    return -1;
}

bool parseNumber(const std::string &text, int min, int max, int *value) {
    // Nine digits at most: more could overflow and are out of any range.
    if (text.empty() || text.size() > 9)
        return false;
    int read = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        read = read * 10 + (c - '0');
    }
    if (read < min || read > max)
        return false;
    *value = read;
    return true;
}

std::string cellText(int cell) {
    std::string text;
    text += (char)('a' + cell % boardCols);
    text += (char)('1' + cell / boardCols);
    return text;
}

std::string moveText(const Move &move) {
    if (move.kind == moveFlip)
        return cellText(move.from);
    std::string text = cellText(move.from);
    for (int i = 0; i < move.chained(); i++)
        text += cellText(move.via[i]);
    return text + cellText(move.to);
}

bool parseMove(const std::string &text, const Visible &view, Move *move) {
    int from, to;
    if (text.size() == 2 && parseCellAt(text, 0, &from)) {
        *move = {moveFlip, from, from};
        return true;
    }
    size_t cells = text.size() / 2;
    // A two-character text that is no cell reaches this check as one cell and is refused.
    if (text.size() % 2 != 0 || cells < 2 || cells > size_t(maxChainCaptures) + 1)
        return false;
    if (!parseCellAt(text, 0, &from) || !parseCellAt(text, text.size() - 2, &to))
        return false;
    // The kind is read from view, which must be the position before the move. A two-cell move onto
    // an empty cell is a step; every other move, chains included, is a capture. "b1b2b3" gives
    // from b1, to b3 and b2 in via.
    Move read = {view.cell[to] == cellEmpty && cells == 2 ? moveStep : moveCapture, from, to};
    for (size_t at = 2; at + 2 < text.size(); at += 2) {
        int cell;
        if (!parseCellAt(text, at, &cell))
            return false;
        read.via[read.hops++] = std::int8_t(cell);
    }
    *move = read;
    return true;
}

bool parseRecordedMove(const std::string &text, const Visible &view, Move *move, int *shown) {
    *shown = -1;
    if (text.size() == 5 && text[2] == '(' && text[4] == ')') {
        int cell, kind = letterKind(text[3]);
        if (!parseCellAt(text, 0, &cell) || kind < 0)
            return false;
        *move = {moveFlip, cell, cell};
        *shown = kind;
        return true;
    }
    // The length of at least 4 refuses a bare flip such as "d2", because a record's flip always
    // names the piece it showed.
    return text.size() >= 4 && parseMove(text, view, move);
}

std::string recordedMoveText(const Move &move, int shown) {
    if (move.kind != moveFlip)
        return moveText(move);
    return moveText(move) + '(' + kindLetter(shown) + ')';
}

char kindLetter(int kind) {
    const char *letters = kindSide(kind) == redSide ? redLetters : blackLetters;
    return letters[kindRank(kind)];
}

std::string positionText(const Visible &view) {
    std::string text;
    for (int row = 0; row < boardRows; row++) {
        if (row > 0)
            text += '/';
        int empty = 0;
        for (int col = 0; col < boardCols; col++) {
            int shown = view.cell[row * boardCols + col];
            if (shown == cellEmpty) {
                empty++;
                continue;
            }
            // Empty cells are counted and written as one digit when a piece or the row's end
            // interrupts them, so a face-down first cell and seven empty ones become "X7".
            if (empty > 0)
                text += (char)('0' + empty);
            empty = 0;
            text += shown == cellHidden ? hiddenLetter : kindLetter(shown);
        }
        if (empty > 0)
            text += (char)('0' + empty);
    }
    text += view.turn == redSide ? " r " : view.turn == blackSide ? " b " : " - ";
    text += std::to_string(view.quietMoves);
    text += ' ';
    std::string captured;
    // Captured pieces are written red first, then black, by rank, each letter repeated as often as
    // its count.
    for (int side : {redSide, blackSide})
        for (int rank = 0; rank < rankCount; rank++)
            captured.append(view.captured[kindOf(side, rank)], kindLetter(kindOf(side, rank)));
    text += captured.empty() ? "-" : captured;
    return text;
}

bool parsePosition(const std::vector<std::string> &fields, Visible *view,
                   std::string *why, const RuleSet &rules) {
    if (fields.size() != 4) {
        *why = "a position is a board, a side, a quiet-move count and the captured pieces";
        return false;
    }
    // The fields are parsed into a local view, so *view changes only once every field and the
    // consistency check pass.
    Visible read;
    read.rules = rules;
    if (!parseBoard(fields[0], &read, why))
        return false;
    if (!parseSide(fields[1], &read.turn)) {
        *why = "the side to move is not r, b or -";
        return false;
    }
    int limit = quietPlyLimit(rules);
    if (!parseNumber(fields[2], 0, limit, &read.quietMoves)) {
        *why = "the quiet-move count is not a number from 0 to " + std::to_string(limit);
        return false;
    }
    if (!parseCaptured(fields[3], &read)) {
        *why = "the captured pieces hold a letter that is no piece";
        return false;
    }
    const char *inconsistent;
    if (!consistent(read, &inconsistent)) {
        *why = inconsistent;
        return false;
    }
    *view = read;
    return true;
}

Visible startPosition(const RuleSet &rules) {
    Visible view;
    view.rules = rules;
    for (int cell = 0; cell < boardCells; cell++)
        view.cell[cell] = cellHidden;
    view.turn = noSide;
    view.quietMoves = 0;
    for (int kind = 0; kind < kindCount; kind++)
        view.captured[kind] = 0;
    return view;
}

Visible beforeQuietSteps(const Visible &view, std::vector<Move> *steps) {
    Visible before = view;
    steps->clear();
    // Steps are undone last first by swapping cells; because each step moved a piece onto an empty
    // cell, the swap restores the board. Inserting at the front keeps the steps in played order.
    for (int i = view.quiet.count - 1; i >= 0; i--) {
        int from = view.quiet.from[i], to = view.quiet.to[i];
        std::swap(before.cell[from], before.cell[to]);
        steps->insert(steps->begin(), Move{moveStep, from, to});
    }
    before.quietMoves -= view.quiet.count;
    before.quiet.count = 0;
    // Each step is one ply, so an odd count hands the turn back: if red is to move after three
    // quiet steps, black was to move before them.
    if (view.quiet.count % 2 != 0)
        before.turn = 1 - before.turn;
    return before;
}
