#include "play/thinking.h"

#include <string>

#include "console/utilwin32.h"
#include "platform/discard_keys.h"
#include "platform/textout.h"
#include "play/beside.h"
#include "play/computer.h"
#include "play/describe.h"
#include "play/hint.h"
#include "play/messages.h"

namespace {

// How long the computer's move is shown highlighted before it is made:
// long enough to see where it happens.
const int showMoveMs = 500;

// The engine's work on the game as it stands, beside the screen; keys
// pressed meanwhile are dropped, not taken as the player's.
template <class Result>
Result searchBeside(const Table &table, Result (*search)(Engine &, const Game &),
                    Engine &engine) {
    textFlush();
    Game game = table.game;
    Result result{};
    runBeside([&] { result = search(engine, game); });
    discardTypedKeys();
    return result;
}

void showMove(Table &table, const Move &move) {
    table.shown[0] = move.from;
    table.shown[1] = move.kind == moveFlip ? noCell : move.to;
    drawCells(table);
}

}  // namespace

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
    return playMove(table, move, said);
}

void hint(Table &table, Engine &engine) {
    say(table, {msgHint, msgPondering});
    Move move = searchBeside(table, hintMove, engine);
    showMove(table, move);
    tell(table, describeHint(table.game, move));
}

bool computerTakesDraw(Table &table, Engine &engine) {
    say(table, {msgYouOfferDraw, msgThinking});
    return searchBeside(table, computerAcceptsDraw, engine);
}
