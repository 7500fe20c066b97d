/*
 * Runs the engine's side of a line-based text protocol: runSession reads each line, and
 * Session::command splits it into words and dispatches it to a handler that answers on the output
 * stream. A go starts a search on its own thread, which reads position_ and writes info lines and
 * the final bestmove through answer under outMutex_, so its output never interleaves with the
 * reader's. The reader changes position_ and the options only after joinSearch, so the search sees
 * a position that does not move under it. stop_, searching_ and infinite_ are shared with that
 * thread, and stopped_ wakes a go infinite that is waiting to answer.
 */
#include "protocol/session.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <utility>

#include "engine/movegen.h"
#include "rules/notation.h"
#include "text/escape.h"

namespace {

// Words are the runs between spaces and tabs, so repeated or trailing blanks add no empty words; a
// blank line gives none.
std::vector<std::string> splitWords(const std::string &line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string::npos)
            break;
        size_t end = line.find_first_of(" \t", start);
        if (end == std::string::npos)
            end = line.size();
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

bool sameIgnoringCase(const std::string &a, const std::string &b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast to unsigned char keeps bytes above 127 a valid argument for tolower.
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

// A proven result in plies, else centipawn-like units.
std::string scoreText(int score) {
    // For example, a score of scoreWin - 5 gives "win 5", and -(scoreWin - 3) gives "loss 3".
    if (provenWin(score))
        return "win " + std::to_string(scoreWin - score);
    if (provenLoss(score))
        return "loss " + std::to_string(scoreWin + score);
    return "cp " + std::to_string(score);
}

std::string infoLine(const SearchInfo &info, bool multiPV) {
    int time = std::max(info.timeMs, 0);
    // Time is floored at 1 ms only for the division: 5000 nodes in 250 ms gives nps 20000, and in
    // 0 ms it gives 5000000.
    std::uint64_t nps = info.nodes * 1000 / (std::uint64_t)std::max(time, 1);
    std::string line = "info depth " + std::to_string(info.depth);
    // The multipv field appears only when more than one line is asked for, so single-line output
    // keeps the plainer form.
    if (multiPV)
        line += " multipv " + std::to_string(info.multiPV);
    line += " score " + scoreText(info.score) + " nodes " + std::to_string(info.nodes) +
            " nps " + std::to_string(nps) + " time " + std::to_string(time);
    if (!info.pv.empty()) {
        line += " pv";
        for (const Move &move : info.pv)
            line += " " + moveText(move);
    }
    return line;
}

// The view once the side to move has played move, which the rules allow
// in standInGame(view); a flip turns up shown, a kind of the unseen pool.
Visible afterMove(const Visible &view, const Move &move, int shown) {
    // The loop takes the first face-down cell of the shown kind, possibly move.from itself, and
    // stops; setPosition has already refused a kind the unseen pool lacks.
    Game game = standInGame(view);
    if (move.kind == moveFlip)
        // Which face-down piece the stand-in put where is arbitrary: the
        // flipped cell gets one of the kind shown.
        for (int cell = 0; cell < boardCells; cell++)
            if (view.cell[cell] == cellHidden &&
                kindOf(getColor(game.piece[cell]), getRank(game.piece[cell])) == shown) {
                std::swap(game.piece[cell], game.piece[move.from]);
                break;
            }
    applyMove(&game, move);
    return visibleFrom(game);
}

std::string endText(EndReason end, const RuleSet &rules) {
    switch (end) {
    case endNoPieces:
        return "no pieces";
    case endNoMoves:
        return "no moves";
    case endRepetition:
        return "repetition, the third time this position stands";
    default:
        break;
    }
    // Only the quiet-move limit is left here; its wording depends on the rules, so the default
    // limit reads as moves and any other as plies.
    int limit = quietPlyLimit(rules);
    return limit == quietMoveLimit ? "fifty quiet moves" : std::to_string(limit) + " quiet plies";
}

enum LineRead { lineRead, lineTooLong, inputEnded };

// One line without its end (a "\r\n" end included); the part of a line
// beyond maxLineLength is read and dropped.
LineRead readLine(std::istream &in, std::string *line) {
    line->clear();
    bool tooLong = false, any = false;
    // Reading from the stream buffer byte by byte lets an overlong line be consumed to its end
    // without storing it.
    std::streambuf *buffer = in.rdbuf();
    for (;;) {
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // End of input with nothing read ends the session, while a last line that has no
            // newline is still returned as a line.
            if (!any)
                return inputEnded;
            break;
        }
        any = true;
        if (c == '\n')
            break;
        // Past maxLineLength bytes are counted but not kept, and such a line is reported as too
        // long and never run.
        if ((int)line->size() < maxLineLength)
            line->push_back((char)c);
        else
            tooLong = true;
    }
    if (tooLong)
        return lineTooLong;
    // Dropping the '\r' makes a CRLF line read the same as an LF one; a line holding only "\r"
    // becomes empty.
    if (!line->empty() && line->back() == '\r')
        line->pop_back();
    return lineRead;
}

}  // namespace

