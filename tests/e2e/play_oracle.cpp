// Test tool: checks a capture of banqi-play's screen, colours and all
// (tmux capture-pane -e), against the game for two it should show: the
// deal of SEED after the moves in MOVES, one a line ("flip|step|take FROM
// TO", as banqi-play-script prints them).
//
//   banqi-play-oracle SEED MOVES SCREEN [--cursor CELL] [--selected CELL]
//                     [--no-threats] [--hint]
//
// It checks every cell's glyph and background (the selected piece; the
// cursor; a hint's cells; the selected piece's legal targets; the pieces
// the other side could take, unless --no-threats; the last move's cells),
// the turn line, the captured pieces, the hidden pieces with the chances
// of the next flip, and the move list. With --hint the status line must name one of the
// legal moves as a hint, and its cells carry the second highlight. Exits
// 0 when all agree, 3 with the first difference on standard error when
// not (the screen may not be drawn yet), 2 on a bad command line.
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/deal.h"
#include "game/pieces.h"
#include "rules/rules.h"
#include "screen_words.h"

namespace {

const int differs = 3;

// One character of the screen: its text, the column (1-based) where it
// starts, and its background as an ANSI palette index (-1 the default).
struct Char {
    std::string text;
    int column;
    int bg;
};

int utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

int width(const std::string &text) {
    wchar_t wide;
    std::mbstate_t state{};
    if (std::mbrtowc(&wide, text.data(), text.size(), &state) == (size_t)-1)
        return 1;
    int w = wcwidth(wide);
    return w < 1 ? 1 : w;
}

// The characters of a captured row, with the SGR state of each.
std::vector<Char> parseRow(const std::string &line) {
    std::vector<Char> chars;
    int bg = -1, column = 1;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
            size_t end = line.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
            if (end == std::string::npos)
                break;
            if (line[end] == 'm') {
                std::vector<int> params;
                std::istringstream in(line.substr(i + 2, end - i - 2));
                std::string p;
                while (std::getline(in, p, ';'))
                    params.push_back(p.empty() ? 0 : std::atoi(p.c_str()));
                if (params.empty())
                    params.push_back(0);
                for (size_t k = 0; k < params.size(); k++) {
                    int v = params[k];
                    if (v == 0 || v == 49)
                        bg = -1;
                    else if (v >= 40 && v <= 47)
                        bg = v - 40;
                    else if (v >= 100 && v <= 107)
                        bg = v - 100 + 8;
                    else if ((v == 38 || v == 48) && k + 2 < params.size() && params[k + 1] == 5) {
                        if (v == 48)
                            bg = params[k + 2];
                        k += 2;
                    }
                }
            }
            i = end + 1;
            continue;
        }
        int n = utf8Length((unsigned char)line[i]);
        Char c{line.substr(i, n), column, bg};
        column += width(c.text);
        chars.push_back(c);
        i += n;
    }
    return chars;
}

// The text of columns [from, to) of a row, spaces at the right dropped.
std::string textBetween(const std::vector<Char> &row, int from, int to) {
    std::string text;
    for (const Char &c : row)
        if (c.column >= from && c.column < to)
            text += c.text;
    return trimRight(text);
}

const Char *charAt(const std::vector<Char> &row, int column) {
    for (const Char &c : row)
        if (c.column == column)
            return &c;
    return nullptr;
}

// Backgrounds as the terminal shows the play screen's attributes.
const int bgPlain = 0, bgThreat = 1, bgSecond = 3, bgLast = 4, bgTarget = 6, bgCursor = 10;

std::string sideGlyph(int side) { return side ? "紅" : "黑"; }

// A ply of the move list, as the screen words it.
std::string plyWords(const Game &before, const Move &m) {
    int side = before.turn != noSide ? before.turn : getColor(before.piece[m.from]);
    std::string mover = glyph(before.piece[m.from]);
    if (m.kind == moveFlip)
        return sideGlyph(side) + "翻開" + cellName(m.from) + "的" + mover;
    if (m.kind == moveStep)
        return sideGlyph(side) + mover + cellName(m.from) + "走到" + cellName(m.to);
    return sideGlyph(side) + mover + cellName(m.from) + "吃" + cellName(m.to) +
           glyph(before.piece[m.to]);
}

