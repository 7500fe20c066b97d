/*
 * Writes a Record as PGN-like text and reads such text back into a Record, strictly. Writing puts
 * out the fixed tags, the optional fault and evidence tags and the kept unknown tags, then replays
 * the moves from the deal so each flip can name its piece, wrapping the move text at 80
 * characters. Reading goes through Reader: read checks size, UTF-8 and line lengths, then reads
 * the tags, then the termination once the rules are known, then the moves, each checked on a
 * replayed game, then the deal's evidence. readRecord copies the result out only when every step
 * passed.
 */
#include "record/record.h"

#include <algorithm>
#include <cctype>

#include "game/pieces.h"
#include "rules/notation.h"
#include "rules/visible.h"
#include "text/escape.h"
#include "text/utf8.h"

// setTag accepts a Rules tag with exactly this value without parsing it, so the record keeps the
// rules its Record starts with.
const char *const oldRecordRules = "banqi-play: fifty quiet moves draw";

namespace {

char pieceLetter(int id) { return kindLetter(kindOf(getColor(id), getRank(id))); }

// A cell the Deal tag does not know.
const char unknownLetter = '?';

// The Fault tag's word for each side, by side: the tag names of the sides.
const char *const sideWords[2] = {"Black", "Red"};
// Before the first flip, the side that faulted by its role.
const char *const faultRoles[2] = {"Host", "Joiner"};

// A tag pair, its value's quotes and backslashes escaped.
std::string quoted(const std::string &name, const std::string &value) {
    // Each quote or backslash in the value gets a backslash before it: the value a"b is written
    // [Name "a\"b"], which readTag turns back into a"b.
    std::string text = "[" + name + " \"";
    for (char c : value)
        text += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return text + "\"]\n";
}

}  // namespace

// The count is clamped to the moves there are, and moves are applied without being checked.
Game replayRecord(const Record &record, size_t moveCount) {
    Game game;
    newGame(&game, record.deal, record.rules);
    for (size_t i = 0; i < moveCount && i < record.moves.size(); i++)
        applyMove(&game, record.moves[i]);
    return game;
}

Termination recordTermination(const Record &record) {
    // An end the moves themselves reach wins over the stored termination, which is only used while
    // the replay says unfinished.
    Game last = replayRecord(record, record.moves.size());
    Termination ended = terminationOf(gameEnd(&last));
    return ended != unfinished ? ended : record.termination;
}

std::string recordResult(const Record &record) {
    // The turn after the last move is passed along, since which side wins can depend on who was to
    // move.
    return resultText(recordTermination(record), replayRecord(record, record.moves.size()).turn,
                      record.faultSide);
}

