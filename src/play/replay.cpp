#include "play/replay.h"

#include <string>
#include <vector>

#include "console/utilwin32.h"
#include "play/areas.h"
#include "play/describe.h"
#include "play/keys.h"
#include "play/messages.h"
#include "play/panels.h"
#include "play/steps.h"
#include "play/view.h"
#include "platform/textout.h"
#include "ui/layout.h"
#include "ui/screen.h"

namespace {

// 開局，共, 步, 第, 步：
const char msgOpening[] = "\xB6\x7D\xA7\xBD\xA1\x41\xA6\x40 ";
const char msgPlies[] = " \xA8\x42";
const char msgPlyBefore[] = "\xB2\xC4";
const char msgPlyAfter[] = "\xA8\x42\xA1\x47";
const char msgSpace[] = "\xA1\x40";  // a full-width space between the move and the end
const char msgRedIs[] = "\xAC\xF5\xA4\xE8\xA1\x47";  // 紅方：
const char msgBlackIs[] = "\xB6\xC2\xA4\xE8\xA1\x47";  // 黑方：

// The keys, in place of the game's instructions: 按 → 下一步, ← 上一步,
// ↓ 最後, ↑ 開頭 / 按 空白 鍵全部翻開/照原樣, 結束請按 Esc
const char *const keysLine[] = {
    "\xAB\xF6 ", "\xA1\xF7", " \xA4\x55\xA4\x40\xA8\x42, ", "\xA1\xF6",
    " \xA4\x57\xA4\x40\xA8\x42, ", "\xA1\xF5", " \xB3\xCC\xAB\xE1, ", "\xA1\xF4",
    " \xB6\x7D\xC0\x59",
};
const char *const faceUpLine[] = {
    "\xAB\xF6 ", "\xAA\xC5\xA5\xD5", " \xC1\xE4\xA5\xFE\xB3\xA1\xC2\xBD\xB6\x7D/\xB7\xD3\xAD\xEC"
    "\xBC\xCB, \xB5\xB2\xA7\xF4\xBD\xD0\xAB\xF6 ", "Esc",
};

// A player's name as the header shows it: the record's names are UTF-8,
// the screen's texts Big5, so a character beyond ASCII shows as '?'.
const int nameColumns = 20;

std::string shownName(const std::string &name) {
    std::string shown;
    for (size_t i = 0; i < name.size() && (int)shown.size() < nameColumns; i++) {
        unsigned char c = (unsigned char)name[i];
        if ((c & 0xC0) == 0x80)
            continue;  // the rest of a character already shown as '?'
        shown += c >= 0x20 && c < 0x7F ? (char)c : '?';
    }
    return shown;
}

struct Replay {
    Table table;
    std::vector<Ply> plies;  // every move of the record, with the game before it
    Game last;               // the game after them all
    Termination ended;
    std::string red, black;
    size_t at = 0;  // how many plies are played on the screen
};

Replay *onScreen = nullptr;

void blankRow(int y) {
    setTextColor(colorText);
    gotoxy(1, y);
    textPrintf("%*s", screenCols, "");
}

// The players above the board, each side's word in its colour.
void drawHeader(const Replay &replay) {
    gotoxy(1, 1);
    setTextColor(colorRed);
    textPut(msgRedIs);
    setTextColor(colorText);
    textPrintf("%-*s  ", nameColumns, replay.red.c_str());
    setTextColor(colorBlackWord);
    textPut(msgBlackIs);
    setTextColor(colorText);
    textPut(replay.black.c_str());
    gotoxy(1, statusY);
}

void redrawScreen() {
    Replay &replay = *onScreen;
    drawTable(replay.table);
    for (int y = firstInstructionY; y <= helpY; y++)
        blankRow(y);
    drawKeyRuns(firstInstructionX, firstInstructionY, keysLine,
                sizeof keysLine / sizeof keysLine[0]);
    drawKeyRuns(secondInstructionX, secondInstructionY, faceUpLine,
                sizeof faceUpLine / sizeof faceUpLine[0]);
    drawHeader(replay);
}

// The status line at a position: the last move in words, and at the end
// how the game ended.
std::string told(const Replay &replay) {
    size_t at = replay.at, plies = replay.plies.size();
    std::string text;
    if (at == 0)
        text = msgOpening + std::to_string(plies) + msgPlies;
    else
        text = msgPlyBefore + std::to_string(at) + msgPlyAfter + describeMove(replay.plies[at - 1]);
    if (at == plies)
        text += msgSpace + endText(replay.table, replay.ended);
    return text;
}

// The position after the first at plies, the last of them in highlight 2.
void showAt(Replay &replay, size_t at) {
    Table &table = replay.table;
    replay.at = at;
    table.game = at < replay.plies.size() ? replay.plies[at].before : replay.last;
    table.history.assign(replay.plies.begin(), replay.plies.begin() + (long)at);
    table.shown[0] = table.shown[1] = noCell;
    if (at > 0) {
        const Move &move = replay.plies[at - 1].move;
        table.shown[0] = move.from;
        table.shown[1] = move.kind == moveFlip ? noCell : move.to;
    }
    drawGame(table);
    tell(table, told(replay));
}

}  // namespace

void replayGame(const Record &record) {
    Replay replay;
    Table &table = replay.table;
    setTable(&table, record.deal, twoPlayers);
    table.cursor = noCell;  // nothing to point at: the moves are the record's
    table.showThreats = false;
    table.takeBacks = record.takeBacks;
    Game game = table.game;
    for (const Move &move : record.moves) {
        replay.plies.push_back(Ply{game, move});
        applyMove(&game, move);
    }
    replay.last = game;
    replay.ended = recordTermination(record);
    replay.red = shownName(record.red);
    replay.black = shownName(record.black);
    table.message = told(replay);

    onScreen = &replay;
    showScreen(redrawScreen);
    size_t end = replay.plies.size();
    for (;;) {
        int key = readKey();
        if (key == keyEsc)
            break;
        switch (key) {
        case keyRight:
            if (replay.at < end)
                showAt(replay, replay.at + 1);
            break;
        case keyLeft:
            if (replay.at > 0)
                showAt(replay, replay.at - 1);
            break;
        case keyDown:
            showAt(replay, end);
            break;
        case keyUp:
            showAt(replay, 0);
            break;
        case keySpace:
            table.showAll = !table.showAll;
            drawCells(table);
            break;
        default:
            tell(table, msgRefused);
        }
    }
    showScreen(nullptr);
    onScreen = nullptr;
}
