// What banqi-play's screen says, in UTF-8 as a tmux capture shows it, for
// the tools that read the screen back in tests: the glyphs and cell names,
// and the board's cells split out of a row.
#ifndef TESTS_E2E_SCREEN_WORDS_H
#define TESTS_E2E_SCREEN_WORDS_H

#include <string>
#include <vector>

#include "game/pieces.h"
#include "rules/rules.h"

inline std::string glyphOf(int side, int rank) {
    static const char *const glyphs[2][7] = {
        {"將", "士", "象", "車", "馬", "包", "卒"},
        {"帥", "仕", "相", "硨", "傌", "炮", "兵"},
    };
    return glyphs[side][rank];
}

inline std::string glyph(int id) { return glyphOf(getColor(id), getRank(id)); }

inline std::string cellName(int cell) {
    static const char *const columns[boardCols] = {"ａ", "ｂ", "ｃ", "ｄ", "ｅ", "ｆ", "ｇ", "ｈ"};
    static const char *const rows[boardRows] = {"１", "２", "３", "４"};
    return std::string(columns[cell % boardCols]) + rows[cell / boardCols];
}

inline std::string trimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Splits UTF-8 text at every "│".
inline std::vector<std::string> splitBars(const std::string &line) {
    std::vector<std::string> parts;
    const std::string bar = "│";
    size_t start = 0, at;
    while ((at = line.find(bar, start)) != std::string::npos) {
        parts.push_back(line.substr(start, at - start));
        start = at + bar.size();
    }
    parts.push_back(line.substr(start));
    return parts;
}

// The screen row (0-based) of board row r.
inline int boardRowOnScreen(int r) { return 6 + 2 * r; }

#endif
