/*
 * Runs a two-party commit-and-open deal. Each side draws a random permutation, a salt per entry
 * and a coin, publishes a SHA-256 commitment to each, and opens them all at the game's end.
 * checkDeal checks both sides' openings against their commitments and checks that each permutation
 * is one. It then composes the two permutations into the board and compares the result with the
 * kinds the game's flips showed. The text functions write commitments and openings as
 * space-separated words and read them back strictly, so a record read back gives the same text.
 */
#include "fairdeal/fairdeal.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

#include "crypto/crypto.h"
#include "game/pieces.h"
#include "rules/notation.h"

namespace {

// A salt or a coin: 16 random bytes as 32 lower-case hex.
const std::size_t secretBytes = 16;

std::string freshSecret() {
    std::uint8_t bytes[secretBytes];
    randomBytes(bytes, sizeof bytes);
    return toHex(bytes, sizeof bytes);
}

bool isSecret(const std::string &word) { return isLowerHex(word, secretBytes * 2); }
bool isCommitment(const std::string &word) { return isLowerHex(word, Digest().size() * 2); }

// The hashed text names the side, the index and the value, so the host's commitment to entry 3
// cannot be opened as the joiner's, or as entry 4.
std::string entryCommitment(DealSide side, int index, int value, const std::string &salt) {
    return toHex(sha256(std::string("banqi 1 deal ") + dealSideName(side) + " " +
                        std::to_string(index) + " " + std::to_string(value) + " " + salt));
}

std::string coinCommitment(DealSide side, const std::string &coin) {
    return toHex(sha256(std::string("banqi 1 coin ") + dealSideName(side) + " " + coin));
}

// Words separated by single spaces, none empty; false on any other text.
bool splitWords(const std::string &text, std::size_t count, std::vector<std::string> *words) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(' ', start);
        // With end at npos the length passed is npos, which takes the rest of the text. An empty
        // word comes from a leading, trailing or doubled space, or from empty text.
        std::string word = text.substr(start, end == std::string::npos ? end : end - start);
        if (word.empty())
            return false;
        found.push_back(word);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (found.size() != count)
        return false;
    *words = std::move(found);
    return true;
}

// A value 0-31 written as to_string writes it, so that a text reads back
// to itself.
bool readValue(const std::string &word, int *value) {
    int read;
    // Refuses any form that to_string would not write back, such as "07" for 7, so each value has
    // exactly one text.
    if (!parseNumber(word, 0, boardCells - 1, &read) || std::to_string(read) != word)
        return false;
    *value = read;
    return true;
}

// The lowest bit of a coin's last byte (0 for a coin too short to have one).
int lastBit(const std::string &coin) {
    std::string last;
    // Reads the last two hex digits as one byte: for a coin ending in "3f" the byte is 0x3f and
    // the bit is 1.
    return coin.size() >= 2 && fromHex(coin.substr(coin.size() - 2), &last) ? last[0] & 1 : 0;
}

std::string pieceName(int id) {
    return std::string(1, kindLetter(kindOf(getColor(id), getRank(id))));
}

const char *whose(DealSide side) { return side == DealSide::host ? "the host's" : "the joiner's"; }

// Why a side's openings fail, or "" when they hold: its coin, each entry,
// then whether the entries (values 0-31 once opened) are a permutation.
std::string openingFault(DealSide side, const DealCommitments &commitments,
                         const DealSecrets &opened) {
    if (!opensCoin(commitments, side, opened.coin))
        return std::string(whose(side)) + " coin does not match its commitment";
    for (int i = 0; i < boardCells; i++)
        if (!opens(commitments, side, i, opened.entry[i], opened.salt[i]))
            return std::string(whose(side)) + " opening of entry " + std::to_string(i) +
                   " does not match its commitment";
    // The host's entries name entries of the joiner's, the joiner's pieces.
    const char *named = side == DealSide::host ? "entry" : "piece";
    // Every value is within 0-31 by now, since opens refused any other, so seen can be indexed
    // directly. Thirty-two values with no repeat form a permutation.
    bool seen[boardCells] = {};
    for (int value : opened.entry) {
        if (seen[value])
            return std::string(whose(side)) + " entries name " + named + " " +
                   std::to_string(value) + " twice";
        seen[value] = true;
    }
    return "";
}

}  // namespace

const char *dealSideName(DealSide side) { return side == DealSide::host ? "host" : "join"; }

