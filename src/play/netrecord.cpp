/*
 * Builds the record that one side of a game between two machines keeps from a Duel. It starts from
 * a copy of the base record and replaces the rules, deal, moves, ending, take-backs, player names,
 * fault, and both sides' commitments and openings with the duel's. The deal is the position before
 * the first ply, with unflipped cells marked unknown until the whole deal has been checked. The
 * host's address and the clock are stored as named tags through setTag.
 */
#include "play/netrecord.h"

#include <algorithm>

namespace {

// Overwrites a tag of that name where one exists and appends it otherwise, so building the record
// again never adds a second Host or Clock tag.
void setTag(Record &record, const std::string &name, const std::string &value) {
    for (auto &tag : record.otherTags)
        if (tag.first == name) {
            tag.second = value;
            return;
        }
    record.otherTags.emplace_back(name, value);
}

}  // namespace

Record netRecord(const Record &base, const Duel &duel, const NetSecrets &secrets) {
    Record record = base;
    const Match &match = duel.match();
    const DuelTerms &terms = duel.terms();
    record.rules = match.game().rules;
    // The deal as the game stands: the pieces the flips showed where they
    // lie, stand-ins elsewhere, which the record marks unknown.
    const Game &start = match.history().empty() ? match.game() : match.history().front().before;
    std::copy(start.piece, start.piece + boardCells, record.deal);
    record.unknown.reset();
    // Once the deal is checked, the duel's whole deal overwrites the start position's pieces, and
    // no cell stays unknown after the reset above.
    if (duel.dealChecked()) {
        std::copy(duel.wholeDeal(), duel.wholeDeal() + boardCells, record.deal);
    } else {
        for (int cell = 0; cell < boardCells; cell++)
            record.unknown[cell] = !duel.pieceKnown(cell);
    }
    record.moves.clear();
    for (const Ply &ply : match.history())
        record.moves.push_back(ply.move);
    record.termination = match.ended();
    record.takeBacks = match.takeBacks();
    // The names are set only once a side is to move; before that, the base's names stay.
    if (match.game().turn != noSide) {
        const std::string &host = terms.hostName, &join = terms.joinName;
        bool hostRed = duel.sideOfColour(1) == DealSide::host;
        record.red = hostRed ? host : join;
        record.black = hostRed ? join : host;
    }
    // All the fault fields are cleared first, so a fault the base carried disappears unless the
    // duel itself faulted.
    record.faultSide = noSide;
    record.faultRole.clear();
    record.fault.clear();
    record.faultMessage.clear();
    if (duel.faulted()) {
        // Before the first flip no side has a colour: the fault names
        // the host or the joiner.
        if (match.game().turn == noSide)
            record.faultRole = duel.faultBy() == DealSide::host ? "Host" : "Joiner";
        else
            record.faultSide = duel.faultBy() == duel.me() ? duel.mySide() : 1 - duel.mySide();
        record.fault = duel.fault();
        record.faultMessage = duel.faultMessage().substr(0, maxFaultMessageBytes);
    }
    auto commitments = [&](DealSide side) {
        const DealCommitments *c = duel.commitments(side);
        return c ? std::optional<DealCommitments>(*c) : std::nullopt;
    };
    auto openings = [&](DealSide side) {
        const DealSecrets *o = duel.openings(side);
        return o ? std::optional<DealSecrets>(*o) : std::nullopt;
    };
    record.hostCommitments = commitments(DealSide::host);
    record.joinCommitments = commitments(DealSide::join);
    record.hostOpenings = openings(DealSide::host);
    record.joinOpenings = openings(DealSide::join);
    setTag(record, "Host", secrets.address.empty() ? "?" : secrets.address);
    setTag(record, "Clock", timeControlText(terms.clock));
    return record;
}
