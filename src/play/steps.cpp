/*
 * Carries out the steps of a game on a Table. makeMove changes only the game, the history and the
 * computer's side; played also draws, checks for an end and sets the status line; playMove then
 * saves. Each history entry keeps the game as it stood before its move, so takeBack rewinds by
 * copying one entry back and cutting the history there. The computer's side is set at the first
 * flip of a game against it and cleared when a take-back goes back before that flip.
 */
#include "play/steps.h"

#include "play/gamefile.h"
#include "play/messages.h"

std::string joined(std::initializer_list<const char *> parts) {
    std::string message;
    for (const char *part : parts)
        message += part;
    return message;
}

void say(Table &table, std::initializer_list<const char *> parts) {
    tell(table, joined(parts));
}

bool versus(const Table &table) { return table.opponent != twoPlayers; }

std::string who(const Table &table, int side) {
    std::string name = sideName(side);
    // Only in a game against the computer does each side's name get its role, the computer's or
    // the person's.
    if (versus(table))
        name += side == table.computerSide ? msgComputerRole : msgYouRole;
    return name;
}

std::string endText(const Table &table, Termination how) {
    const char *why = nullptr;
    std::string message;
    switch (how) {
    case endedNoPieces:
        why = msgNoPieces;
        break;
    case endedNoMoves:
        why = msgNoMoves;
        break;
    case endedGaveUp:
        why = msgGaveUp;
        break;
    case endedFiftyMoves:
        message = msgFifty;
        break;
    case endedAgreedDraw:
        message = versus(table) ? msgComputerAgrees : msgAgreed;
        break;
    case unfinished:
        message = msgUnfinished;
        break;
    }
    // Only the three ends with a loser set why; draws and an unfinished game set the whole message
    // above.
    if (why) {
        // The side named first is the loser, 1 - winner.
        int winner = winnerOf(how, table.game.turn);
        message = who(table, 1 - winner) + why + who(table, winner) + msgWins;
    }
    // Appended to any end, draws included.
    if (table.takeBacks > 0)
        message += msgTakeBacksBefore + std::to_string(table.takeBacks) + msgTakeBacksAfter;
    return message;
}

Step announce(Table &table, Termination how) {
    table.ended = how;
    tell(table, endText(table, how) + msgPressKey);
    return gameOver;
}

bool computerToMove(const Table &table) {
    // Before the first flip neither side has a colour, so the computer moves only when it is the
    // one to open.
    if (table.game.turn == noSide)
        return table.opponent == computerFirst;
    return table.game.turn == table.computerSide;
}

void makeMove(Table &table, const Move &move) {
    // Taken before applyMove, which gives the turn a side.
    bool firstFlip = table.game.turn == noSide;
    table.history.push_back(Ply{table.game, move});
    applyMove(&table.game, move);
    if (firstFlip && versus(table)) {
        // The first player took the flipped piece's side.
        int first = 1 - table.game.turn;
        table.computerSide = table.opponent == computerFirst ? first : 1 - first;
    }
}

namespace {

Step played(Table &table, const Move &move, const std::string &said) {
    // Read before played's makeMove changes the turn.
    bool firstFlip = table.game.turn == noSide;
    makeMove(table, move);
    drawGame(table);

    // Checked after drawing, so the final position is already on screen when the end is told.
    Termination ended = terminationOf(gameEnd(&table.game));
    if (ended != unfinished)
        return announce(table, ended);
    int next = table.game.turn, other = 1 - next;
    if (!said.empty())
        tell(table, said);
    else if (firstFlip)
        say(table, {msgFirstIs, sideName(other), msgSecondIs, sideName(next)});
    else
        tell(table, "");  // nothing stale stays on the line
    return keepPlaying;
}

}  // namespace

Step playMove(Table &table, const Move &move, const std::string &said) {
    Step step = played(table, move, said);
    saveGame(table);
    return step;
}

bool takeBack(Table &table) {
    // When the computer opened, the person's plies are the odd ones.
    int personParity = table.opponent == computerFirst ? 1 : 0;
    int keep = pliesAfterTakeBack(table.history, versus(table), personParity);
    if (keep < 0) {
        tell(table, msgNothingToTakeBack);
        return false;
    }
    // The entry at keep holds the game before the first ply removed; resizing to keep drops that
    // ply and all after it.
    table.game = table.history[keep].before;
    table.history.resize(keep);
    if (table.game.turn == noSide)
        table.computerSide = noSide;
    table.selected = noCell;
    // Cleared so that U after the end of a game lets play go on.
    table.ended = unfinished;
    table.takeBacks++;
    drawGame(table);
    tell(table, msgTakenBack);
    saveGame(table);
    return true;
}
