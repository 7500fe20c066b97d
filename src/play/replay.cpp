#include "play/replay.h"

#include <atomic>
#include <string>

#include "console/utilwin32.h"
#include "platform/discard_keys.h"
#include "platform/mouse.h"
#include "play/areas.h"
#include "play/beside.h"
#include "play/describe.h"
#include "play/keys.h"
#include "play/messages.h"
#include "play/model.h"
#include "play/panels.h"
#include "play/review.h"
#include "play/view.h"
#include "platform/textout.h"
#include "ui/layout.h"
#include "ui/screen.h"

namespace {

// A player's name as the header shows it, in columns counted by bytes: a
// character beyond ASCII in the record's UTF-8 shows as '?'.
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

// The record's game after its first at moves; after them all, ended as
// the record says.
Match matchAt(const Record &record, size_t at) {
    Match match(record.deal, twoPlayers, record.takeBacks, record.rules);
    for (size_t ply = 0; ply < at; ply++)
        match.play(record.moves[ply]);
    // An end the moves do not make (given up, agreed, time, left, a
    // fault) stands after the last of them.
    Termination how = recordTermination(record);
    if (at == record.moves.size() && how != unfinished && !match.over())
        match.endAs(how);
    return match;
}

void blankRow(int y) {
    setTextColor(colorText);
    gotoxy(1, y);
    textPrintf("%*s", screenCols, "");
}

// The players above the board, each side's word in its colour.
void drawHeader(const std::string &red, const std::string &black) {
    gotoxy(1, 1);
    setTextColor(colorRed);
    textPutUtf8(msgRedIs);
    setTextColor(colorText);
    textPrintf("%-*s  ", nameColumns, red.c_str());
    setTextColor(colorBlackWord);
    textPutUtf8(msgBlackIs);
    setTextColor(colorText);
    textPut(black.c_str());
    gotoxy(1, statusY);
}

// The status line after the first at of plies moves: the last move in
// words, and at the end how the game ended.
std::string told(const Match &match, size_t at, size_t plies) {
    std::string text;
    if (at == 0)
        text = say(msgOpening, {std::to_string(plies)});
    else
        text = say(msgPly, {std::to_string(at), describeMove(match.history()[at - 1])});
    if (at == plies)
        text = say(msgAtEnd, {text, endText(match)});
    return text;
}

// The position after the first at moves, the last of them in highlight 2.
void showAt(const Record &record, size_t at, Match &match, View &view) {
    match = matchAt(record, at);
    view.shown[0] = view.shown[1] = noCell;
    if (const Ply *last = match.lastPly()) {
        view.shown[0] = last->move.from;
        view.shown[1] = last->move.kind == moveFlip ? noCell : last->move.to;
    }
    view.message = told(match, at, record.moves.size());
}

// A score as the status line tells it: points, or a win or loss in plies.
std::string shownScore(int score) {
    if (provenWin(score))
        return say(msgScoreWin, {std::to_string(scoreWin - score)});
    if (provenLoss(score))
        return say(msgScoreLoss, {std::to_string(scoreWin + score)});
    return say(msgScorePoints, {(score > 0 ? "+" : "") + std::to_string(score)});
}

// E: the engine's review of the move shown, the last of the match's
// history, searched beside the screen from what its mover saw; Esc stops
// it. The move's mark goes into the move list.
void review(const Match &match, Engine &engine, View &view) {
    if (match.history().empty()) {
        view.message = msgReviewNoMove;
        return;
    }
    const Ply &ply = match.history().back();
    view.message = msgReviewing;
    draw(view, match);
    textFlush();
    Review found;
    bool done = false;
    std::atomic<bool> stop{false};
    runBeside([&] { done = reviewMove(engine, ply.before, ply.move, SearchLimits(), &found, &stop); },
              [&] {
                  while (keysPending())
                      if (readKey() == keyEsc)
                          stop = true;
              });
    discardTypedKeys();
    // A stopped search is not the level's review: nothing is told of it.
    if (stop || !done) {
        view.message = msgReviewStopped;
        return;
    }
    Verdict verdict = found.verdict();
    const Message &form = verdict == verdictBlunder   ? msgReviewBlunder
                          : verdict == verdictMistake ? msgReviewMistake
                                                      : msgReviewGood;
    size_t at = match.history().size();
    view.message = say(form, {std::to_string(at), describeChoice(ply.before, found.best),
                              shownScore(found.bestScore), shownScore(found.playedScore)});
    view.plyMarks[at - 1] = verdictGlyph(verdict);
}

}  // namespace

void replayGame(const Record &record) {
    size_t at = 0, end = record.moves.size();
    Match match = matchAt(record, at);
    View view;
    view.plyMarks.resize(end);
    Engine engine;  // at the default level
    view.cursor = noCell;  // nothing to point at: the moves are the record's
    view.showThreats = false;
    showAt(record, at, match, view);
    std::string red = shownName(record.red), black = shownName(record.black);

    showScreen([&] {
        drawAll(view, match);
        for (int y = firstInstructionY; y <= helpY; y++)
            blankRow(y);
        drawKeyLine(firstInstructionX, firstInstructionY, replayKeysLine);
        drawKeyLine(secondInstructionX, secondInstructionY, replayFaceUpLine);
        drawKeyLine(helpX, helpY, replayReviewLine);
        drawHeader(red, black);
    });
    for (;;) {
        int key = readKey();
        if (key == keyEsc)
            break;
        size_t to = key == keyRight && at < end ? at + 1
                    : key == keyLeft && at > 0  ? at - 1
                    : key == keyDown            ? end
                    : key == keyUp              ? 0
                                                : at;
        if (key == keySpace)
            view.showAll = !view.showAll;
        else if (key == keyReview)
            review(match, engine, view);
        else if (to != at || key == keyDown || key == keyUp)
            showAt(record, at = to, match, view);
        else if (key != keyRight && key != keyLeft)
            view.message = msgRefused;
        draw(view, match);
    }
    showScreen(nullptr);
}
