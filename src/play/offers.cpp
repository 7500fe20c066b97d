/*
 * Handles the G, T and Esc keys of the play screen. Giving up and an agreed draw end the game
 * through announce and are saved with that ending. Every refusal only shows a message and returns
 * keepPlaying. Each action asks first through confirmed, which reads a single key.
 */
#include "play/offers.h"

#include <string>

#include "play/gamefile.h"
#include "play/keys.h"
#include "play/messages.h"
#include "play/thinking.h"
#include "ui/layout.h"

namespace {

// Asks with question and reads the answer: true for the key confirm, any
// other key goes on with the game.
bool confirmed(Table &table, const std::string &question, int confirm) {
    tell(table, question);
    if (readKey() == confirm)
        return true;
    tell(table, msgGoOn);
    return false;
}

}  // namespace

Step giveUp(Table &table) {
    int side = table.game.turn;
    // With no side to move, before the first flip, nothing can be given up or offered.
    if (side == noSide) {
        tell(table, msgNotYet);
        return keepPlaying;
    }
    if (!confirmed(table, joined({sideName(side), msgGiveUpAsk}), keyG))
        return keepPlaying;
    Step step = announce(table, endedGaveUp);
    saveGame(table, endedGaveUp);
    return step;
}

Step offerDraw(Table &table, Engine &engine) {
    int side = table.game.turn;
    if (side == noSide) {
        tell(table, msgNotYet);
        return keepPlaying;
    }
    if (versus(table)) {
        if (!confirmed(table, msgDrawAskComputer, keyT))
            return keepPlaying;
        if (!computerTakesDraw(table, engine)) {
            tell(table, msgComputerDeclines);
            return keepPlaying;
        }
    } else {
        // With two players at one keyboard, the other side answers with its next key, and only T
        // accepts.
        int other = 1 - side;
        say(table, {sideName(side), msgDrawOffer, sideName(other), msgDrawAsk});
        if (readKey() != keyT) {
            say(table, {sideName(other), msgDrawDeclined});
            return keepPlaying;
        }
    }
    Step step = announce(table, endedAgreedDraw);
    saveGame(table, endedAgreedDraw);
    return step;
}

bool quitConfirmed(Table &table) { return confirmed(table, msgQuitAsk, keyEsc); }
