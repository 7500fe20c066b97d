// The board screen: title, framed board with labels, key instructions,
// and single cells redrawn face up or face down.
#include "console/utilwin32.h"
#include "platform/textout.h"
#include "ui/layout.h"
#include "ui/screen.h"
#include "ui/symbols.h"

namespace {

const char labels[] =  // 　　ａ　ｂ　ｃ　ｄ　ｅ　ｆ　ｇ　ｈ
    "\xA1\x40\xA1\x40\xA2\xE9"
    "\xA1\x40\xA2\xEA" "\xA1\x40\xA2\xEB" "\xA1\x40\xA2\xEC" "\xA1\x40\xA2\xED"
    "\xA1\x40\xA2\xEE" "\xA1\x40\xA2\xEF" "\xA1\x40\xA2\xF0";
const char topBorder[] =  // 　┌─┬─┬─┬─┬─┬─┬─┬─┐
    "\xA1\x40\xA2\x7A"
    "\xA2\x77\xA2\x73" "\xA2\x77\xA2\x73" "\xA2\x77\xA2\x73" "\xA2\x77\xA2\x73"
    "\xA2\x77\xA2\x73" "\xA2\x77\xA2\x73" "\xA2\x77\xA2\x73"
    "\xA2\x77\xA2\x7B";
// All four row lines share this body and differ only in their first character. The #undef below
// keeps the macro out of later code.
#define CELLS  /* │●│●│●│●│●│●│●│●│ */ \
    "\xA2\x78\xA1\xB4" "\xA2\x78\xA1\xB4" "\xA2\x78\xA1\xB4" "\xA2\x78\xA1\xB4" \
    "\xA2\x78\xA1\xB4" "\xA2\x78\xA1\xB4" "\xA2\x78\xA1\xB4" "\xA2\x78\xA1\xB4" \
    "\xA2\x78"
const char row1[] = "\xA2\xB0" CELLS;  // １│●│…│
const char row2[] = "\xA2\xB1" CELLS;  // ２│●│…│
const char row3[] = "\xA2\xB2" CELLS;  // ３│●│…│
const char row4[] = "\xA2\xB3" CELLS;  // ４│●│…│
#undef CELLS
const char separator[] =  // 　├─┼─┼─┼─┼─┼─┼─┼─┤
    "\xA1\x40\xA2\x75"
    "\xA2\x77\xA2\x71" "\xA2\x77\xA2\x71" "\xA2\x77\xA2\x71" "\xA2\x77\xA2\x71"
    "\xA2\x77\xA2\x71" "\xA2\x77\xA2\x71" "\xA2\x77\xA2\x71"
    "\xA2\x77\xA2\x74";
const char bottomBorder[] =  // 　└─┴─┴─┴─┴─┴─┴─┴─┘
    "\xA1\x40\xA2\x7C"
    "\xA2\x77\xA2\x72" "\xA2\x77\xA2\x72" "\xA2\x77\xA2\x72" "\xA2\x77\xA2\x72"
    "\xA2\x77\xA2\x72" "\xA2\x77\xA2\x72" "\xA2\x77\xA2\x72"
    "\xA2\x77\xA2\x7D";

// Line i is drawn at (leftX, topY + i).
const char *const boardTemplate[boardLines] = {
    labels, topBorder, row1, separator, row2,
    separator, row3, separator, row4, bottomBorder,
};

const char title[] =  // 暗　　　　　　　棋
    "\xB7\x74"
    "\xA1\x40\xA1\x40\xA1\x40\xA1\x40\xA1\x40\xA1\x40\xA1\x40"
    "\xB4\xD1";

// A run of instruction text and the attribute it is written in.
struct Piece {
    // The attribute given to setTextColor before this piece's text is written.
    unsigned short color;
    const char *text;
};

// Written as one run from the line's start position. Each piece continues where the cursor was
// left by the one before.
const Piece firstInstructions[] = {
    {colorText, "\xBD\xD0\xA5\xCE "},                                     // 請用
    {colorKeyName, "\xA1\xF4\xA1\xF5\xA1\xF6 \xA1\xF7"},                  // ↑↓← →
    {colorText, " \xB2\xBE\xB0\xCA, \xA5\xCE "},                          //  移動, 用
    {colorKeyName, "\xAA\xC5\xA5\xD5"},                                   // 空白
    {colorText, " \xC1\xE4\xBF\xEF\xA8\xFA\xB4\xD1\xA4\x6C, \xAB\xF6 "},  //  鍵選取棋子, 按
    {colorKeyName, "G"},
    {colorText, " \xA9\xF1\xB1\xF3,"},                                    //  放棄,
};

const Piece secondInstructions[] = {
    {colorText, "\xAB\xF6 "},                                             // 按
    {colorKeyName, "T"},
    {colorText, " \xA9\x4D\xA7\xBD, \xAB\xF6 "},                          //  和局, 按
    {colorKeyName, "S"},
    {colorText, " \xC5\xE3\xA5\xDC/\xC1\xF4\xC2\xC3\xA6\xBA\xA4\x6C, "},  //  顯示/隱藏死子,
    {colorText, "\xB5\xB2\xA7\xF4\xBD\xD0\xAB\xF6 "},                     // 結束請按
    {colorKeyName, "Esc"},
};

// N is deduced from the array, so the loop covers every piece without a separate count.
template <int N>
void writePieces(const Piece (&pieces)[N]) {
    for (const Piece &p : pieces) {
        // The previous attribute is not kept, so the last piece's attribute stays in force after
        // the call.
        setTextColor(p.color);
        textPut(p.text);
    }
}

}  // namespace

void displayBoard() {
    // Cleared in the attribute found on entry; 7 is set only afterwards.
    clrscr();
    setTextColor(colorText);
    // One template line per screen row, so line i lands at row topY + i.
    for (int i = 0; i < boardLines; i++) {
        gotoxy(leftX, topY + i);
        textPut(boardTemplate[i]);
    }
    gotoxy(titleX, titleY);
    // The title alone is drawn in colorTitle, after the frame, which was drawn in colorText.
    setTextColor(colorTitle);
    textPut(title);
    gotoxy(firstInstructionX, firstInstructionY);
    writePieces(firstInstructions);
    gotoxy(secondInstructionX, secondInstructionY);
    writePieces(secondInstructions);
    // The last instruction piece leaves colorKeyName in force. Attribute 7 is restored here
    // because screen.h says displayBoard leaves it.
    setTextColor(colorText);
}

void displayPiece(int row, int col, int piece, int faceUp, int highlight) {
    // colors[piece] is non-zero only for a red piece, so a face-down red cell is drawn in
    // colorText. For example, red face up with highlight 1 gives 12 | 0xA8 = 0xAC.
    unsigned short color = cellColor(colors[piece] && faceUp, highlightBits(highlight));
    // setTextColor returns the attribute it replaces, and the end of the function restores it, so
    // the caller's attribute is unchanged.
    unsigned short previous = setTextColor(color);
    gotoxy(cellX(col), cellY(row));
    // Face down, every id shows the same backSymbol, so nothing on the cell tells the side.
    textPut(faceUp ? pieceSymbols[piece] : backSymbol);
    // Leaves the cursor at the status line's start, as every drawing operation except displayBoard
    // does.
    gotoxy(1, statusY);
    setTextColor(previous);
}
