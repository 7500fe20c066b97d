/*
 * Turns game facts into the player's texts: piece names as glyphs or letters, cell names, side
 * names, rule-set words and refusal texts, plus the Message constants whose formats say fills in.
 * Most texts are English msgids marked with N_ or NC_ and looked up through tr or trc at the
 * moment they are used. They therefore follow whichever language useLanguage chose last. The piece
 * style is shared state set by usePieces, and pieceWord and pieceText read it on every call.
 */
#include "play/messages.h"

#include <cstdlib>
#include <vector>

#include "game/pieces.h"
#include "rules/notation.h"

namespace {

// Glyphs until usePieces is called; main sets it before anything is printed.
PieceStyle pieces = PieceStyle::glyphs;

// The glyphs by kind (black's ranks, then red's), as the Traditional
// Chinese board has them; a catalog may give others.
const char *const glyphs[2 * rankCount] = {
    NC_("piece", "將"), NC_("piece", "士"), NC_("piece", "象"), NC_("piece", "車"),
    NC_("piece", "馬"), NC_("piece", "包"), NC_("piece", "卒"), NC_("piece", "帥"),
    NC_("piece", "仕"), NC_("piece", "相"), NC_("piece", "硨"), NC_("piece", "傌"),
    NC_("piece", "炮"), NC_("piece", "兵"),
};

// Indexed by Refusal, in its order.
const char *const refusalTexts[] = {
    "",  // moveAllowed
    N_("That is not on the board."),
    N_("There is no piece here."),
    N_("This piece is already face up."),
    N_("The first move must be a flip."),
    N_("This is not your piece."),
    N_("Choose another cell."),
    N_("A piece moves one cell up, down, left or right."),
    N_("There is a piece there already."),
    N_("There is no piece there to take."),
    N_("You cannot take your own piece."),
    N_("You cannot take a face-down piece."),
    N_("You cannot take a stronger piece."),
    N_("The general cannot take a soldier."),
    N_("A cannon takes only by jumping over one piece."),
    N_("A cannon takes only with exactly one piece between, in a line."),
    N_("A piece stands between the chariot and its target."),
    N_("These rules have no chains of captures."),
    N_("Each hop of a chain must be a capture."),
};
// Ties the table's length to Refusal's last value, so a Refusal added without a text here fails to
// compile.
static_assert(sizeof refusalTexts / sizeof refusalTexts[0] == refuseChainNotCapture + 1,
              "one text for each Refusal");

// Both Chinese languages use the full-width cell names; only English uses the plain ASCII ones.
bool chinese() { return currentLanguage() != Language::english; }

}  // namespace

// Lets a Message join a std::string through its conversion to const char *, as main does when it
// prefixes a file's path.
std::string operator+(const std::string &a, const Message &b) { return a + (const char *)b; }

std::string operator+(const Message &a, const std::string &b) { return (const char *)a + b; }

// Works like printf limited to strings: %% gives %, %s takes the next argument, and %N$s takes
// argument N counted from 1, so a translation can reorder the arguments.
std::string say(const Message &message, std::initializer_list<std::string> args) {
    std::vector<std::string> given(args);
    const char *format = message;
    std::string out;
    std::size_t next = 0;
    for (const char *p = format; *p; p++) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p++;
            continue;
        }
        // Every conversion advances next, numbered or not, so a format that mixes both forms
        // counts each slot.
        std::size_t index = next++;
        char *end;
        long n = std::strtol(p + 1, &end, 10);
        // A slot is numbered only when digits are followed by $. With msgToldFlip and the
        // arguments {Red, a1, piece}, the result is "Red flipped piece at a1."
        if (end != p + 1 && *end == '$') {
            // An N of 0 wraps to the largest size_t and, like any index past the arguments, adds
            // nothing.
            index = (std::size_t)n - 1;
            p = end;
        }
        // Any character other than s after the % is not consumed here and is copied as plain text
        // on the next round.
        if (p[1] == 's')
            p++;
        if (index < given.size())
            out += given[index];
    }
    return out;
}

void usePieces(PieceStyle style) { pieces = style; }

PieceStyle currentPieces() { return pieces; }

PieceStyle defaultPieces(Language language) {
    return language == Language::english ? PieceStyle::letters : PieceStyle::glyphs;
}

std::string pieceWord(int piece) {
    // kindOf gives the index into glyphs, black's ranks first, then red's.
    int kind = kindOf(getColor(piece), getRank(piece));
    if (pieces == PieceStyle::letters)
        return std::string(1, kindLetter(kind));
    // The glyph itself is the msgid in the piece context, so a catalog can swap one glyph for
    // another.
    return trc("piece", glyphs[kind]);
}

std::string pieceText(int piece) {
    std::string word = pieceWord(piece);
    // The space pads a letter to two columns, the width a terminal gives a Chinese glyph.
    return pieces == PieceStyle::letters ? word + " " : word;
}

