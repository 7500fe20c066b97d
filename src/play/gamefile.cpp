#include "play/gamefile.h"

#include <cstdlib>

#include "platform/textout.h"
#include "record/store.h"

namespace {

const char enginePrefix[] = "banqi-engine level ";

std::string engineName(int level) { return enginePrefix + std::to_string(level); }

std::string playerName(const Match &match, int side, int level) {
    if (match.versus())
        return side == match.computerSide() ? engineName(level) : "Player";
    return side == plySide(match.history()[0]) ? "Player 1" : "Player 2";
}

// Whether name is the computer's; a level that is none of ours is -1.
bool isEngine(const std::string &name, int *level) {
    if (name.compare(0, sizeof enginePrefix - 1, enginePrefix) != 0)
        return false;
    std::string number = name.substr(sizeof enginePrefix - 1);
    char *end;
    long value = std::strtol(number.c_str(), &end, 10);
    bool ok = !number.empty() && *end == '\0' && value >= levelMin && value <= levelMax;
    *level = ok ? (int)value : -1;
    return true;
}

}  // namespace

GameFile newGameFileIn(const std::string &directory, const int deal[boardCells], int level,
                       std::time_t start) {
    GameFile file;
    file.directory = directory;
    file.start = start;
    file.level = level;
    for (int cell = 0; cell < boardCells; cell++)
        file.record.deal[cell] = deal[cell];
    char date[16];
    std::strftime(date, sizeof date, "%Y.%m.%d", std::localtime(&start));
    file.record.date = date;
    return file;
}

bool saveGame(GameFile &file, const Match &match) {
    if (file.failed)
        return true;  // told once already
    if (file.savedChanges == match.changes())
        return true;
    Record &record = file.record;
    // Taken back to the deal, no side is settled: the names stay as they
    // were, which still tell who plays.
    if (!match.history().empty()) {
        record.red = playerName(match, 1, file.level);
        record.black = playerName(match, 0, file.level);
    }
    record.rules = match.game().rules;
    record.moves.clear();
    for (const Ply &ply : match.history())
        record.moves.push_back(ply.move);
    record.termination = match.ended();
    record.takeBacks = match.takeBacks();
    if (file.path.empty() && !file.directory.empty())
        file.path = newGameFile(file.directory, file.start);
    // A save waits for the disk (some 10 ms, more on a busy one): the
    // screen shows the move first.
    textFlush();
    std::string why;
    if (file.path.empty() || !saveRecord(file.path, record, &why)) {
        file.failed = true;
        return false;
    }
    file.savedChanges = match.changes();
    return true;
}

bool recordOpponent(const Record &record, Opponent *opponent, int *level, std::string *why) {
    const std::string *names[2] = {&record.black, &record.red};  // by side
    int levels[2];
    bool engine[2];
    for (int side = 0; side < 2; side++) {
        engine[side] = isEngine(*names[side], &levels[side]);
        if (engine[side] && levels[side] < 0) {
            *why = "\"" + *names[side] + "\" is no level of banqi-engine's (1 to 5)";
            return false;
        }
    }
    if (engine[0] && engine[1]) {
        *why = "both sides are banqi-engine: there is no player's game to go on with";
        return false;
    }
    if (!engine[0] && !engine[1]) {
        *opponent = twoPlayers;
        return true;
    }
    int computer = engine[1] ? 1 : 0;
    *level = levels[computer];
    // Before the first flip the person is to open: a take-back never goes
    // past the computer's opening.
    bool opened = !record.moves.empty() &&
                  getColor(record.deal[record.moves[0].from]) == computer;
    *opponent = opened ? computerFirst : computerSecond;
    return true;
}

Match resumedMatch(const Record &record, Opponent opponent) {
    Match match(record.deal, opponent, record.takeBacks, record.rules);
    for (const Move &move : record.moves)
        match.play(move);
    return match;
}

int keyedCell(const Match &match) {
    // The keys left the cursor on the last move they made.
    const std::vector<Ply> &history = match.history();
    for (auto ply = history.rbegin(); ply != history.rend(); ++ply)
        if (!match.versus() || plySide(*ply) != match.computerSide())
            return ply->move.kind == moveFlip ? ply->move.from : ply->move.to;
    return 0;
}