std::string recordText(const Record &record, const std::vector<std::string> &notes) {
    std::string deal;
    // Unknown cells are written as '?', known ones by the letter of the piece dealt there.
    for (int cell = 0; cell < boardCells; cell++)
        deal += record.unknown[cell] ? unknownLetter : pieceLetter(record.deal[cell]);
    // Red is written before Black, through sideWords[1] and then sideWords[0].
    std::string text = quoted("Event", record.event) + quoted("Date", record.date) +
                       quoted(sideWords[1], record.red) + quoted(sideWords[0], record.black) +
                       quoted("Rules", ruleSetText(record.rules)) + quoted("Deal", deal) +
                       quoted("Result", recordResult(record)) +
                       quoted("Termination", terminationText(recordTermination(record), record.rules)) +
                       quoted("TakeBacks", std::to_string(record.takeBacks));
    // A colour wins over a role; with neither set no Fault tag is written.
    if (record.faultSide != noSide)
        text += quoted("Fault", std::string(sideWords[record.faultSide]) + ": " + record.fault);
    else if (!record.faultRole.empty())
        text += quoted("Fault", record.faultRole + ": " + record.fault);
    if (!record.faultMessage.empty())
        text += quoted("FaultMessage",
                       escapeBytes(record.faultMessage.substr(0, maxFaultMessageBytes)));
    if (record.hostCommitments)
        text += quoted("HostCommitments", commitmentsText(*record.hostCommitments));
    if (record.joinCommitments)
        text += quoted("JoinCommitments", commitmentsText(*record.joinCommitments));
    if (record.hostOpenings)
        text += quoted("HostOpenings", openingsText(*record.hostOpenings));
    if (record.joinOpenings)
        text += quoted("JoinOpenings", openingsText(*record.joinOpenings));
    for (const auto &tag : record.otherTags)
        text += quoted(tag.first, tag.second);
    text += "\n";
    // A game is replayed alongside the writing so that each flip can name the piece under its cell
    // before applyMove turns it up.
    Game game;
    newGame(&game, record.deal, record.rules);
    std::string line;
    int number = 0;
    for (size_t i = 0; i < record.moves.size(); i++) {
        const Move &move = record.moves[i];
        std::string word;
        // Only even indexes get a number: index 0 gets "1. ", index 2 gets "2. ", so each number
        // heads the first player's move.
        if (i % 2 == 0)
            word = std::to_string(++number) + ". ";
        int shown = game.piece[move.from];
        word += recordedMoveText(move, kindOf(getColor(shown), getRank(shown)));
        if (i < notes.size())
            word += notes[i];
        applyMove(&game, move);
        // Lines of at most 80 characters, as PGN keeps them.
        if (!line.empty() && line.size() + 1 + word.size() > 80) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // The result is placed by the same rule, so a record without moves ends in a line holding only
    // the result.
    std::string result = recordResult(record);
    if (!line.empty() && line.size() + 1 + result.size() > 80) {
        text += line + "\n";
        line.clear();
    }
    text += line + (line.empty() ? "" : " ") + result + "\n";
    return text;
}

namespace {

// Longer lines are refused rather than read: no record needs them. The
// longest a record writes is a FaultMessage tag, each byte of the message
// at worst written as \xHH, and its backslash doubled as a tag's value.
const size_t maxLineLength = 5 * maxFaultMessageBytes + 32;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Parses one record's text: at_ is the read position, line_ the current line, counted as newlines
// are crossed, and record_ receives what is read while the reader's own fields keep what later
// checks need.
class Reader {
public:
    Reader(const std::string &text, Record *record, RecordError *error)
        : text_(text), record_(record), error_(error) {}

    bool read();

private:
    bool fail(const std::string &what) { return failAt(line_, what); }
    // Every failure goes through here, sets the error and returns false, so callers can return its
    // value directly.
    bool failAt(int line, const std::string &what) {
        error_->line = line;
        error_->what = what;
        return false;
    }
    bool atEnd() const { return at_ >= text_.size(); }
    // Only valid while not atEnd.
    char peek() const { return text_[at_]; }
    void skipSpace();
    bool readTag();
    bool setTag(const std::string &name, const std::string &value);
    bool readDeal(const std::string &letters);
    bool readFault(const std::string &value);
    bool readTermination();
    bool readMoves();
    bool readMove(const std::string &word);
    bool learnFlip(int cell, int shown);
    bool checkEnd(const std::string &result);
    bool checkEvidence();

    const std::string &text_;
    Record *record_;
    RecordError *error_;
    size_t at_ = 0;
    int line_ = 1;
    bool hasDeal_ = false;
    bool hasTermination_ = false;
    std::string terminationText_;  // read once the rules are known
    int terminationLine_ = 0;
    int faultLine_ = 0;
    int openingsLine_ = 0;  // of the later Openings tag
    std::string result_;
    // The names of the tags read so far, known or not, so that any name given twice is refused.
    std::vector<std::string> seen_;
    // The game replayed from the deal as moves are read; learnFlip swaps its pieces along with the
    // deal to keep the two agreeing.
    Game game_;
};

void Reader::skipSpace() {
    while (!atEnd() && isSpace(peek())) {
        if (peek() == '\n')
            line_++;
        at_++;
    }
}

bool Reader::readTag() {
    // The tag runs to the line end. Trailing CR, spaces and tabs are trimmed, and at_ advances
    // only by the trimmed length, so skipSpace then passes over them and counts the newline.
    size_t close = text_.find('\n', at_);
    std::string line = text_.substr(at_, close == std::string::npos ? std::string::npos : close - at_);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    at_ += line.size();
    // Index 0 is the '[' the caller saw; the name runs over letters, digits and underscores from
    // index 1.
    size_t name = 1;
    while (name < line.size() && (std::isalnum((unsigned char)line[name]) || line[name] == '_'))
        name++;
    // The shortest tag accepted is [A ""]: 6 characters with the name ending at 2, which is 2 + 4.
    if (name == 1 || line.size() < name + 4 || line[name] != ' ' || line[name + 1] != '"' ||
        line.substr(line.size() - 2) != "\"]")
        return fail("a tag is not [Name \"value\"]");
    std::string value;
    for (size_t i = name + 2; i < line.size() - 2; i++) {
        if (line[i] == '\\' && i + 1 < line.size() - 2)
            i++;
        else if (line[i] == '"')
            return fail("a tag's value holds a quote that is not escaped");
        value += line[i];
    }
    // As PGN has it, a tag's value is printing characters; a control
    // character could act on the terminal that shows it.
    if (holdsControl(value))
        return fail("the tag " + line.substr(1, name - 1) + " holds a control character");
    return setTag(line.substr(1, name - 1), value);
}

bool Reader::setTag(const std::string &name, const std::string &value) {
    // Unknown tags are checked too, since they are pushed to seen_ like the known ones.
    for (const std::string &known : seen_)
        if (known == name)
            return fail("the tag " + name + " is given twice");
    seen_.push_back(name);
    Record &r = *record_;
    if (name == "Event")
        r.event = value;
    else if (name == "Date")
        r.date = value;
    else if (name == "Red")
        r.red = value;
    else if (name == "Black")
        r.black = value;
    else if (name == "Rules") {
        std::string why;
        if (value != oldRecordRules && !parseRuleSet(value, &r.rules, &why))
            return fail("unknown rules \"" + value + "\": " + why);
    } else if (name == "Deal")
        return readDeal(value);
    else if (name == "Result") {
        if (value != "1-0" && value != "0-1" && value != "1/2-1/2" && value != "*")
            return fail("the result is none of 1-0, 0-1, 1/2-1/2 and *");
        result_ = value;
    } else if (name == "Termination") {
        // Its words depend on the rules, which may come after it.
        hasTermination_ = true;
        terminationText_ = value;
        terminationLine_ = line_;
    } else if (name == "TakeBacks") {
        // The count must lie between 0 and 999999999.
        if (!parseNumber(value, 0, 999999999, &r.takeBacks))
            return fail("TakeBacks is not a count");
    } else if (name == "Fault")
        return readFault(value);
    else if (name == "FaultMessage") {
        if (!unescapeBytes(value, &r.faultMessage))
            return fail("FaultMessage holds a backslash that is not \\xHH");
    } else if (name == "HostCommitments" || name == "JoinCommitments") {
        // Both names begin with a distinct letter, so its first letter picks the host's or the
        // joiner's field.
        auto &commitments = name[0] == 'H' ? r.hostCommitments : r.joinCommitments;
        commitments.emplace();
        if (!readCommitments(value, &*commitments))
            return fail(name + " is not 33 words of 64 hex digits");
    } else if (name == "HostOpenings" || name == "JoinOpenings") {
        auto &openings = name[0] == 'H' ? r.hostOpenings : r.joinOpenings;
        openings.emplace();
        if (!readOpenings(value, &*openings))
            return fail(name + " is not 32 openings (a value and a salt) and a coin");
        // When both Openings tags are given, this holds the line of whichever came later, which
        // checkEvidence reports its errors on.
        openingsLine_ = line_;
    } else
        r.otherTags.emplace_back(name, value);
    return true;
}

bool Reader::readDeal(const std::string &letters) {
    // The count is of bytes, so a piece letter written in more than one byte fails here.
    if (letters.size() != boardCells)
        return fail("the deal is not 32 pieces");
    // Each kind's ids in order, to the cells that hold that kind in order;
    // the ids left, in order, to the unknown cells.
    int next[kindCount];
    for (int kind = 0; kind < kindCount; kind++)
        next[kind] = 0;
    bool used[pieceCount] = {};
    for (int cell = 0; cell < boardCells; cell++) {
        if (letters[cell] == unknownLetter) {
            record_->unknown.set(cell);
            continue;
        }
        int kind = letterKind(letters[cell]);
        if (kind < 0)
            return fail(std::string("the deal holds '") + letters[cell] + "', which is no piece");
        // skip is how many ids of this kind earlier cells took: the second cell holding a kind
        // skips one and gets that kind's second id; once a kind's ids run out the search reaches
        // pieceCount.
        int id = 0, skip = next[kind]++;
        while (id < pieceCount && (kindOf(getColor(id), getRank(id)) != kind || skip-- > 0))
            id++;
        if (id == pieceCount)
            return fail("the deal is not the 32 pieces of a set: too many " +
                        std::string(1, letters[cell]));
        record_->deal[cell] = id;
        used[id] = true;
    }
    // Unknown cells take the unused ids in increasing order: with ids 3 and 7 unused, the first
    // unknown cell gets 3 and the next 7.
    int left = 0;
    for (int cell = 0; cell < boardCells; cell++)
        if (record_->unknown[cell]) {
            while (used[left])
                left++;
            record_->deal[cell] = left++;
        }
    hasDeal_ = true;
    return true;
}

bool Reader::readFault(const std::string &value) {
    // The colour prefixes are tried before the role prefixes; the text after the prefix becomes
    // the fault.
    for (int side = 0; side < 2; side++) {
        std::string word = sideWords[side] + std::string(": ");
        if (value.compare(0, word.size(), word) == 0) {
            record_->faultSide = side;
            record_->fault = value.substr(word.size());
            faultLine_ = line_;
            return true;
        }
    }
    for (const char *role : faultRoles) {
        std::string word = role + std::string(": ");
        if (value.compare(0, word.size(), word) == 0) {
            record_->faultRole = role;
            record_->fault = value.substr(word.size());
            faultLine_ = line_;
            return true;
        }
    }
    return fail("the Fault tag does not begin with the side that faulted (\"Red: \", \"Black: \", "
                "or before the first flip \"Host: \" or \"Joiner: \")");
}

// A flip of an unknown cell: the piece it shows is one the unknown cells
// hold between them, which that cell then holds.
bool Reader::learnFlip(int cell, int shown) {
    std::bitset<boardCells> &unknown = record_->unknown;
    // A known cell has nothing to learn; readMove then checks its piece against the flip.
    if (!unknown[cell])
        return true;
    int *deal = record_->deal;
    // The first unknown cell that holds the shown kind, which may be the flipped cell itself,
    // gives its piece to it.
    for (int other = 0; other < boardCells; other++) {
        int id = deal[other];
        if (unknown[other] && kindOf(getColor(id), getRank(id)) == shown) {
            // Unknown cells are all face down where they were dealt.
            std::swap(deal[cell], deal[other]);
            // game_ is swapped alongside the deal, so it stays the game that the updated deal and
            // the moves so far reach.
            std::swap(game_.piece[cell], game_.piece[other]);
            unknown.reset(cell);
            return true;
        }
    }
    // No unknown cell holds a piece of that kind.
    return false;
}

bool Reader::readMove(const std::string &word) {
    Move move;
    int shown;
    // The word is parsed against what game_ shows, as the record's notation names only visible
    // things.
    if (!parseRecordedMove(word, visibleFrom(game_), &move, &shown))
        return fail("\"" + word + "\" is no move");
    // A legal move shows that its side has pieces and moves left, so only
    // the quiet moves may have ended the game before it.
    bool legal = checkMove(&game_, move) == moveAllowed;
    // An illegal move gets the full gameEnd, so a move made after the game ended is refused for
    // that and not as merely illegal.
    EndReason end = legal ? judgeEnd(
                                game_.rules, game_.turn, true, game_.quietMoves,
                                [this] { return repeatedThrice(visibleFrom(game_)); },
                                [] { return true; })
                          : gameEnd(&game_);
    if (end != endNone)
        return fail("the move " + word + " comes after the game's end");
    if (!legal)
        return fail("the move " + word + " is not legal there");
    if (move.kind == moveFlip) {
        // learnFlip first moves a piece of the shown kind under an unknown cell; the comparison
        // then catches a known cell whose dealt piece differs from what the flip shows.
        if (!learnFlip(move.from, shown))
            return fail("the flip " + word + " shows a piece the deal's unknown cells have no more of");
        int id = game_.piece[move.from];
        if (kindOf(getColor(id), getRank(id)) != shown)
            return fail("the flip " + word + " disagrees with the deal");
    }
    // The move is applied and kept only after every check passed.
    applyMove(&game_, move);
    record_->moves.push_back(move);
    return true;
}

bool Reader::readTermination() {
    // Run after all tags, so the termination's words are judged under the rules whatever order the
    // tags came in, and the error points back at the Termination tag's line.
    if (hasTermination_ &&
        !parseTermination(terminationText_, &record_->termination, record_->rules))
        return failAt(terminationLine_, "unknown termination \"" + terminationText_ + "\" under " +
                                            ruleSetText(record_->rules));
    return true;
}

bool Reader::readMoves() {
    // The game starts from the deal as read, unknown cells filled with the ids readDeal gave them.
    newGame(&game_, record_->deal, record_->rules);
    for (;;) {
        skipSpace();
        if (atEnd())
            return fail("the record ends before its result: it is cut short");
        // Comments do not nest: the first '}' closes one, and the newlines inside it are still
        // counted.
        if (peek() == '{') {
            size_t close = text_.find('}', at_);
            if (close == std::string::npos)
                return fail("a comment is not closed");
            for (size_t i = at_; i < close; i++)
                line_ += text_[i] == '\n';
            at_ = close + 1;
            continue;
        }
        size_t start = at_;
        // A word ends at a space or at '{', so "d2d3{x}" reads as the move d2d3 and then a
        // comment.
        while (!atEnd() && !isSpace(peek()) && peek() != '{')
            at_++;
        std::string word = text_.substr(start, at_ - start);
        // A move number, alone or before its move: "12." or "12.d2(p)".
        size_t digits = 0;
        while (digits < word.size() && std::isdigit((unsigned char)word[digits]))
            digits++;
        size_t dots = digits;
        while (dots < word.size() && word[dots] == '.')
            dots++;
        // "12.d2(p)" has 2 digits and dots up to 3, leaving "d2(p)"; "12." leaves nothing and is
        // skipped; "12" without a dot is kept whole and read as a move.
        if (digits > 0 && dots > digits)
            word = word.substr(dots);
        // PGN's marks on a move: ! ? !! ?? !? ?!.
        while (!word.empty() && (word.back() == '!' || word.back() == '?'))
            word.pop_back();
        if (word.empty())
            continue;
        if (word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*")
            return checkEnd(word);
        if (!readMove(word))
            return false;
    }
}

bool Reader::checkEnd(const std::string &result) {
    // result_ is never empty here, since read refuses a record without a Result tag before reading
    // moves.
    if (result != result_)
        return fail("the moves end in " + result + " but the Result tag says " + result_);
    Termination ended = terminationOf(gameEnd(&game_));
    Termination &termination = record_->termination;
    // An ending the Termination tag cannot claim is refused on its line.
    if (ended != unfinished) {
        // When the moves end the game, a Termination tag may only name that same end; without the
        // tag, the end is taken from the moves.
        if (hasTermination_ && termination != ended)
            return failAt(terminationLine_, std::string("the moves end the game by ") +
                                                terminationText(ended, game_.rules) + ", not by " +
                                                terminationText(termination, game_.rules));
        termination = ended;
    } else if (termination != endedGaveUp && termination != endedAgreedDraw &&
               termination != endedTimeForfeit && termination != endedLeft &&
               termination != endedFault && termination != unfinished) {
        // A game the moves leave unfinished may only have given up, agreed a draw, lost on time,
        // been left, faulted or be going on.
        return failAt(terminationLine_, std::string("the moves do not end the game by ") +
                                            terminationText(termination, game_.rules));
    } else if (termination != unfinished && termination != endedFault &&
               game_.turn == noSide) {
        // Before the first flip no side is settled to give up, to agree, to
        // run out of time or to leave; a fault may come while the two
        // machines deal.
        return failAt(terminationLine_, std::string("no game ends by ") +
                                            terminationText(termination, game_.rules) +
                                            " before its first flip");
    } else if (!hasTermination_ && result != "*") {
        // Without a Termination tag, a game its moves do not end can only have the result "*".
        return fail("the moves do not end the game, and no Termination says how it ended");
    }
    bool faultNamed = record_->faultSide != noSide || !record_->faultRole.empty();
    // A fault ending and a named fault must come together; the error points at whichever of the
    // two tags is there.
    if ((termination == endedFault) != faultNamed)
        return failAt(termination == endedFault ? terminationLine_ : faultLine_,
                      termination == endedFault
                          ? "the game ended by a fault, but no Fault tag says whose"
                          : "a Fault tag, but the game did not end by a fault");
    // A named fault must use a colour once the first flip gave colours and a role before it.
    if ((record_->faultSide != noSide) != (game_.turn != noSide) && faultNamed)
        return failAt(faultLine_, game_.turn == noSide
                                      ? "a fault before the first flip names a colour: Host or Joiner faulted"
                                      : "a fault after the first flip names Host or Joiner, not its colour");
    // With the end settled, the result it implies must match the one written.
    if (resultText(termination, game_.turn, record_->faultSide) != result)
        return fail("the result " + result + " disagrees with how the game ended (" +
                    terminationText(termination, game_.rules) + ")");
    skipSpace();
    if (!atEnd())
        return fail("text after the result");
    return true;
}

bool Reader::checkEvidence() {
    Record &r = *record_;
    // Openings are only checked against commitments, so openings without them are refused.
    if ((r.hostOpenings && !r.hostCommitments) || (r.joinOpenings && !r.joinCommitments))
        return failAt(openingsLine_, "openings without the commitments they open");
    // One side's openings alone say nothing of what the cells hold.
    if (!r.hostOpenings || !r.joinOpenings)
        return true;
    int known[boardCells];
    // The cells whose pieces the record knows go to the check; unknown cells go as noPiece.
    for (int cell = 0; cell < boardCells; cell++)
        known[cell] = r.unknown[cell] ? noPiece : r.deal[cell];
    DealCheck check =
        checkDeal(*r.hostCommitments, *r.hostOpenings, *r.joinCommitments, *r.joinOpenings, known);
    if (!check.ok) {
        // A failing check is a fault's evidence, kept as it is.
        if (r.termination == endedFault)
            return true;
        return failAt(openingsLine_, "the deal's evidence does not hold: " + check.why);
    }
    // Once the check passes, its deal replaces the record's and every cell becomes known.
    std::copy(check.deal, check.deal + boardCells, r.deal);
    r.unknown.reset();
    return true;
}

bool Reader::read() {
    if (text_.size() > maxRecordBytes) {
        // The size is checked before anything else, and the error line is counted within the first
        // maxRecordBytes only.
        int line = 1 + (int)std::count(text_.begin(), text_.begin() + maxRecordBytes, '\n');
        return failAt(line, "the record is longer than " + std::to_string(maxRecordBytes) +
                                " bytes, more than any game needs");
    }
    // One pass finds the line of the first byte that is not UTF-8 and of the first overlong line;
    // a bad index at or past the end counts as none. line_ then goes back to 1 for the real
    // reading.
    size_t bad = firstNonUtf8(text_);
    size_t lineStart = 0;
    for (size_t i = 0; i <= text_.size(); i++) {
        if (i == bad && bad < text_.size())
            return fail("the text is not UTF-8");
        if (i == text_.size() || text_[i] == '\n') {
            // The length counted leaves out the newline itself.
            if (i - lineStart > maxLineLength)
                return fail("a line longer than " + std::to_string(maxLineLength) + " characters");
            lineStart = i + 1;
            if (i < text_.size())
                line_++;
        }
    }
    line_ = 1;
    // A byte-order mark some editors write.
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0)
        at_ = 3;
    // Tags are read while the next non-space character is '['; the first other character starts
    // the moves.
    for (skipSpace(); !atEnd() && peek() == '['; skipSpace())
        if (!readTag())
            return false;
    if (!hasDeal_)
        return fail("no Deal tag");
    if (result_.empty())
        return fail("no Result tag");
    // The order matters: the termination needs the rules, the moves need the deal, and the
    // evidence check needs the cells the flips made known.
    return readTermination() && readMoves() && checkEvidence();
}

}  // namespace

bool readRecord(const std::string &text, Record *record, RecordError *error) {
    Record read;
    // The reading goes into a local Record, so a failed read leaves the caller's record as it was.
    if (!Reader(text, &read, error).read())
        return false;
    *record = read;
    return true;
}