std::string cellName(int cell) {
    // Cells are numbered row by row; with col 2 and row 0, the English name is "c1".
    int col = cell % boardCols, row = cell / boardCols;
    if (!chinese())
        return std::string(1, (char)('a' + col)) + (char)('1' + row);
    // The board's labels: full-width ａ (U+FF41) and １ (U+FF11) onwards.
    auto fullWidth = [](unsigned code) {
        // Encodes a code point from U+0800 to U+FFFF as three UTF-8 bytes; U+FF41 gives EF BD 81.
        return std::string{(char)(0xE0 | code >> 12), (char)(0x80 | (code >> 6 & 0x3F)),
                           (char)(0x80 | (code & 0x3F))};
    };
    return fullWidth(0xFF41 + col) + fullWidth(0xFF11 + row);
}

const char *sideName(int side) { return side ? tr(N_("Red")) : tr(N_("Black")); }

// The short context lets a catalog give a briefer side name. Without a catalog entry, it is the
// same English word that sideName gives.
const char *sideGlyph(int side) {
    return side ? trc("short", "Red") : trc("short", "Black");
}

std::string ruleSetWords(const RuleSet &rules) {
    // The words of a rule set as banqi-engine and the records write them.
    static const char *const words[] = {NC_("rules", "taiwan"), NC_("rules", "olympiad"),
                                        NC_("rules", "chain"), NC_("rules", "rush")};
    std::string text = ruleSetText(rules), shown;
    // Splits on '+' and translates each word that names a known rule set, keeping any other word.
    // "taiwan+chain" comes back as both words in the current language, joined by '+'.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('+', start);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(start, end - start);
        for (const char *known : words)
            if (word == known)
                word = trc("rules", known);
        shown += (shown.empty() ? "" : "+") + word;
        start = end + 1;
    }
    return shown;
}

// Indexed directly by the enum. moveAllowed's empty text stays empty, because readCatalog never
// stores an empty msgid.
const char *refusalText(Refusal refusal) { return tr(refusalTexts[refusal]); }

// Each Message holds an English msgid; say fills its %s slots in order unless a slot is numbered.
const Message msgFlipFirst = {N_("The first player flips a piece: its colour is the first player's side.")};
const Message msgSidesSettled = {N_("%s moves first, %s second.")};
const Message msgSelected = {N_("Piece selected: choose where it goes.")};
const Message msgDeselected = {N_("Selection cancelled.")};
const Message msgNoMoveForPiece = {N_("This piece has no move.")};
const Message msgNotYet = {N_("Giving up or offering a draw comes after the first flip.")};
const Message msgGiveUpAsk = {N_("%s, give up? Press G again to give up, any other key to go on.")};
const Message msgGoOn = {N_("The game goes on.")};
const Message msgDrawAsk = {N_("%s offers a draw. %s, press T to agree, any other key to refuse.")};
const Message msgDrawDeclined = {N_("%s refuses the draw; the game goes on.")};
const Message msgQuitAsk = {N_("Leave the game? Press Esc again to leave, any other key to go on.")};
const Message msgDeadShown = {N_("Captured pieces shown.")};
const Message msgDeadHidden = {N_("Captured pieces hidden.")};
const Message msgNoPieces = {N_("%s has no pieces left: %s wins.")};
const Message msgNoMoves = {N_("%s cannot move: %s wins.")};
const Message msgGaveUp = {N_("%s gave up: %s wins.")};
const Message msgFifty = {N_("Fifty moves without a flip or a capture: a draw.")};
const Message msgAgreed = {N_("Both sides agreed to a draw.")};
const Message msgTimeForfeit = {N_("%s ran out of time: %s wins.")};
const Message msgLeft = {N_("%s left the game: %s wins.")};
const Message msgFaultEnded = {N_("The game ended on a fault.")};
const Message msgUnfinished = {N_("The game was left unfinished.")};
const Message msgPressKey = {N_("%s Press a key.")};
const Message msgThinking = {N_("The computer is thinking...")};
const Message msgComputer = {N_("The computer")};
// The arguments run side, cell, piece, while the sentence names the piece before the cell.
const Message msgToldFlip = {N_("%1$s flipped %3$s at %2$s.")};
const Message msgToldStep = {N_("%s moved %s from %s to %s.")};
// The arguments run side, piece, its cell, the target cell, the taken piece; the numbers put the
// taken piece before its cell in the sentence.
const Message msgToldCapture = {N_("%1$s's %2$s at %3$s took %5$s at %4$s.")};
const Message msgYouRole = {N_("%s (you)")};
const Message msgComputerRole = {N_("%s (computer)")};
const Message msgRoles = {N_("You: %s, computer: %s")};
const Message msgYouOfferDraw = {N_("You offer a draw; the computer is thinking...")};
const Message msgComputerAgrees = {N_("The computer agrees to a draw.")};
const Message msgComputerDeclines = {N_("The computer refuses the draw; the game goes on.")};
const Message msgRefused = {N_("That key does nothing here.")};
const Message msgTakenBack = {N_("Move taken back.")};
const Message msgNothingToTakeBack = {N_("There is no move to take back.")};
const Message msgTakeBacks = {N_("%s %s taken back.")};
const Message msgRedone = {N_("Move brought back.")};
const Message msgNothingToRedo = {N_("No taken-back move to bring back.")};
const Message msgPondering = {N_("Hint: thinking...")};
const Message msgDrawAskComputer = {N_("Offer the computer a draw? Press T again to offer, any other key to go on.")};
const Message msgThreatsShown = {N_("Threatened pieces marked.")};
const Message msgThreatsHidden = {N_("Threatened pieces not marked.")};
const Message msgUnfinishedFound = {N_("The last game is unfinished: banqi-play --resume goes on with it.")};
const Message msgResumed = {N_("The unfinished game goes on.")};
const Message msgSaveFailed = {N_("Cannot save: this game will not be kept.")};
const Message msgHiddenTitle = {N_("Face down")};
const Message msgNextFlip = {N_("Next flip turns up")};
const Message msgNothingFaceDown = {N_("No piece face down")};
const Message msgMovesTitle = {N_("Moves")};
const Message msgListFlip = {N_("%s flip %s %s")};
const Message msgListStep = {N_("%s %s %s-%s")};
const Message msgListCapture = {N_("%s %s %sx%s %s")};
const Message msgTitle = {N_("D a r k   c h e s s")};
const Message msgTurn = {N_("Turn: ")};
const Message msgDead = {N_("Dead: ")};
const Message msgFirstInstructions = {N_("Move with the <arrows>, select with <Space>, <G> gives up,")};
const Message msgSecondInstructions = {N_("<T> offers a draw, <S> shows the captured, <Esc> leaves.")};
const Message helpLine = {N_("<U> takes back, <R> brings back, <H> hints, <A> marks threats")};
const Message msgOpening = {N_("The deal; %s moves in all.")};
const Message msgPly = {N_("Move %s: %s")};
const Message msgAtEnd = {N_("%s %s")};
const Message msgRedIs = {N_("Red: ")};
const Message msgBlackIs = {N_("Black: ")};
const Message replayKeysLine = {N_("<→> next move, <←> previous, <↓> last, <↑> first")};
const Message replayFaceUpLine = {N_("<Space> turns all face up or back, <Esc> leaves")};
const Message msgYouAgainst = {N_("You against level %s: %s won, %s drawn, %s lost")};
const Message msgTwoPlayers = {N_("Two players: red won %s, black won %s, %s drawn")};
const Message msgTallyBad = {N_("The record file is damaged: this game was not counted (see banqi-play --stats).")};
const Message msgTallyUnsaved = {N_("The record cannot be saved: this game was not counted.")};

