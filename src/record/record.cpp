#include "record/record.h"

#include <algorithm>
#include <cctype>

#include "game/pieces.h"
#include "rules/notation.h"
#include "rules/visible.h"
#include "text/escape.h"
#include "text/utf8.h"

const char *const oldRecordRules = "banqi-play: fifty quiet moves draw";

namespace {

char pieceLetter(int id) { return kindLetter(kindOf(getColor(id), getRank(id))); }

// A tag pair, its value's quotes and backslashes escaped.
std::string quoted(const std::string &name, const std::string &value) {
    std::string text = "[" + name + " \"";
    for (char c : value)
        text += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return text + "\"]\n";
}

}  // namespace

Game replayRecord(const Record &record, size_t moveCount) {
    Game game;
    newGame(&game, record.deal, record.rules);
    for (size_t i = 0; i < moveCount && i < record.moves.size(); i++)
        applyMove(&game, record.moves[i]);
    return game;
}

Termination recordTermination(const Record &record) {
    Game last = replayRecord(record, record.moves.size());
    Termination ended = terminationOf(gameEnd(&last));
    return ended != unfinished ? ended : record.termination;
}

std::string recordResult(const Record &record) {
    return resultText(recordTermination(record), replayRecord(record, record.moves.size()).turn);
}

std::string recordText(const Record &record, const std::vector<std::string> &notes) {
    std::string deal;
    for (int cell = 0; cell < boardCells; cell++)
        deal += pieceLetter(record.deal[cell]);
    std::string text = quoted("Event", record.event) + quoted("Date", record.date) +
                       quoted("Red", record.red) + quoted("Black", record.black) +
                       quoted("Rules", ruleSetText(record.rules)) + quoted("Deal", deal) +
                       quoted("Result", recordResult(record)) +
                       quoted("Termination", terminationText(recordTermination(record), record.rules)) +
                       quoted("TakeBacks", std::to_string(record.takeBacks));
    for (const auto &tag : record.otherTags)
        text += quoted(tag.first, tag.second);
    text += "\n";
    Game game;
    newGame(&game, record.deal, record.rules);
    std::string line;
    int number = 0;
    for (size_t i = 0; i < record.moves.size(); i++) {
        const Move &move = record.moves[i];
        std::string word;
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
    std::string result = recordResult(record);
    if (!line.empty() && line.size() + 1 + result.size() > 80) {
        text += line + "\n";
        line.clear();
    }
    text += line + (line.empty() ? "" : " ") + result + "\n";
    return text;
}

namespace {

// Longer lines are refused rather than read: no record needs them.
const size_t maxLineLength = 4096;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Reader {
public:
    Reader(const std::string &text, Record *record, RecordError *error)
        : text_(text), record_(record), error_(error) {}

    bool read();

private:
    bool fail(const std::string &what) { return failAt(line_, what); }
    bool failAt(int line, const std::string &what) {
        error_->line = line;
        error_->what = what;
        return false;
    }
    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return text_[at_]; }
    void skipSpace();
    bool readTag();
    bool setTag(const std::string &name, const std::string &value);
    bool readDeal(const std::string &letters);
    bool readTermination();
    bool readMoves();
    bool readMove(const std::string &word);
    bool checkEnd(const std::string &result);

    const std::string &text_;
    Record *record_;
    RecordError *error_;
    size_t at_ = 0;
    int line_ = 1;
    bool hasDeal_ = false;
    bool hasTermination_ = false;
    std::string terminationText_;  // read once the rules are known
    int terminationLine_ = 0;
    std::string result_;
    std::vector<std::string> seen_;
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
    size_t close = text_.find('\n', at_);
    std::string line = text_.substr(at_, close == std::string::npos ? std::string::npos : close - at_);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    at_ += line.size();
    size_t name = 1;
    while (name < line.size() && (std::isalnum((unsigned char)line[name]) || line[name] == '_'))
        name++;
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
        if (!parseNumber(value, 0, 999999999, &r.takeBacks))
            return fail("TakeBacks is not a count");
    } else
        r.otherTags.emplace_back(name, value);
    return true;
}