DealSecrets drawSecrets() {
    DealSecrets secrets;
    std::iota(secrets.entry.begin(), secrets.entry.end(), 0);
    // Fisher-Yates: each of the 32! orders equally likely.
    for (int i = boardCells - 1; i > 0; i--)
        std::swap(secrets.entry[i], secrets.entry[randomBelow(i + 1)]);
    for (std::string &salt : secrets.salt)
        salt = freshSecret();
    secrets.coin = freshSecret();
    return secrets;
}

DealCommitments commitTo(DealSide side, const DealSecrets &secrets) {
    DealCommitments commitments;
    for (int i = 0; i < boardCells; i++)
        commitments.entry[i] = entryCommitment(side, i, secrets.entry[i], secrets.salt[i]);
    commitments.coin = coinCommitment(side, secrets.coin);
    return commitments;
}

bool opens(const DealCommitments &commitments, DealSide side, int index, int value,
           const std::string &salt) {
    // The index check keeps the lookup in commitments.entry within bounds, and a bad range or salt
    // is refused before any hashing.
    if (index < 0 || index >= boardCells || value < 0 || value >= boardCells || !isSecret(salt))
        return false;
    // A commitment is public: a plain comparison gives nothing away.
    return commitments.entry[index] == entryCommitment(side, index, value, salt);
}

bool opensCoin(const DealCommitments &commitments, DealSide side, const std::string &coin) {
    return isSecret(coin) && commitments.coin == coinCommitment(side, coin);
}

bool hostOpens(const std::string &hostCoin, const std::string &joinCoin) {
    // The lowest bit of rH XOR rJ's last byte: the XOR of each one's.
    return (lastBit(hostCoin) ^ lastBit(joinCoin)) == 0;
}

DealCheck checkDeal(const DealCommitments &host, const DealSecrets &hostOpened,
                    const DealCommitments &join, const DealSecrets &joinOpened,
                    const int flipped[boardCells]) {
    DealCheck check;
    // The deal starts as all noPiece, so every early return leaves it that way.
    std::fill(std::begin(check.deal), std::end(check.deal), noPiece);
    // The host is checked before the joiner, so why names the host's fault when both sides have
    // one.
    check.why = openingFault(DealSide::host, host, hostOpened);
    if (check.why.empty())
        check.why = openingFault(DealSide::join, join, joinOpened);
    if (!check.why.empty())
        return check;
    int deal[boardCells];
    for (int cell = 0; cell < boardCells; cell++)
        deal[cell] = joinOpened.entry[hostOpened.entry[cell]];
    for (int cell = 0; cell < boardCells; cell++) {
        if (flipped[cell] == noPiece)
            continue;
        // Kinds are compared, not ids, since two pieces of one kind look the same when flipped.
        std::string shown = pieceName(flipped[cell]), dealt = pieceName(deal[cell]);
        if (shown != dealt) {
            check.why = "the flip on " + cellText(cell) + " showed " + shown +
                        " but the deal gives " + dealt;
            return check;
        }
    }
    std::copy(std::begin(deal), std::end(deal), check.deal);
    check.ok = true;
    return check;
}

std::string commitmentsText(const DealCommitments &commitments) {
    std::string text;
    for (const std::string &entry : commitments.entry)
        text += entry + " ";
    // Each entry is followed by a space, and the coin ends the text with none after it, which is
    // the form splitWords accepts.
    return text + commitments.coin;
}

bool readCommitments(const std::string &text, DealCommitments *commitments) {
    std::vector<std::string> words;
    if (!splitWords(text, boardCells + 1, &words))
        return false;
    for (const std::string &word : words)
        if (!isCommitment(word))
            return false;
    for (int i = 0; i < boardCells; i++)
        commitments->entry[i] = words[i];
    commitments->coin = words[boardCells];
    return true;
}

std::string openingsText(const DealSecrets &secrets) {
    std::string text;
    for (int i = 0; i < boardCells; i++)
        text += std::to_string(secrets.entry[i]) + " " + secrets.salt[i] + " ";
    return text + secrets.coin;
}

bool readOpenings(const std::string &text, DealSecrets *secrets) {
    std::vector<std::string> words;
    // Checks the word count and the coin first. After that, each value must read back exactly and
    // each salt must be 32 lower-case hex.
    if (!splitWords(text, 2 * boardCells + 1, &words) || !isSecret(words[2 * boardCells]))
        return false;
    // Reads into a local copy so that secrets is only written once the whole text has passed.
    DealSecrets read;
    for (int i = 0; i < boardCells; i++) {
        if (!readValue(words[2 * i], &read.entry[i]) || !isSecret(words[2 * i + 1]))
            return false;
        read.salt[i] = words[2 * i + 1];
    }
    read.coin = words[2 * boardCells];
    *secrets = read;
    return true;
}