// markTargets marks only a chain's first capture, so the player picks each further capture in turn
// and is asked again after each one.
const Message msgChainGoesOn = {N_("Chain: take a marked piece again, or press Space on this piece to stop.")};
const Message msgChainOnly = {N_("During a chain only a marked piece can be taken; to stop, press Space on this piece.")};
const Message msgRules = {N_("Rules: %s")};
const Message msgQuietPlies = {N_("%s plies without a flip or a capture: a draw.")};
const Message msgRepetition = {N_("The same position for the third time: a draw.")};
const Message msgToldRush = {N_("%s's %s rushed from %s to %s.")};
const Message msgToldRushCapture = {N_("%1$s's %2$s at %3$s rushed to take %5$s at %4$s.")};
const Message msgToldChain = {N_("%1$s's %2$s at %3$s took %4$s.")};
// The cell comes first among the arguments, while the piece comes first in the text.
const Message msgChainTaken = {N_("%2$s at %1$s")};
const Message msgChainThen = {N_(", then ")};
const Message msgHint = {N_("Hint: %s.")};
const Message msgChoiceFlip = {N_("flip %s")};
const Message msgChoiceStep = {N_("move %s from %s to %s")};
const Message msgChoiceCapture = {N_("with %1$s at %2$s take %4$s at %3$s")};
const Message msgChoiceChain = {N_("with %1$s at %2$s take %3$s")};
const Message msgChoiceRush = {N_("rush %s from %s to %s")};
const Message msgChoiceRushCapture = {N_("with %1$s at %2$s rush to take %4$s at %3$s")};
const Message msgListChain = {N_("%s %s %s takes %s")};
const Message msgListRush = {N_("%s %s %s-%s rush")};
const Message msgListRushCapture = {N_("%s %s %sx%s %s rush")};
const Message msgReviewing = {N_("Reviewing... Esc stops.")};
const Message msgReviewStopped = {N_("Review stopped.")};
const Message msgReviewNoMove = {N_("No move to review at the deal: press the right arrow to go to one.")};
// These three share their four arguments and differ only in the closing words.
const Message msgReviewGood = {N_("Before move %s the computer would play %s (%s); this move %s.")};
const Message msgReviewMistake = {N_("Before move %s the computer would play %s (%s); this move %s: a mistake.")};
const Message msgReviewBlunder = {N_("Before move %s the computer would play %s (%s); this move %s: a blunder.")};
const Message msgScorePoints = {N_("%s points")};
const Message msgScoreWin = {N_("a win in %s")};
const Message msgScoreLoss = {N_("a loss in %s")};
const Message replayReviewLine = {N_("<E> reviews this move (the computer's choice and score)")};
