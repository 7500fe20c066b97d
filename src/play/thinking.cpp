#include "play/thinking.h"

#include <atomic>

#include "platform/discard_keys.h"
#include "platform/mouse.h"
#include "platform/textout.h"
#include "play/beside.h"
#include "play/computer.h"
#include "play/hint.h"
#include "play/keys.h"
#include "ui/layout.h"

namespace {

// The engine's work on the game as it stands, beside the screen; keys
// pressed meanwhile are dropped, not taken as the player's.
template <class Result>
Result searchBeside(const Match &match, Result (*search)(Engine &, const Game &),
                    Engine &engine) {
    textFlush();
    Game game = match.game();
    Result result{};
    runBeside([&] { result = search(engine, game); });
    discardTypedKeys();
    return result;
}

}  // namespace

Move thinkComputerMove(const Match &match, Engine &engine, int *stoppedBy) {
    textFlush();
    Game game = match.game();
    Move move{};
    std::atomic<bool> stop{false};
    *stoppedBy = 0;
    runBeside([&] { move = computerMove(engine, game, &stop); },
              [&] {
                  while (!*stoppedBy && keysPending()) {
                      int key = readKey();
                      if (key == keyEsc || key == keyG || key == keyT) {
                          *stoppedBy = key;
                          stop = true;
                      }
                  }
              });
    if (!*stoppedBy)  // else the keys after it answer the question it asks
        discardTypedKeys();
    return move;
}

Move thinkHint(const Match &match, Engine &engine) {
    return searchBeside(match, hintMove, engine);
}

bool thinkDrawAnswer(const Match &match, Engine &engine) {
    return searchBeside(match, computerAcceptsDraw, engine);
}
