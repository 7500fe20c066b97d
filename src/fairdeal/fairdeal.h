// A deal two players make together without trusting each other: each
// draws a secret permutation of the 32 pieces and commits to every entry
// with a salted hash before any is opened. Cell i holds piece
// joiner[host[i]], so neither side alone chooses or learns what a cell
// holds until both open their entries for it. A coin toss, committed the
// same way, says who opens the game.
#ifndef FAIRDEAL_FAIRDEAL_H
#define FAIRDEAL_FAIRDEAL_H

#include <array>
#include <string>

#include "rules/rules.h"

// The two sides of the deal, as the commitments name them.
enum class DealSide { host, join };
const char *dealSideName(DealSide side);  // "host", "join"

// One side's secrets: its permutation (entry i names a value 0-31: the
// host's an entry of the joiner's, the joiner's a piece id), a
// salt for each entry and its coin, salts and coin as 32 lower-case hex.
struct DealSecrets {
    std::array<int, boardCells> entry;
    std::array<std::string, boardCells> salt;
    std::string coin;
};

// Fresh secrets from the system's random source.
DealSecrets drawSecrets();

// What a side publishes before any opening: the 64-hex commitment to each
// entry, and to its coin.
struct DealCommitments {
    std::array<std::string, boardCells> entry;
    std::string coin;
};

DealCommitments commitTo(DealSide side, const DealSecrets &secrets);

// Whether value and salt open the side's commitment to entry index: never
// for an index or value outside 0-31 or a salt other than 32 lower-case
// hex, whatever was committed.
bool opens(const DealCommitments &commitments, DealSide side, int index, int value,
           const std::string &salt);
bool opensCoin(const DealCommitments &commitments, DealSide side, const std::string &coin);

// Whether the host opens the game (makes the first flip), from both coins
// as opened (opensCoin held for each): when the lowest bit of the last
// byte of their XOR is 0.
bool hostOpens(const std::string &hostCoin, const std::string &joinCoin);

// Everything both sides open at the game's end, checked whole: every
// opening against its commitment, both permutations, and the pieces the
// game's flips showed (flipped[cell] a piece id of the kind the flip
// showed, or noPiece where no flip showed one: pieces of a kind cannot be
// told apart, so the kinds are compared). On success deal holds the whole
// deal, cell i piece joiner[host[i]]; otherwise deal is all noPiece and
// why names the first check that failed, in English.
struct DealCheck {
    bool ok = false;
    std::string why;
    int deal[boardCells];
};
DealCheck checkDeal(const DealCommitments &host, const DealSecrets &hostOpened,
                    const DealCommitments &join, const DealSecrets &joinOpened,
                    const int flipped[boardCells]);

// The text forms a record keeps: a side's commitments as 33 words (32
// entries, then the coin), and its openings as 65 words (value and salt
// for each entry, then the coin). False when the text is not one.
std::string commitmentsText(const DealCommitments &commitments);
bool readCommitments(const std::string &text, DealCommitments *commitments);
std::string openingsText(const DealSecrets &secrets);
bool readOpenings(const std::string &text, DealSecrets *secrets);

#endif
