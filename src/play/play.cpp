#include "play/play.h"

#include <string>

#include "console/utilwin32.h"
#include "game/pieces.h"
#include "platform/discard_keys.h"
#include "platform/mouse.h"
#include "platform/textout.h"
#include "play/areas.h"
#include "play/beside.h"
#include "play/describe.h"
#include "play/keys.h"
#include "play/marks.h"
#include "play/messages.h"
#include "play/pick.h"
#include "play/tally.h"
#include "play/thinking.h"
#include "ui/layout.h"
#include "ui/screen.h"

namespace {

// How long the computer's move is shown highlighted before it is made:
// long enough to see where it happens.
const int showMoveMs = 500;

// A question on the status line, which the next key answers.
enum class Question { none, giveUp, drawOffered, drawToComputer, quit };

struct Session {
    Match &match;
    View &view;
    Engine &engine;
    GameFile *file;
    Question asked = Question::none;
    bool stopped = false;  // the computer's search was stopped by the key asking
    Move stoppedMove{};    // the best it had found then
    bool undoneThisRead = false;  // a U acted on a key of the same read (a paste)
    bool counted = false;  // a game played on after its end counts as it first ended
    bool leaving = false;
};

// What the status line shows after a move, its chain or a capture of it:
// said, when not empty, unless the move ended the game; while a chain
// goes on, its piece stays selected.
void afterMove(Session &s, Happened happened, const std::string &said = "") {
    s.view.selected = happened == Happened::chainGoesOn ? s.match.chaining() : noCell;
    s.view.message = said.empty() || happened == Happened::ended ? toldAfter(s.match, happened) : said;
}

// Space: flip, select, move or capture, whatever the cell under the
// cursor and the selection make of it.
void space(Session &s) {
    View &view = s.view;
    Pick pick = pickAt(s.match, view.cursor, view.selected);
    switch (pick.kind) {
    case PickKind::play:
        // A capture made at the keys may go on as a chain, one capture a key.
        afterMove(s, s.match.play(pick.move, true));
        return;
    case PickKind::chainTo:
        afterMove(s, s.match.chainTo(pick.cell));
        return;
    case PickKind::chainStop:
        afterMove(s, s.match.endChain());
        return;
    case PickKind::select:
        view.selected = pick.cell;
        break;
    case PickKind::deselect:
        view.selected = noCell;
        break;
    case PickKind::refused:
        break;
    }
    view.message = pick.message;
}

// The side a give-up or a draw offer is the person's: the side to move,
// or against the computer the person's own, also on the computer's turn.
int askingSide(const Match &match) {
    int turn = match.game().turn;
    return match.versus() && turn == match.computerSide() ? 1 - turn : turn;
}

// G, T or Esc: the question it asks, or why it asks none.
void ask(Session &s, int key) {
    View &view = s.view;
    int side = askingSide(s.match);
    if (key == keyEsc) {
        s.asked = Question::quit;
        view.message = msgQuitAsk;
    } else if (side == noSide) {
        view.message = msgNotYet;
    } else if (key == keyG) {
        s.asked = Question::giveUp;
        view.message = say(msgGiveUpAsk, {sideName(side)});
    } else if (s.match.versus()) {
        s.asked = Question::drawToComputer;
        view.message = msgDrawAskComputer;
    } else {
        s.asked = Question::drawOffered;
        view.message = say(msgDrawAsk, {sideName(side), sideName(1 - side)});
    }
}

// Shows from and to (noCell for a flip) in the second highlight for a
// moment.
void showFor(Session &s, int from, int to) {
    s.view.shown[0] = from;
    s.view.shown[1] = to;
    drawCells(s.view, s.match);
    textFlush();
    runBeside([] { delay(showMoveMs); });
}

// A chain's capture hop: the cells it goes from and to.
int hopFrom(const Move &move, int hop) { return hop == 0 ? move.from : move.landing(hop - 1); }

// Shows the computer's move in the second highlight for a moment, then
// makes it and tells it; a chain capture by capture.
void computerPlays(Session &s, const Move &move) {
    View &view = s.view;
    std::string said = describeComputerMove(s.match.game(), move);
    showFor(s, move.from, move.kind == moveFlip ? noCell : move.landing(0));
    Happened happened;
    if (move.kind == moveCapture && move.hops > 0) {
        // A chain, capture by capture: the board after each, then the next.
        Move first(moveCapture, move.from, move.landing(0));
        happened = s.match.play(first, true);
        for (int hop = 1; hop <= move.hops && happened == Happened::chainGoesOn; hop++) {
            view.selected = s.match.chaining();
            draw(view, s.match);
            showFor(s, hopFrom(move, hop), move.landing(hop));
            happened = s.match.chainTo(move.landing(hop));
        }
        if (happened == Happened::chainGoesOn)  // it stopped where it could go on
            happened = s.match.endChain();
    } else {
        happened = s.match.play(move);
    }
    view.shown[0] = view.shown[1] = noCell;
    // Before the move is told: a key pressed once it shows is the player's.
    discardTypedKeys();
    afterMove(s, happened, said);
}

// The computer's turn: its search, which Esc, G or T stops to ask.
void computerTurn(Session &s) {
    s.view.message = msgThinking;
    draw(s.view, s.match);
    int key;
    Move move = thinkComputerMove(s.match, s.engine, &key);
    if (!key) {
        computerPlays(s, move);
        return;
    }
    s.stopped = true;
    s.stoppedMove = move;
    ask(s, key);
    if (s.asked == Question::none)
        s.stopped = false;  // nothing to ask: it searches again
}

// A give-up or a draw offer is made on one's own turn (a loss is the side
// to move's): one confirmed while the computer searched lets it make the
// move it had found first. False when that move ended the game.
bool ownTurnFirst(Session &s) {
    if (!s.stopped || !s.match.computerToMove())
        return true;
    computerPlays(s, s.stoppedMove);
    return !s.match.over();
}

// The key after a question: the one that confirms, or any other, which
// goes on with the game (against the computer on its turn, it searches
// again).
void answer(Session &s, int key) {
    View &view = s.view;
    Question asked = s.asked;
    s.asked = Question::none;
    bool confirmed = key == (asked == Question::quit ? keyEsc : asked == Question::giveUp ? keyG : keyT);
    if (!confirmed) {
        s.stopped = false;
        if (asked == Question::drawOffered)
            view.message = say(msgDrawDeclined, {sideName(1 - s.match.game().turn)});
        else  // a chain that goes on says again how
            view.message = s.match.chaining() >= 0 ? std::string(msgChainGoesOn) : std::string(msgGoOn);
        return;
    }
    if (asked == Question::quit) {
        s.leaving = true;
        return;
    }
    bool goOn = ownTurnFirst(s);
    s.stopped = false;
    if (!goOn)
        return;
    if (asked == Question::drawToComputer) {
        view.message = msgYouOfferDraw;
        draw(view, s.match);
        if (!thinkDrawAnswer(s.match, s.engine)) {
            view.message = msgComputerDeclines;
            return;
        }
    }
    Happened happened = asked == Question::giveUp ? s.match.giveUp() : s.match.agreeDraw();
    view.message = toldAfter(s.match, happened);
}

// U: at most one for the keys of one read, so that a paste does not take
// back turn after turn.
void takeBack(Session &s) {
    if (s.undoneThisRead)
        return;
    s.undoneThisRead = true;
    Happened happened = s.match.takeBack();
    if (happened == Happened::takenBack)
        s.view.selected = noCell;
    s.view.message = toldAfter(s.match, happened);
}

// Keys that need the turn whole: refused while a chain goes on.
bool needsWholeTurn(int key) {
    return key == keyG || key == keyT || key == keyHint || key == keyRedo;
}

void onKey(Session &s, int key) {
    View &view = s.view;
    if (s.match.chaining() >= 0 && needsWholeTurn(key)) {
        view.message = msgChainOnly;
        return;
    }
    switch (key) {
    case keyUp:
    case keyDown:
    case keyLeft:
    case keyRight:
        view.cursor = cursorAfter(view.cursor, key);
        return;
    case keySpace:
        space(s);
        return;
    case keyS:
        view.showDead = !view.showDead;
        view.message = view.showDead ? msgDeadShown : msgDeadHidden;
        return;
    case keyThreats:
        view.showThreats = !view.showThreats;
        view.message = view.showThreats ? msgThreatsShown : msgThreatsHidden;
        return;
    case keyG:
    case keyT:
    case keyEsc:
        ask(s, key);
        return;
    case keyUndo:
        takeBack(s);
        return;
    case keyRedo: {
        Happened happened = s.match.redo();
        if (happened != Happened::nothingToRedo)
            view.selected = noCell;
        view.message = toldAfter(s.match, happened);
        return;
    }
    case keyHint: {
        view.message = msgPondering;
        draw(view, s.match);
        Move move = thinkHint(s.match, s.engine);
        view.message = describeHint(s.match.game(), move);
        // A chain capture by capture; then its first capture stays shown,
        // where the keys begin it.
        for (int hop = 0; hop < move.hops; hop++) {
            draw(view, s.match);
            showFor(s, hopFrom(move, hop), move.landing(hop));
        }
        view.shown[0] = move.from;
        view.shown[1] = move.kind == moveFlip ? noCell : move.landing(0);
        return;
    }
    case keyClick: {  // the cursor to the cell, and Space there
        int x, y;
        clickPosition(x, y);
        int cell = cellUnder(x, y);
        if (cell < 0)
            return;  // beside the board: nothing to do
        view.cursor = cell;
        space(s);
        return;
    }
    }
    view.message = msgRefused;
}

// A key: an answer, the end's last key, or a key of the game.
void keyEvent(Session &s) {
    bool newRead = !keysPending();
    int key = readKey();
    if (newRead)
        s.undoneThisRead = false;
    s.view.warning.clear();  // seen: the player pressed a key
    s.view.shown[0] = s.view.shown[1] = noCell;  // a hint shows until the next key
    if (s.asked != Question::none)
        answer(s, key);
    else if (!s.match.over())
        onKey(s, key);
    else if (key == keyUndo)  // any key ends the program but U, which goes on
        takeBack(s);
    else
        s.leaving = true;
}

// After each event: the end counted once in the player's record, the
// screen drawn, the game saved (the screen first: a save waits for the
// disk), and a save that failed told.
void afterEvent(Session &s) {
    if (s.match.over() && !s.counted && s.file) {
        s.view.tally = countGame(s.match, s.engine.level());
        s.counted = true;
    }
    draw(s.view, s.match);
    if (s.file && !saveGame(*s.file, s.match)) {
        s.view.warning = msgSaveFailed;
        draw(s.view, s.match);
    }
}

}  // namespace

void playGame(Match &match, View &view, Engine &engine, GameFile *file) {
    Session s{match, view, engine, file};
    showScreen([&] { drawAll(view, match); });
    mouseReporting(true);
    while (!s.leaving) {
        if (s.asked == Question::none && !match.over() && match.computerToMove())
            computerTurn(s);
        else
            keyEvent(s);
        if (!s.leaving)
            afterEvent(s);
    }
    mouseReporting(false);
    showScreen(nullptr);
}