bool Reader::readDeal(const std::string &letters) {
    if (letters.size() != boardCells)
        return fail("the deal is not 32 pieces");
    // Each kind's ids in order, to the cells that hold that kind in order.
    int next[kindCount];
    for (int kind = 0; kind < kindCount; kind++)
        next[kind] = 0;
    for (int cell = 0; cell < boardCells; cell++) {
        int kind = letterKind(letters[cell]);
        if (kind < 0)
            return fail(std::string("the deal holds '") + letters[cell] + "', which is no piece");
        int id = 0, skip = next[kind]++;
        while (id < pieceCount && (kindOf(getColor(id), getRank(id)) != kind || skip-- > 0))
            id++;
        if (id == pieceCount)
            return fail("the deal is not the 32 pieces of a set: too many " +
                        std::string(1, letters[cell]));
        record_->deal[cell] = id;
    }
    hasDeal_ = true;
    return true;
}

bool Reader::readMove(const std::string &word) {
    Move move;
    int shown;
    if (!parseRecordedMove(word, visibleFrom(game_), &move, &shown))
        return fail("\"" + word + "\" is no move");
    // A legal move shows that its side has pieces and moves left, so only
    // the quiet moves may have ended the game before it.
    bool legal = checkMove(&game_, move) == moveAllowed;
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
        int id = game_.piece[move.from];
        if (kindOf(getColor(id), getRank(id)) != shown)
            return fail("the flip " + word + " disagrees with the deal");
    }
    applyMove(&game_, move);
    record_->moves.push_back(move);
    return true;
}

bool Reader::readTermination() {
    if (hasTermination_ &&
        !parseTermination(terminationText_, &record_->termination, record_->rules))
        return failAt(terminationLine_, "unknown termination \"" + terminationText_ + "\" under " +
                                            ruleSetText(record_->rules));
    return true;
}

bool Reader::readMoves() {
    newGame(&game_, record_->deal, record_->rules);
    for (;;) {
        skipSpace();
        if (atEnd())
            return fail("the record ends before its result: it is cut short");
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
    if (result != result_)
        return fail("the moves end in " + result + " but the Result tag says " + result_);
    Termination ended = terminationOf(gameEnd(&game_));
    Termination &termination = record_->termination;
    // An ending the Termination tag cannot claim is refused on its line.
    if (ended != unfinished) {
        if (hasTermination_ && termination != ended)
            return failAt(terminationLine_, std::string("the moves end the game by ") +
                                                terminationText(ended, game_.rules) + ", not by " +
                                                terminationText(termination, game_.rules));
        termination = ended;
    } else if (termination != endedGaveUp && termination != endedAgreedDraw &&
               termination != unfinished) {
        return failAt(terminationLine_, std::string("the moves do not end the game by ") +
                                            terminationText(termination, game_.rules));
    } else if (termination != unfinished && game_.turn == noSide) {
        // Before the first flip no side is settled to give up or to agree.
        return failAt(terminationLine_, std::string("no game ends by ") +
                                            terminationText(termination, game_.rules) +
                                            " before its first flip");
    } else if (!hasTermination_ && result != "*") {
        return fail("the moves do not end the game, and no Termination says how it ended");
    }
    if (resultText(termination, game_.turn) != result)
        return fail("the result " + result + " disagrees with how the game ended (" +
                    terminationText(termination, game_.rules) + ")");
    skipSpace();
    if (!atEnd())
        return fail("text after the result");
    return true;
}

bool Reader::read() {
    if (text_.size() > maxRecordBytes) {
        int line = 1 + (int)std::count(text_.begin(), text_.begin() + maxRecordBytes, '\n');
        return failAt(line, "the record is longer than " + std::to_string(maxRecordBytes) +
                                " bytes, more than any game needs");
    }
    size_t bad = firstNonUtf8(text_);
    size_t lineStart = 0;
    for (size_t i = 0; i <= text_.size(); i++) {
        if (i == bad && bad < text_.size())
            return fail("the text is not UTF-8");
        if (i == text_.size() || text_[i] == '\n') {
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
    for (skipSpace(); !atEnd() && peek() == '['; skipSpace())
        if (!readTag())
            return false;
    if (!hasDeal_)
        return fail("no Deal tag");
    if (result_.empty())
        return fail("no Result tag");
    return readTermination() && readMoves();
}

}  // namespace

bool readRecord(const std::string &text, Record *record, RecordError *error) {
    Record read;
    if (!Reader(text, &read, error).read())
        return false;
    *record = read;
    return true;
}