Session::Session(Engine &engine, std::ostream &out, const SessionSettings &settings)
    : out_(out), settings_(settings), engine_(engine), position_(startPosition()) {}

Session::~Session() {
    // Stopping first also wakes a go infinite that is waiting for stop, so the join cannot hang.
    stopSearch();
    joinSearch();
}

void Session::answer(const std::string &line) {
    // The lock is needed because the search thread calls answer for its info lines while the
    // reader may be answering too; flushing each line lets the driver see it at once.
    std::lock_guard<std::mutex> lock(outMutex_);
    out_ << line << '\n';
    out_.flush();
}

// What an error quotes of a command (a move, a word) is escaped: a line
// typed or sent may hold control characters.
void Session::error(const std::string &what) { answer("error " + escapeControls(what)); }

bool Session::command(const std::string &line) {
    std::vector<std::string> words = splitWords(line);
    // Each handled command returns whether output still works, so a closed reader ends runSession;
    // only quit returns false outright.
    if (words.empty())
        return out_.good();
    const std::string &name = words[0];
    bool bare = words.size() == 1;
    if (name == "quit" && bare) {
        stopSearch();
        joinSearch();
        return false;
    }
    if (name == "isready" && bare) {
        answer("readyok");
        return out_.good();
    }
    if (name == "stop" && bare) {
        stopSearch();
        joinSearch();
        return out_.good();
    }
    // Any other command waits for a running search's bestmove, as a
    // script that sends go and the next position at once expects; after
    // go infinite that would be forever.
    bool running;
    {
        // searching_ is cleared by the search thread under this same mutex, so reading it here
        // needs the lock.
        std::lock_guard<std::mutex> lock(outMutex_);
        running = searching_;
    }
    if (running && infinite_) {
        error("go infinite is running: until stop only isready, stop and quit are read");
        return out_.good();
    }
    // This waits for any search still running, which keeps position_, rules_ and multiPV_
    // unchanged while the thread reads them.
    joinSearch();
    if (name == "banqi" && bare)
        banqi();
    else if (name == "newgame" && bare) {
        engine_.newGame();
        position_ = startPosition(rules_);
    } else if (name == "setoption")
        setOption(words);
    else if (name == "position")
        setPosition(words);
    else if (name == "go")
        go(words);
    else if (name == "legal" && bare)
        legal();
    else if (name == "draw" && bare)
        draw();
    else if (name == "banqi" || name == "quit" || name == "isready" || name == "newgame" ||
             name == "stop" || name == "legal" || name == "draw")
        error(name + " takes no arguments");
    else
        error("unknown command");
    return out_.good();
}

bool Session::refuseLongLine() {
    error("line longer than " + std::to_string(maxLineLength) + " characters");
    return out_.good();
}

// Identifies the engine, then its three options with their ranges, ending with banqiok as the
// driver's signal that the list is complete.
void Session::banqi() {
    answer("id name banqi-engine " + settings_.version);
    answer("option name Level type spin default " + std::to_string(levelDefault) + " min " +
           std::to_string(levelMin) + " max " + std::to_string(levelMax));
    answer("option name MultiPV type spin default 1 min 1 max " + std::to_string(maxMultiPV));
    answer("option name Rules type string default " + ruleSetText(RuleSet()));
    answer("banqiok");
}

void Session::setOption(const std::vector<std::string> &words) {
    // Exactly five words, for example "setoption name level value 4"; a value holding spaces
    // cannot be given.
    if (words.size() != 5 || words[1] != "name" || words[3] != "value") {
        error("setoption takes name <option> value <value>");
        return;
    }
    if (sameIgnoringCase(words[2], "Rules")) {
        setRules(words[4]);
        return;
    }
    bool level = sameIgnoringCase(words[2], "Level");
    if (!level && !sameIgnoringCase(words[2], "MultiPV")) {
        error("no such option");
        return;
    }
    int min = level ? levelMin : 1, max = level ? levelMax : maxMultiPV;
    int value;
    // A value outside [min, max] leaves the option as it was.
    if (!parseNumber(words[4], min, max, &value)) {
        error(std::string(level ? "Level" : "MultiPV") + " is a number from " +
              std::to_string(min) + " to " + std::to_string(max));
        return;
    }
    if (level)
        engine_.setLevel(value);
    else
        multiPV_ = value;
}