std::string hintWords(const Game &game, const Move &m) {
    if (m.kind == moveFlip)
        return "提示：翻開" + cellName(m.from);
    std::string text = "提示：" + glyph(game.piece[m.from]) + "從" + cellName(m.from);
    if (m.kind == moveStep)
        return text + "走到" + cellName(m.to);
    return text + "吃掉" + cellName(m.to) + "的" + glyph(game.piece[m.to]);
}

struct Check {
    std::vector<std::vector<Char>> rows;
    std::string difference;

    // Row y (1-based) of the screen.
    const std::vector<Char> &row(int y) const {
        static const std::vector<Char> none;
        return y >= 1 && y <= (int)rows.size() ? rows[y - 1] : none;
    }
    bool expect(bool ok, const std::string &what) {
        if (!ok && difference.empty())
            difference = what;
        return ok;
    }
};

}  // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SEED MOVES SCREEN [--cursor CELL] [--selected CELL] "
                             "[--no-threats] [--hint]\n", argv[0]);
        return 2;
    }
    std::setlocale(LC_ALL, "C.UTF-8");
    int cursor = 0, selected = -1;
    bool threats = true, hint = false;
    for (int i = 4; i < argc; i++) {
        std::string arg = argv[i];
        if (arg == "--cursor" && i + 1 < argc)
            cursor = std::atoi(argv[++i]);
        else if (arg == "--selected" && i + 1 < argc)
            selected = std::atoi(argv[++i]);
        else if (arg == "--no-threats")
            threats = false;
        else if (arg == "--hint")
            hint = true;
        else
            return 2;
    }

    int deal[boardCells];
    srand((unsigned)std::strtoul(argv[1], nullptr, 10));
    shuffle(deal, boardCells);
    Game game;
    newGame(&game, deal);
    std::vector<std::string> listed;
    std::set<int> last;  // the last move's cells
    {
        std::ifstream in(argv[2]);
        std::string kind;
        Move m;
        int from, to;
        while (in >> kind >> from >> to) {
            m = Move{kind == "flip" ? moveFlip : kind == "step" ? moveStep : moveCapture, from, to};
            if (checkMove(&game, m) != moveAllowed) {
                std::fprintf(stderr, "move %zu is not legal\n", listed.size() + 1);
                return 2;
            }
            listed.push_back(plyWords(game, m));
            applyMove(&game, m);
            last = {m.from, m.to};
        }
    }

    Check check;
    {
        std::ifstream in(argv[3]);
        std::string line;
        while (std::getline(in, line))
            check.rows.push_back(parseRow(line));
    }

    // The second highlight: a hint's cells.
    std::set<int> second;
    if (hint) {
        std::string status = textBetween(check.row(23), 1, 81);
        Move moves[maxMoves];
        int count = legalMoves(&game, moves);
        bool named = false;
        for (int i = 0; i < count && !named; i++) {
            if (hintWords(game, moves[i]) != status)
                continue;
            named = true;
            second.insert(moves[i].from);
            second.insert(moves[i].to);
        }
        if (!check.expect(named, "the status line '" + status + "' names no legal move as a hint")) {
            std::fprintf(stderr, "%s\n", check.difference.c_str());
            return differs;
        }
    }
    std::set<int> targets, threatened;
    Move moves[maxMoves];
    int count = legalMoves(&game, moves);
    for (int i = 0; i < count; i++)
        if (moves[i].kind != moveFlip && moves[i].from == selected)
            targets.insert(moves[i].to);
    if (threats && game.turn != noSide) {
        Game other = game;
        other.turn = 1 - game.turn;
        count = legalMoves(&other, moves);
        for (int i = 0; i < count; i++)
            if (moves[i].kind == moveCapture)
                threatened.insert(moves[i].to);
    }

    // The cells.
    for (int cell = 0; cell < boardCells && check.difference.empty(); cell++) {
        int id = game.piece[cell];
        std::string want = id == noPiece ? "　" : game.faceUp[cell] ? glyph(id) : "●";
        int bg = cell == selected         ? bgSecond
                 : cell == cursor         ? bgCursor
                 : second.count(cell)     ? bgSecond
                 : targets.count(cell)    ? bgTarget
                 : threatened.count(cell) ? bgThreat
                 : last.count(cell)       ? bgLast
                                          : bgPlain;
        const Char *shown = charAt(check.row(7 + 2 * (cell / boardCols)), 26 + 4 * (cell % boardCols));
        std::string name = cellName(cell);
        if (check.expect(shown != nullptr, name + " is not drawn") &&
            check.expect(shown->text == want, name + " shows '" + shown->text + "', not '" + want + "'"))
            check.expect(shown->bg == bg || (bg == bgPlain && shown->bg == -1),
                         name + " has background " + std::to_string(shown->bg) + ", not " +
                             std::to_string(bg));
    }

    // The turn line and the captured pieces.
    std::string turn = textBetween(check.row(4), 18, 30);
    std::string wantTurn = game.turn == noSide ? "" : game.turn ? "輪到：紅方" : "輪到：黑方";
    check.expect(turn == wantTurn, "turn line '" + turn + "', not '" + wantTurn + "'");
    std::vector<int> dead(game.dead, game.dead + game.deadCount);
    std::sort(dead.begin(), dead.end());
    std::string wantDead = "死子：";
    for (int id : dead)
        wantDead += glyph(id);
    std::string deadLine = textBetween(check.row(16), 1, 81);
    check.expect(deadLine == "             " + wantDead,
                 "captured-piece line '" + deadLine + "', not '" + wantDead + "'");

    // The hidden pieces: each side's kinds, red first, and the chances.
    int hidden[2][7] = {}, total = 0;
    for (int cell = 0; cell < boardCells; cell++)
        if (game.piece[cell] != noPiece && !game.faceUp[cell]) {
            hidden[getColor(game.piece[cell])][getRank(game.piece[cell])]++;
            total++;
        }
    int red = 0;
    for (int rank = 0; rank < 7; rank++)
        red += hidden[1][rank];
    int redPercent = total ? (int)std::lround(100.0 * red / total) : 0;
    int blackPercent = 100 - redPercent;
    std::vector<std::string> panel = {"未翻開的棋子"};
    for (int side : {1, 0}) {
        std::string line;
        for (int rank = 0; rank < 7; rank++) {
            line += glyphOf(side, rank) + std::to_string(hidden[side][rank]);
            if (rank != 3 && rank != 6)
                line += " ";
            if (rank == 3) {
                panel.push_back(line);
                line.clear();
            }
        }
        panel.push_back(line);
    }
    panel.push_back("");
    panel.push_back("下一顆翻出");
    panel.push_back(total ? "紅 " + std::to_string(redPercent) + "%  黑 " + std::to_string(blackPercent) + "%"
                          : "沒有未翻開的棋子");
    for (size_t i = 0; i < panel.size(); i++) {
        std::string shown = textBetween(check.row(5 + (int)i), 1, 21);
        check.expect(shown == panel[i], "hidden pieces row " + std::to_string(i + 1) + " '" + shown +
                                            "', not '" + panel[i] + "'");
    }

    // The move list: a heading, then the last fourteen plies.
    const int listColumn = 59, entries = 14;
    check.expect(textBetween(check.row(1), listColumn, 81) == "棋譜", "no move list heading");
    size_t first = listed.size() > (size_t)entries ? listed.size() - entries : 0;
    for (int i = 0; i < entries; i++) {
        size_t ply = first + i;
        std::string want;
        if (ply < listed.size()) {
            char number[32];
            std::snprintf(number, sizeof number, "%4zu ", ply + 1);
            want = number + listed[ply];
        }
        std::string shown = textBetween(check.row(2 + i), listColumn, 81);
        check.expect(shown == want, "move list row " + std::to_string(i + 1) + " '" + shown +
                                        "', not '" + want + "'");
    }

    if (!check.difference.empty()) {
        std::fprintf(stderr, "%s\n", check.difference.c_str());
        return differs;
    }
    return 0;
}
