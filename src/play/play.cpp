#include "play/play.h"

#include <initializer_list>
#include <string>

#include "console/utilwin32.h"
#include "game/pieces.h"
#include "platform/discard_keys.h"
#include "platform/mouse.h"
#include "platform/textout.h"
#include "play/areas.h"
#include "play/beside.h"
#include "play/computer.h"
#include "play/describe.h"
#include "play/hint.h"
#include "play/keys.h"
#include "play/messages.h"
#include "play/view.h"
#include "ui/layout.h"
#include "ui/screen.h"

namespace {

enum Step { keepPlaying, gameOver, leave };

// How long the computer's move is shown highlighted before it is made:
// long enough to see where it happens.
const int showMoveMs = 500;

// The game on the screen, for the redraw that showScreen runs.
Table *onScreen = nullptr;

void redrawScreen() { drawTable(*onScreen); }

std::string joined(std::initializer_list<const char *> parts) {
    std::string message;
    for (const char *part : parts)
        message += part;
    return message;
}

// A status message put together from Big5 pieces.
void say(Table &table, std::initializer_list<const char *> parts) {
    tell(table, joined(parts));
}

// The end of the game, with the take-backs it took when there were any,
// and the key that will end the program.
Step announce(Table &table, std::initializer_list<const char *> parts) {
    std::string message = joined(parts);
    if (table.takeBacks > 0)
        message += msgTakeBacksBefore + std::to_string(table.takeBacks) + msgTakeBacksAfter;
    tell(table, message + msgPressKey);
    return gameOver;
}

bool versus(const Table &table) { return table.opponent != twoPlayers; }

// A side as an announcement names it: against the computer with its
// role, 紅方（電腦）.
std::string who(const Table &table, int side) {
    std::string name = sideName(side);
    if (versus(table))
        name += side == table.computerSide ? msgComputerRole : msgYouRole;
    return name;
}

bool computerToMove(const Table &table) {
    if (table.game.turn == noSide)
        return table.opponent == computerFirst;
    return table.game.turn == table.computerSide;
}

void moveCursor(Table &table, int key) {
    int row = table.cursor / boardCols, col = table.cursor % boardCols;
    if (key == keyUp && row > 0)
        row--;
    else if (key == keyDown && row < boardRows - 1)
        row++;
    else if (key == keyLeft && col > 0)
        col--;
    else if (key == keyRight && col < boardCols - 1)
        col++;
    table.cursor = row * boardCols + col;
}

// Everything a change of the game touches: the cells, the lines and the
// panels.
void drawGame(Table &table) {
    drawCells(table);
    drawDead(table);
    drawTurn(table);
    drawPanels(table);
}

// After a move: the screen, and whether the side now to move has lost or
// the game is drawn. said, when not empty, is what the status line then
// shows.
Step play(Table &table, const Move &move, const std::string &said = "") {
    bool firstFlip = table.game.turn == noSide;
    table.history.push_back(Ply{table.game, move});
    applyMove(&table.game, move);
    if (firstFlip && versus(table)) {
        // The first player took the flipped piece's side.
        int first = 1 - table.game.turn;
        table.computerSide = table.opponent == computerFirst ? first : 1 - first;
    }
    drawGame(table);

    int next = table.game.turn, other = 1 - next;
    std::string loser = who(table, next), winner = who(table, other);
    switch (gameEnd(&table.game)) {
    case endNoPieces:
        return announce(table, {loser.c_str(), msgNoPieces, winner.c_str(), msgWins});
    case endNoMoves:
        return announce(table, {loser.c_str(), msgNoMoves, winner.c_str(), msgWins});
    case endFiftyMoves:
        return announce(table, {msgFifty});
    case endNone:
        break;
    }
    if (!said.empty())
        tell(table, said);
    else if (firstFlip)
        say(table, {msgFirstIs, sideName(other), msgSecondIs, sideName(next)});
    else
        tell(table, "");  // nothing stale stays on the line
    return keepPlaying;
}

// The engine's search, beside the screen; keys pressed meanwhile are
// dropped, not taken as the player's.
Move searchBeside(const Table &table, Move (*search)(Engine &, const Game &), Engine &engine) {
    textFlush();
    Game game = table.game;
    Move move{};
    runBeside([&] { move = search(engine, game); });
    return move;
}

void showMove(Table &table, const Move &move) {
    table.shown[0] = move.from;
    table.shown[1] = move.kind == moveFlip ? noCell : move.to;
    drawCells(table);
}

// The computer's turn: it thinks, with the status line saying so; its
// move is shown highlighted for a moment, then made, and told in words.
Step computerTurn(Table &table, Engine &engine) {
    tell(table, msgThinking);
    Move move = searchBeside(table, computerMove, engine);
    showMove(table, move);
    textFlush();
    runBeside([] { delay(showMoveMs); });
    table.shown[0] = table.shown[1] = noCell;
    // Before the move is told: a key pressed once it shows is the player's.
    discardTypedKeys();
    std::string said = describeComputerMove(table.game, move);
    return play(table, move, said);
}

// H: the engine's move for the side to move, shown and told, not played.
// It stays shown until the next key.
void hint(Table &table, Engine &engine) {
    say(table, {msgHint, msgPondering});
    Move move = searchBeside(table, hintMove, engine);
    discardTypedKeys();
    showMove(table, move);
    tell(table, describeHint(table.game, move));
}

// U: back to the previous turn, or against the computer to the person's
// previous turn. False when there is nothing to take back.
bool takeBack(Table &table) {
    int personParity = table.opponent == computerFirst ? 1 : 0;
    int keep = pliesAfterTakeBack(table.history, versus(table), personParity);
    if (keep < 0) {
        tell(table, msgNothingToTakeBack);
        return false;
    }
    table.game = table.history[keep].before;
    table.history.resize(keep);
    if (table.game.turn == noSide)
        table.computerSide = noSide;
    table.selected = noCell;
    table.takeBacks++;
    drawGame(table);
    tell(table, msgTakenBack);
    return true;
}

void select(Table &table, int cell) {
    table.selected = cell;
    tell(table, cell == noCell ? msgDeselected : msgSelected);
}

// Space: flip, select, move or capture, whatever the cell under the
// cursor and the selection make of it.
Step space(Table &table) {
    const Game &game = table.game;
    int cell = table.cursor;
    int piece = game.piece[cell];
    bool own = piece != noPiece && game.faceUp[cell] && getColor(piece) == game.turn;
    if (table.selected == noCell) {
        if (piece != noPiece && !game.faceUp[cell])
            return play(table, Move{moveFlip, cell, cell});
        if (own)
            select(table, cell);
        else
            tell(table, refusalText(piece == noPiece ? refuseEmpty : refuseNotYours));
        return keepPlaying;
    }
    if (cell == table.selected) {
        select(table, noCell);
        return keepPlaying;
    }
    if (own) {  // another of one's own pieces takes over the selection
        select(table, cell);
        return keepPlaying;
    }
    Move move{piece == noPiece ? moveStep : moveCapture, table.selected, cell};
    Refusal refusal = checkMove(&game, move);
    if (refusal != moveAllowed) {
        // Whatever else is wrong, a face-down piece is never taken.
        if (piece != noPiece && !game.faceUp[cell])
            refusal = refuseFaceDown;
        tell(table, refusalText(refusal));
        return keepPlaying;
    }
    table.selected = noCell;
    return play(table, move);
}

// Asks with question and reads the answer: true for the key confirm, any
// other key goes on with the game.
bool confirmed(Table &table, const std::string &question, int confirm) {
    tell(table, question);
    if (readKey() == confirm)
        return true;
    tell(table, msgGoOn);
    return false;
}

Step giveUp(Table &table) {
    int side = table.game.turn;
    if (side == noSide) {
        tell(table, msgNotYet);
        return keepPlaying;
    }
    if (!confirmed(table, joined({sideName(side), msgGiveUpAsk}), keyG))
        return keepPlaying;
    std::string loser = who(table, side), winner = who(table, 1 - side);
    return announce(table, {loser.c_str(), msgGaveUp, winner.c_str(), msgWins});
}

// The side to move offers; the other side's next key answers, or, once
// the player confirms, the computer's judgement of the position.
Step offerDraw(Table &table, Engine &engine) {
    int side = table.game.turn;
    if (side == noSide) {
        tell(table, msgNotYet);
        return keepPlaying;
    }
    if (versus(table)) {
        if (!confirmed(table, msgDrawAskComputer, keyT))
            return keepPlaying;
        say(table, {msgYouOfferDraw, msgThinking});
        textFlush();
        Game game = table.game;
        bool accepted = false;
        runBeside([&] { accepted = computerAcceptsDraw(engine, game); });
        discardTypedKeys();
        if (accepted)
            return announce(table, {msgComputerAgrees});
        tell(table, msgComputerDeclines);
        return keepPlaying;
    }
    int other = 1 - side;
    say(table, {sideName(side), msgDrawOffer, sideName(other), msgDrawAsk});
    if (readKey() != keyT) {
        say(table, {sideName(other), msgDrawDeclined});
        return keepPlaying;
    }
    return announce(table, {msgAgreed});
}

Step onKey(Table &table, Engine &engine, int key) {
    switch (key) {
    case keyUp:
    case keyDown:
    case keyLeft:
    case keyRight:
        moveCursor(table, key);
        return keepPlaying;
    case keySpace:
        return space(table);
    case keyS:
        table.showDead = !table.showDead;
        drawDead(table);
        tell(table, table.showDead ? msgDeadShown : msgDeadHidden);
        return keepPlaying;
    case keyThreats:
        table.showThreats = !table.showThreats;
        tell(table, table.showThreats ? msgThreatsShown : msgThreatsHidden);
        return keepPlaying;
    case keyG:
        return giveUp(table);
    case keyT:
        return offerDraw(table, engine);
    case keyUndo:
        takeBack(table);
        return keepPlaying;
    case keyHint:
        hint(table, engine);
        return keepPlaying;
    case keyEsc:
        return confirmed(table, msgQuitAsk, keyEsc) ? leave : keepPlaying;
    case keyClick: {  // the cursor to the cell, and Space there
        int x, y;
        clickPosition(x, y);
        int cell = cellUnder(x, y);
        if (cell < 0)
            return keepPlaying;  // beside the board: nothing to do
        table.cursor = cell;
        return space(table);
    }
    }
    tell(table, msgRefused);
    return keepPlaying;
}

}  // namespace

void playGame(const int deal[boardCells], Opponent opponent, Engine &engine) {
    Table table;
    setTable(&table, deal, opponent);
    table.message = msgFlipFirst;
    onScreen = &table;
    showScreen(redrawScreen);
    mouseReporting(true);

    Step step = keepPlaying;
    while (step != leave) {
        if (step == gameOver) {
            // Any key ends the program but U, which takes back and goes on.
            if (readKey() != keyUndo || !takeBack(table))
                break;
            step = keepPlaying;
        } else if (computerToMove(table)) {
            step = computerTurn(table, engine);
        } else {
            int key = readKey();
            // A hint shows until the next key.
            table.shown[0] = table.shown[1] = noCell;
            step = onKey(table, engine, key);
            drawCells(table);
        }
    }
    mouseReporting(false);
    showScreen(nullptr);
    onScreen = nullptr;
}
