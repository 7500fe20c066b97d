#include "play/offers.h"

#include <string>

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
    if (side == noSide) {
        tell(table, msgNotYet);
        return keepPlaying;
    }
    if (!confirmed(table, joined({sideName(side), msgGiveUpAsk}), keyG))
        return keepPlaying;
    return announce(table, endedGaveUp);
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
        if (computerTakesDraw(table, engine))
            return announce(table, endedAgreedDraw);
        tell(table, msgComputerDeclines);
        return keepPlaying;
    }
    int other = 1 - side;
    say(table, {sideName(side), msgDrawOffer, sideName(other), msgDrawAsk});
    if (readKey() != keyT) {
        say(table, {sideName(other), msgDrawDeclined});
        return keepPlaying;
    }
    return announce(table, endedAgreedDraw);
}

bool quitConfirmed(Table &table) { return confirmed(table, msgQuitAsk, keyEsc); }
