// The play program's texts, all Big5. Sentences that name a side are put
// together by the caller from these pieces.
#ifndef PLAY_MESSAGES_H
#define PLAY_MESSAGES_H

#include <string>

#include "rules/rules.h"

// "紅方" for red (1), "黑方" for black (0).
const char *sideName(int side);

// "紅" for red, "黑" for black: a side in a word of the move list or panel.
const char *sideGlyph(int side);

// Why the rules refuse a move, as a sentence for the status line.
const char *refusalText(Refusal refusal);

// One of the sentences below with a "%s" or "%d" placeholder, filled in.
std::string sentence(const char *format, ...);

// A chain of captures: on the status line while it may go on, and when a
// key other than Space on a marked cell or on the piece comes meanwhile.
extern const char msgChainGoesOn[];
extern const char msgChainOnly[];

// Chains and rushes in words. A chain's further captures follow its first,
// each "，再吃掉<cell>的<piece>"; a rush reads "<piece>從<cell>直衝到<cell>"
// or "<piece>從<cell>直衝吃掉<cell>的<piece>". In the move list, side,
// piece and cell first: "紅傌ｃ２連吃3子", "紅俥ａ１衝ａ４", "紅俥ａ１衝ａ４包".
extern const char msgChainHop[];
extern const char msgRushesTo[];
extern const char msgRushTakes[];
extern const char msgListChain[];
extern const char msgListRush[];
extern const char msgListRushTakes[];

// The game's rule set, on the title row: "規則：olympiad+chain".
extern const char msgRules[];

// A draw by a quiet-ply limit other than taiwan's fifty (msgFifty), with
// the limit; a draw by repetition.
extern const char msgQuietPlies[];
extern const char msgRepetition[];

// Before the first flip, and once it has settled the sides.
extern const char msgFlipFirst[];
extern const char msgFirstIs[];
extern const char msgSecondIs[];

// Selecting a piece, or one that has no move.
extern const char msgSelected[];
extern const char msgDeselected[];
extern const char msgNoMoveForPiece[];

// Giving up, offering a draw, leaving.
extern const char msgNotYet[];
extern const char msgGiveUpAsk[];
extern const char msgGoOn[];
extern const char msgDrawOffer[];
extern const char msgDrawAsk[];
extern const char msgDrawDeclined[];
extern const char msgQuitAsk[];

// The captured-piece line switched on and off.
extern const char msgDeadShown[];
extern const char msgDeadHidden[];

// The end of a game: a loser's side and one of these, the winner's side
// and msgWins; or a draw; then msgPressKey. msgUnfinished ends a replay
// of a game that was left.
extern const char msgNoPieces[];
extern const char msgNoMoves[];
extern const char msgGaveUp[];
extern const char msgWins[];
extern const char msgFifty[];
extern const char msgAgreed[];
extern const char msgUnfinished[];
extern const char msgPressKey[];

// Against the computer. A move it made reads as
//   電腦翻開ｃ２的傌 / 電腦的傌從ｃ２走到ｃ３ / 電腦的傌從ｃ２吃掉ｃ３的卒
// and a side named at the end carries its role: 紅方（電腦）.
extern const char msgThinking[];
extern const char msgComputer[];
extern const char msgFlips[];
extern const char msgOf[];
extern const char msgFrom[];
extern const char msgStepsTo[];
extern const char msgTakes[];
extern const char msgYouRole[];
extern const char msgComputerRole[];
extern const char msgYouAre[];
extern const char msgComputerIs[];
extern const char msgYouOfferDraw[];
extern const char msgComputerAgrees[];
extern const char msgComputerDeclines[];

// A key the game has no use for.
extern const char msgRefused[];

// Take-back: done, or nothing left to take back; the count at the end
// reads msgTakeBacksBefore, the number, msgTakeBacksAfter (悔棋 2 次。).
extern const char msgTakenBack[];
extern const char msgNothingToTakeBack[];
extern const char msgTakeBacksBefore[];
extern const char msgTakeBacksAfter[];

// Redo (R): done, or nothing taken back to bring back.
extern const char msgRedone[];
extern const char msgNothingToRedo[];

// A hint: msgHint, then the move in words; msgPondering while it is sought.
extern const char msgHint[];
extern const char msgPondering[];

// Against the computer, T asks first.
extern const char msgDrawAskComputer[];

// The threat marks switched on and off.
extern const char msgThreatsShown[];
extern const char msgThreatsHidden[];

// Games kept on disk: an unfinished one found at the start, a game
// resumed, and a save that failed (told once; the game goes on unsaved).
extern const char msgUnfinishedFound[];
extern const char msgResumed[];
extern const char msgSaveFailed[];

// The panels' headings and the move list's words.
extern const char msgHiddenTitle[];
extern const char msgNextFlip[];
extern const char msgNothingFaceDown[];
extern const char msgMovesTitle[];
extern const char msgEats[];

// The help line's runs: plain text, then a key's name, in turn.
extern const char *const helpLine[];
extern const int helpLineRuns;

// A replay: the status line at the deal (msgOpening, the number of
// moves, msgPlies) and after a move (msgPlyBefore, its number,
// msgPlyAfter, the move), a full-width space before the end; the players
// above the board; the keys in place of the game's instructions.
extern const char msgOpening[];
extern const char msgPlies[];
extern const char msgPlyBefore[];
extern const char msgPlyAfter[];
extern const char msgSpace[];
extern const char msgRedIs[];
extern const char msgBlackIs[];
extern const char *const replayKeysLine[];
extern const int replayKeysLineRuns;
extern const char *const replayFaceUpLine[];
extern const int replayFaceUpLineRuns;

// A replay's review (E): while the engine searches, stopped by Esc, asked
// at the deal; then whole sentences as printf forms of the move's number,
// the engine's choice (describeChoice), its score and the played move's
// score, one a verdict (play/review.h); each score one of msgScore*'s
// forms (points, a win or a loss in plies); the key's help line.
extern const char msgReviewing[];
extern const char msgReviewStopped[];
extern const char msgReviewNoMove[];
extern const char msgReviewGood[];
extern const char msgReviewMistake[];
extern const char msgReviewBlunder[];
extern const char msgScorePoints[];
extern const char msgScoreWin[];
extern const char msgScoreLoss[];
extern const char *const replayReviewLine[];
extern const int replayReviewLineRuns;

// The player's record: 你對第3級：5勝2和1負 / 雙人對局：紅3勝 黑2勝 1和;
// and why a game was not counted.
extern const char msgYouAgainst[];
extern const char msgLevel[];
extern const char msgWon[];
extern const char msgDrew[];
extern const char msgLost[];
extern const char msgTwoPlayers[];
extern const char msgTallyBad[];
extern const char msgTallyUnsaved[];

// A cell as the screen's labels name it: column ａ-ｈ, then row １-４.
const char *columnName(int col);
const char *rowName(int row);

#endif
