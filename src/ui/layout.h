// The play screen's layout, colours and key codes: where each part sits
// (columns x and rows y from 1, as gotoxy counts them), the attributes it
// is drawn in, and the codes getKey returns. The screen's own drawing and
// every program that draws beside it read them here.
#ifndef UI_LAYOUT_H
#define UI_LAYOUT_H

// The window the screen needs: the status line is row 23, and it and the
// captured-piece line are 80 columns. The common 80 x 24 terminal holds it.
const int screenCols = 80;
const int screenRows = 23;

// The title.
const int titleX = 32;
const int titleY = 2;

// The turn line: "next: " and the side's word, six columns each.
const int turnX = 18;
const int turnY = 4;
const int turnWidth = 12;

// The board template's ten lines, the first at (leftX, topY); each cell's
// glyph sits under its column letter and right of its row's bar.
const int leftX = 22;
const int topY = 5;
const int boardLines = 10;
const int boardWidth = 36;
inline int cellX(int col) { return leftX + 4 + 4 * col; }
inline int cellY(int row) { return topY + 2 + 2 * row; }

// The captured-piece line, blanked from column 1, its label at deadX and
// the glyphs straight after the label.
const int deadX = 14;
const int deadY = 16;

// The two instruction lines.
const int firstInstructionX = 15;
const int firstInstructionY = 18;
const int secondInstructionX = 19;
const int secondInstructionY = 19;

// The status line, from column 1; (1, statusY) is also where every drawing
// operation but displayBoard leaves the cursor.
const int statusY = 23;

// Text attributes: normal text, key names, the title, a red piece face up
// and the word BLACK.
const unsigned short colorText = 7;
const unsigned short colorKeyName = 15;
const unsigned short colorTitle = 10;
const unsigned short colorRed = 12;
const unsigned short colorBlackWord = 15;

// What a cell's highlight 1 (the cursor) and 2 (a marked cell) add to its
// colour: a background and the bright foreground.
const unsigned short highlightCursor = 0xA8;
const unsigned short highlightMarked = 0x68;

// The background bits of highlight 0 (none), 1 or 2; any other is none.
inline unsigned short highlightBits(int highlight) {
    return highlight == 1 ? highlightCursor : highlight == 2 ? highlightMarked : 0;
}

// A cell's attribute: red only for a red piece face up (face down hides
// the side), with the background bits of its highlight, if any.
inline unsigned short cellColor(bool redFaceUp, unsigned short highlightBits) {
    return (unsigned short)((redFaceUp ? colorRed : colorText) | highlightBits);
}

// The codes getKey returns: the characters, and the arrows as their scan
// codes (which the keyboard sends after a prefix of 0 or 224).
const int keySpace = 32;
const int keyEsc = 27;
const int keyS = 83;
const int keyG = 71;
const int keyT = 84;
const int keyUp = 72;
const int keyDown = 80;
const int keyLeft = 75;
const int keyRight = 77;

// The first of the two codes _getch gives for a key outside the character set.
inline bool isKeyPrefix(int code) { return code == 0 || code == 224; }

#endif