void Session::setRules(const std::string &text) {
    RuleSet rules;
    std::string why;
    // A text that does not parse leaves both the rules and the position unchanged.
    if (!parseRuleSet(text, &rules, &why)) {
        error(why);
        return;
    }
    // A position of the old rules may not be one of the new: the game
    // starts again.
    rules_ = rules;
    position_ = startPosition(rules_);
}

void Session::setPosition(const std::vector<std::string> &words) {
    // Words before "moves" describe the position; without "moves", movesAt is the end and the loop
    // below never runs.
    auto movesAt = std::find(words.begin() + 1, words.end(), std::string("moves"));
    Visible view;
    std::string why;
    if (!parsePosition(std::vector<std::string>(words.begin() + 1, movesAt), &view, &why,
                       rules_)) {
        error(why);
        return;
    }
    // The condition steps past "moves" once and then past each move, so a trailing "moves" with
    // nothing after it is accepted.
    for (auto at = movesAt; at != words.end() && ++at != words.end();) {
        // Moves are numbered from 1: the first word after "moves" is at distance 1 from movesAt.
        std::string which = "move " + std::to_string(at - movesAt) + " (" + *at + ") ";
        Game game = standInGame(view);
        Move move;
        int shown;
        int pool[kindCount];
        unseenPool(view, pool);
        // The checks run in this order so that the error names the first problem: a finished game,
        // then the notation, then legality, then a flipped kind none of the hidden pieces could
        // be.
        if (gameEnd(view) != endNone)
            why = "comes after the end of the game";
        else if (!parseRecordedMove(*at, view, &move, &shown))
            why = "is not a move: a flip is its cell and the piece shown, d2(p); a step or a "
                  "capture its two cells, a1a2; a chain the cells of its path, b1b2b3";
        else if (checkMove(&game, move) != moveAllowed)
            why = "is not legal there";
        else if (move.kind == moveFlip && pool[shown] == 0)
            why = "shows a piece none of the face-down ones can be";
        if (!why.empty()) {
            // Any bad move aborts the whole command; view is local, so position_ keeps its earlier
            // value.
            error(which + why);
            return;
        }
        view = afterMove(view, move, shown);
    }
    position_ = view;
}

bool Session::reportEnd() {
    EndReason end = gameEnd(position_);
    if (end == endNone)
        return false;
    // This is reported as an info string rather than an error, so callers can still send their own
    // answer for a finished game.
    answer("info string game over: " + endText(end, position_.rules));
    return true;
}

void Session::legal() {
    if (reportEnd()) {
        answer("legal none");
        return;
    }
    Game game = standInGame(position_);
    Move moves[maxMoves];
    int count = legalMoves(&game, moves);
    std::string line = "legal";
    for (int i = 0; i < count; i++)
        line += " " + moveText(moves[i]);
    answer(line);
}

void Session::draw() {
    if (gameEnd(position_) != endNone) {
        error("the game is over: there is no draw to offer");
        return;
    }
    // settings_.depthCap bounds the draw decision as it bounds go.
    answer(engine_.acceptsDraw(position_, settings_.depthCap) ? "draw accept" : "draw decline");
}

namespace {

// go's numeric fields, each in its own range.
struct GoField {
    const char *name;
    // The accepted range, inclusive, that parseNumber enforces for the field.
    int min, max;
    const char *unit;
};

// The order must match the enum in go, which indexes value by these positions.
const GoField goFields[] = {
    {"movetime", 1, maxMoveTimeMs, "a number of milliseconds"},
    {"depth", 1, maxSearchDepth, "a number"},
    {"nodes", 1, 999999999, "a number"},
    {"wtime", 0, 999999999, "a number of milliseconds"},
    {"btime", 0, 999999999, "a number of milliseconds"},
    {"winc", 0, 999999999, "a number of milliseconds"},
    {"binc", 0, 999999999, "a number of milliseconds"},
    {"movestogo", 1, 1000, "a number"},
};
const int goFieldCount = int(sizeof goFields / sizeof goFields[0]);

}  // namespace

