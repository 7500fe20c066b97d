#include "play/steps.h"

#include "play/gamefile.h"
#include "play/messages.h"

namespace {

// Everything a change of the game touches: the cells, the lines and the
// panels.
void drawGame(Table &table) {
    drawCells(table);
    drawDead(table);
    drawTurn(table);
    drawPanels(table);
}

}  // namespace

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
    if (versus(table))
        name += side == table.computerSide ? msgComputerRole : msgYouRole;
    return name;
}

Step announce(Table &table, std::initializer_list<const char *> parts) {
    std::string message = joined(parts);
    if (table.takeBacks > 0)
        message += msgTakeBacksBefore + std::to_string(table.takeBacks) + msgTakeBacksAfter;
    tell(table, message + msgPressKey);
    return gameOver;
}

bool computerToMove(const Table &table) {
    if (table.game.turn == noSide)
        return table.opponent == computerFirst;
    return table.game.turn == table.computerSide;
}

void makeMove(Table &table, const Move &move) {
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
    bool firstFlip = table.game.turn == noSide;
    makeMove(table, move);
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

}  // namespace

Step playMove(Table &table, const Move &move, const std::string &said) {
    Step step = played(table, move, said);
    saveGame(table);
    return step;
}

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
    saveGame(table);
    return true;
}
