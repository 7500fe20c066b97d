// banqi-play's texts: English msgids marked for xgettext, looked up in
// the player's language (play/language.h) when used, UTF-8. A sentence
// that names a side or a cell is one message with %s (or %1$s ... where a
// language needs another order), filled by say. Adding a message: declare
// it here, define it in messages.cpp with N_, then `make po` and translate
// it in po/zh_TW.po and po/zh_CN.po (`make po-check` says what is left).
#ifndef PLAY_MESSAGES_H
#define PLAY_MESSAGES_H

#include <initializer_list>
#include <string>

#include "play/language.h"
#include "rules/rules.h"
#include "rules/ruleset.h"

// A text of the program: its msgid; it reads as the translation.
struct Message {
    const char *id;
    operator const char *() const { return tr(id); }
};
std::string operator+(const std::string &a, const Message &b);
std::string operator+(const Message &a, const std::string &b);

// The translation of message with each %s (or %N$s) replaced by the
// argument in its place; %% is a percent sign.
std::string say(const Message &message, std::initializer_list<std::string> args);

// How the pieces are shown: the glyphs (帥 or, in Simplified Chinese, 帅)
// or banqi-engine's letters (K for a red general, k for a black one).
enum class PieceStyle { glyphs, letters };
void usePieces(PieceStyle style);
PieceStyle currentPieces();
// The pieces a language shows unless asked: letters in English.
PieceStyle defaultPieces(Language language);

// A piece id's look, two columns wide: glyph, or letter and a space.
std::string pieceText(int piece);
// A piece in a sentence or list: the glyph or the bare letter.
std::string pieceWord(int piece);

// A cell by the board's labels: ａ１ in Chinese, a1 in English.
std::string cellName(int cell);

// "紅方" / "Red" for red (1), "黑方" / "Black" for black (0).
const char *sideName(int side);

// A side in a word of the move list or panel: "紅" / "Red".
const char *sideGlyph(int side);

// Why the rules refuse a move, as a sentence for the status line.
const char *refusalText(Refusal refusal);

// Before the first flip, and once it has settled the sides (first, second).
extern const Message msgFlipFirst;
extern const Message msgSidesSettled;

// A chain of captures: on the status line while it may go on, and when a
// key other than Space on a marked cell or on the piece comes meanwhile.
extern const Message msgChainGoesOn;
extern const Message msgChainOnly;

// The game's rule set, on the title row: (rule set), its words in the
// player's language ("olympiad+chain" reads 奧賽+連吃 in Chinese).
extern const Message msgRules;
std::string ruleSetWords(const RuleSet &rules);

// A draw by a quiet-ply limit other than taiwan's fifty (msgFifty): (the
// limit); a draw by repetition.
extern const Message msgQuietPlies;
extern const Message msgRepetition;

// Selecting a piece, or one that has no move.
extern const Message msgSelected;
extern const Message msgDeselected;
extern const Message msgNoMoveForPiece;

// Giving up (side), offering a draw (offering side, asked side), leaving.
extern const Message msgNotYet;
extern const Message msgGiveUpAsk;
extern const Message msgGoOn;
extern const Message msgDrawAsk;
extern const Message msgDrawDeclined;
extern const Message msgQuitAsk;

// The captured-piece line switched on and off.
extern const Message msgDeadShown;
extern const Message msgDeadHidden;

// The end of a game: (loser, winner) for a win; a draw; then msgPressKey
// after it. msgUnfinished ends a replay of a game that was left.
extern const Message msgNoPieces;
extern const Message msgNoMoves;
extern const Message msgGaveUp;
extern const Message msgFifty;
extern const Message msgAgreed;
extern const Message msgTimeForfeit;
extern const Message msgLeft;
extern const Message msgFaultEnded;
extern const Message msgUnfinished;
extern const Message msgPressKey;