void Session::go(const std::vector<std::string> &words) {
    // Each field's value, -1 when not given.
    int value[goFieldCount];
    std::fill(value, value + goFieldCount, -1);
    bool infinite = false;
    for (size_t i = 1; i < words.size(); i++) {
        // A second "infinite" is not skipped here; it finds no field and gets the usage error.
        if (words[i] == "infinite" && !infinite) {
            infinite = true;
            continue;
        }
        int field = 0;
        while (field < goFieldCount && words[i] != goFields[field].name)
            field++;
        if (field == goFieldCount || value[field] >= 0) {
            error("go takes infinite, movetime, depth, nodes, wtime, btime, winc, binc and "
                  "movestogo, each at most once");
            return;
        }
        const GoField &f = goFields[field];
        // The ++i consumes the value word, so "go depth" with nothing after it is reported as out
        // of range.
        if (i + 1 == words.size() || !parseNumber(words[++i], f.min, f.max, &value[field])) {
            error(std::string(f.name) + " is " + f.unit + " from " + std::to_string(f.min) +
                  " to " + std::to_string(f.max));
            return;
        }
    }
    enum { movetime, depth, nodes, wtime, btime, winc, binc, movestogo };
    if (infinite && (value[movetime] >= 0 || value[wtime] >= 0 || value[btime] >= 0)) {
        error("go infinite takes no time limit");
        return;
    }
    // Red's clock is w, black's b; before the first flip the mover is the
    // first player, whichever side it turns out to be.
    int clock = -1, increment = 0;
    int turn = position_.turn;
    // Before the first flip the smaller clock is taken as the mover's: wtime 3000 with btime 5000
    // picks 3000 and winc, and a lone wtime or btime is used as given.
    if (turn == 1 || (turn == noSide && value[wtime] >= 0 &&
                      (value[btime] < 0 || value[wtime] <= value[btime]))) {
        clock = value[wtime], increment = std::max(value[winc], 0);
    } else {
        clock = value[btime], increment = std::max(value[binc], 0);
    }
    // Only a known side can miss its own clock, for example black to move with just wtime; no
    // clock at all means an untimed search.
    if (clock < 0 && (value[wtime] >= 0 || value[btime] >= 0)) {
        error(std::string("the side to move is ") + (turn == 1 ? "red: go needs wtime" : "black: go needs btime"));
        return;
    }
    if (reportEnd()) {
        answer("bestmove none");
        return;
    }
    SearchLimits limits;
    limits.infinite = infinite;
    limits.moveTimeMs = std::max(value[movetime], 0);
    limits.depth = std::max(value[depth], 0);
    limits.nodes = std::uint64_t(std::max(value[nodes], 0));
    if (clock >= 0) {
        // The engine's first iteration always completes, so a clock of 0
        // is still answered, at once.
        limits.clockMs = std::max(clock, 1);
        limits.incrementMs = increment;
        limits.movesToGo = std::max(value[movestogo], 0);
    }
    limits.multiPV = multiPV_;
    // With depthCap 6, depth 10 becomes 6, and a go with no depth gets depth 6.
    if (settings_.depthCap > 0)
        limits.depth = limits.depth > 0 ? std::min(limits.depth, settings_.depthCap)
                                        : settings_.depthCap;
    // A depth, a node count or a clock has no such bound of its own: give
    // it the longest.
    if (!infinite && limits.moveTimeMs == 0 && (limits.depth > 0 || limits.nodes > 0 || clock >= 0))
        limits.moveTimeMs = maxMoveTimeMs;
    // These are set before the thread starts, so a command that follows at once already sees the
    // search as running.
    stop_ = false;
    infinite_ = infinite;
    searching_ = true;
    bool multi = multiPV_ > 1;
    // limits and multi are copied into the thread; position_ and engine_ are read through this,
    // which the join in command keeps stable.
    search_ = std::thread([this, limits, multi] {
        SearchResult result = engine_.think(
            position_, limits, [this, multi](const SearchInfo &info) { answer(infoLine(info, multi)); },
            &stop_);
        std::unique_lock<std::mutex> lock(outMutex_);
        // go infinite answers only once told to stop.
        if (limits.infinite)
            stopped_.wait(lock, [this] { return stop_.load(); });
        // Clearing searching_ and writing bestmove under one lock means that a reader who sees no
        // search running also finds its bestmove already sent.
        searching_ = false;
        out_ << "bestmove " << moveText(result.best) << '\n';
        out_.flush();
    });
}

void Session::stopSearch() {
    {
        std::lock_guard<std::mutex> lock(outMutex_);
        stop_ = true;
    }
    stopped_.notify_all();
}

void Session::joinSearch() {
    if (search_.joinable())
        search_.join();
}

void Session::finish() {
    // At end of input only a go infinite is stopped; a bounded search runs to its limit and its
    // bestmove is still written before the session returns.
    if (infinite_)
        stopSearch();
    joinSearch();
}

void runSession(std::istream &in, Session &session) {
    std::string line;
    for (;;) {
        LineRead read = readLine(in, &line);
        if (read == inputEnded)
            break;
        // An overlong line gets an error and is not run, since a truncated command could mean
        // something else.
        bool going = read == lineTooLong ? session.refuseLongLine() : session.command(line);
        if (!going)
            break;
    }
    session.finish();
}
