/*
 * Keeps the player's record of results in a small text file. loadTally reads it, a missing file
 * counting as an empty tally, and readTally parses it line by line, each key at most once.
 * countResult adds one game, and tallyText writes every key back, so each save rewrites the whole
 * file. countGame runs load, count and save in that order, and it stops before counting when the
 * file cannot be read.
 */
#include "play/tally.h"

#include <filesystem>
#include <sstream>

#include "play/messages.h"
#include "record/store.h"

namespace {

const char levelKey[] = "level-";
const char twoPlayersKey[] = "two-players";
// Counts beyond this are refused: nobody plays a billion games.
const int maxCount = 999999999;

std::string scoreText(const Score &score) {
    return std::to_string(score.wins) + " " + std::to_string(score.draws) + " " +
           std::to_string(score.losses);
}

bool readCount(std::istringstream &words, int *count) {
    std::string word;
    // Digits alone, so no sign or spaces; "1000000000" is refused by its length.
    if (!(words >> word) || word.size() > 9 || word.find_first_not_of("0123456789") != word.npos)
        return false;
    *count = std::stoi(word);
    return *count <= maxCount;
}

// The score a line's key names, or null.
Score *scoreFor(Tally *tally, const std::string &key) {
    if (key == twoPlayersKey)
        return &tally->twoPlayers;
    std::string prefix = levelKey;
    // Matching is by exact text: "level-3" gives levels[2], while "level-03" or "level-9" match
    // nothing and are refused.
    for (int level = levelMin; level <= levelMax; level++)
        if (key == prefix + std::to_string(level))
            return &tally->levels[level - 1];
    return nullptr;
}

}  // namespace

std::string tallyFile() {
    std::string games = gamesDirectory();
    // With no data directory there is nowhere to keep the record; countGame then reports it
    // unsaved.
    if (games.empty())
        return "";
    // The parent of the games directory, so the stats file lies beside the games folder.
    return (std::filesystem::path(games).parent_path() / "stats").string();
}

std::string tallyText(const Tally &tally) {
    std::string text =
        "# banqi-play: the player's record. Against each level of the computer:\n"
        "# wins, draws, losses. Games for two: red's wins, draws, black's wins.\n";
    for (int level = levelMin; level <= levelMax; level++)
        text += levelKey + std::to_string(level) + " " + scoreText(tally.levels[level - 1]) + "\n";
    return text + twoPlayersKey + " " + scoreText(tally.twoPlayers) + "\n";
}

bool readTally(const std::string &text, Tally *tally, RecordError *error) {
    *tally = Tally();
    // Index 0 is two-players and level n is index n, so there are levelMax + 1 flags.
    bool seen[levelMax + 1] = {};
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); number++) {
        // Set before each line is read, so a failure reports the line it happened on.
        error->line = number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string key;
        // A blank line has no word and is skipped; any word beginning with '#' makes the line a
        // comment, even without a space after it.
        if (!(words >> key) || key[0] == '#')
            continue;
        Score *score = scoreFor(tally, key);
        if (!score) {
            error->what = "not a line of a player's record";
            return false;
        }
        // Pointer difference: &levels[2] gives 2 + 1 = 3, the flag for level 3.
        size_t which = score == &tally->twoPlayers ? 0 : score - tally->levels + 1;
        if (seen[which]) {
            error->what = "'" + key + "' a second time";
            return false;
        }
        seen[which] = true;
        std::string rest;
        if (!readCount(words, &score->wins) || !readCount(words, &score->draws) ||
            !readCount(words, &score->losses) || words >> rest) {
            error->what = "'" + key + "' needs three counts of games";
            return false;
        }
    }
    return true;
}

bool loadTally(const std::string &path, Tally *tally, std::string *why) {
    std::error_code missing;
    // Only a check that succeeds and finds no file gives an empty tally; when the check itself
    // fails, readFile is tried and reports why.
    if (!std::filesystem::exists(path, missing) && !missing) {
        *tally = Tally();
        return true;
    }
    std::string text;
    if (!readFile(path, &text, why))
        return false;
    RecordError bad;
    if (readTally(text, tally, &bad))
        return true;
    *why = path + ":" + std::to_string(bad.line) + ": " + bad.what;
    return false;
}

Outcome outcomeOf(const Match &match) {
    int winner = match.winner();
    return winner == noSide ? drawn : winner == 1 ? redWon : blackWon;
}

void countResult(Tally *tally, int level, int computerSide, Outcome outcome) {
    Score &score = level == 0 ? tally->twoPlayers : tally->levels[level - 1];
    // For two players the score is red's; against the computer the person's.
    int side = level == 0 ? 1 : 1 - computerSide;
    if (outcome == drawn)
        score.draws++;
    else if ((outcome == redWon) == (side == 1))
        score.wins++;
    else
        score.losses++;
}

std::string levelLine(const Tally &tally, int level) {
    const Score &score = tally.levels[level - 1];
    return say(msgYouAgainst, {std::to_string(level), std::to_string(score.wins),
                               std::to_string(score.draws), std::to_string(score.losses)});
}

std::string twoPlayersLine(const Tally &tally) {
    const Score &score = tally.twoPlayers;
    // Passed as red's wins, black's wins (counted as losses), then draws, the order the message
    // shows.
    return say(msgTwoPlayers, {std::to_string(score.wins), std::to_string(score.losses),
                               std::to_string(score.draws)});
}

std::string countGame(const Match &match, int level) {
    // A game for two is counted under level 0, whatever level was passed.
    if (!match.versus())
        level = 0;
    std::string path = tallyFile(), why;
    Tally tally;
    // With no path the load is skipped and the count goes into an empty tally, which the save
    // below then refuses.
    if (!path.empty() && !loadTally(path, &tally, &why))
        return std::string(msgTallyBad);
    countResult(&tally, level, match.computerSide(), outcomeOf(match));
    if (path.empty() || !saveFile(path, tallyText(tally), &why))
        return std::string(msgTallyUnsaved);
    return level == 0 ? twoPlayersLine(tally) : levelLine(tally, level);
}