// Against the computer: the mover's name, then a move told in words
// (mover, cell, piece) / (mover, piece, from, to) / (mover, piece, from,
// to, taken); a side with its role.
extern const Message msgThinking;
extern const Message msgComputer;
extern const Message msgToldFlip;
extern const Message msgToldStep;
extern const Message msgToldCapture;
// A rush (mover, piece, from, to) / its capture (mover, piece, from, to,
// taken); a chain (mover, piece, from, what it takes: each (cell, piece)
// joined by msgChainThen).
extern const Message msgToldRush;
extern const Message msgToldRushCapture;
extern const Message msgToldChain;
extern const Message msgChainTaken;
extern const Message msgChainThen;
extern const Message msgYouRole;
extern const Message msgComputerRole;
extern const Message msgRoles;
extern const Message msgYouOfferDraw;
extern const Message msgComputerAgrees;
extern const Message msgComputerDeclines;

// A key the game has no use for.
extern const Message msgRefused;

// Take-back: done, or nothing left to take back; the count after the end
// (end text, count).
extern const Message msgTakenBack;
extern const Message msgNothingToTakeBack;
extern const Message msgTakeBacks;

// Redo (R): done, or nothing taken back to bring back.
extern const Message msgRedone;
extern const Message msgNothingToRedo;

// A hint (the engine's choice), naming only what the player can see;
// msgPondering while it is sought. The engine's choice, as a hint and a
// review tell it: (cell) / (piece, from, to) / (piece, from, to, taken)
// / a chain (piece, from, what it takes) / a rush (piece, from, to) / a
// rush's capture (piece, from, to, taken).
extern const Message msgHint;
extern const Message msgChoiceFlip;
extern const Message msgChoiceStep;
extern const Message msgChoiceCapture;
extern const Message msgChoiceChain;
extern const Message msgChoiceRush;
extern const Message msgChoiceRushCapture;
extern const Message msgPondering;

// Against the computer, T asks first.
extern const Message msgDrawAskComputer;

// The threat marks switched on and off.
extern const Message msgThreatsShown;
extern const Message msgThreatsHidden;

// Games kept on disk: an unfinished one found at the start, a game
// resumed, and a save that failed (told once; the game goes on unsaved).
extern const Message msgUnfinishedFound;
extern const Message msgResumed;
extern const Message msgSaveFailed;

// The panels' headings and the move list's plies: (side, cell, piece) /
// (side, piece, from, to) / (side, piece, from, to, taken).
extern const Message msgHiddenTitle;
extern const Message msgNextFlip;
extern const Message msgNothingFaceDown;
extern const Message msgMovesTitle;
extern const Message msgListFlip;
extern const Message msgListStep;
extern const Message msgListCapture;
// A chain (side, piece, from, how many it took) and a rush (side, piece,
// from, to) / its capture (side, piece, from, to, taken) in the list.
extern const Message msgListChain;
extern const Message msgListRush;
extern const Message msgListRushCapture;

// The screen's own lines in place of the play screen's: the title, the
// turn's and the captured pieces' labels, and lines of plain text with
// key names between < and >: the two instruction lines and the help line.
extern const Message msgTitle;
extern const Message msgTurn;
extern const Message msgDead;
extern const Message msgFirstInstructions;
extern const Message msgSecondInstructions;
extern const Message helpLine;

// A replay: the status line at the deal (the number of moves) and after a
// move (its number, the move), then the end (the move's text, the end's);
// the players above the board; the keys in place of the game's lines.
extern const Message msgOpening;
extern const Message msgPly;
extern const Message msgAtEnd;
extern const Message msgRedIs;
extern const Message msgBlackIs;
extern const Message replayKeysLine;
extern const Message replayFaceUpLine;

// The player's record: (level, won, drawn, lost) / (red won, black won,
// drawn); and why a game was not counted.
extern const Message msgYouAgainst;
extern const Message msgTwoPlayers;
extern const Message msgTallyBad;
extern const Message msgTallyUnsaved;

// A replay's review (E): while the engine searches, stopped by Esc, asked
// at the deal; then (the move's number, the engine's choice as
// describeChoice tells it, its score, the played move's score), one a
// verdict (play/review.h); a score: (points), or a win or a loss in
// (plies); the key's help line.
extern const Message msgReviewing;
extern const Message msgReviewStopped;
extern const Message msgReviewNoMove;
extern const Message msgReviewGood;
extern const Message msgReviewMistake;
extern const Message msgReviewBlunder;
extern const Message msgScorePoints;
extern const Message msgScoreWin;
extern const Message msgScoreLoss;
extern const Message replayReviewLine;

#endif
