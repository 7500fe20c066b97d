// The turn line, the captured-piece line, the status line, and the order
// of piece ids.
#include "console/utilwin32.h"
#include "platform/textout.h"
#include "ui/layout.h"
#include "ui/screen.h"
#include "ui/symbols.h"

namespace {

// A whole line of spaces from the cursor, in the attribute in force.
void blankLine() {
    for (int i = 0; i < screenCols / 8; i++)
        textPut("        ");
}

}  // namespace

void prompt(int side) {
    gotoxy(turnX, turnY);
    textPut("next: ");
    // Both words are six columns, so either covers the other.
    unsigned short previous;
    if (side) {
        previous = setTextColor(colorRed);
        textPut("RED   ");
    } else {
        previous = setTextColor(colorBlackWord);
        textPut("BLACK ");
    }
    setTextColor(previous);
    gotoxy(1, statusY);
}

void status(const char *message) {
    setTextColor(colorText);
    gotoxy(1, statusY);
    blankLine();
    gotoxy(1, statusY);
    textPut(message);
    gotoxy(1, statusY);
}

void showDeadPieces(int count, int *dead) {
    // Blanked in whatever attribute is in force; 7 comes with the label.
    gotoxy(1, deadY);
    blankLine();
    gotoxy(deadX, deadY);
    setTextColor(colorText);
    textPut("Dead: ");
    for (int i = 0; i < count; i++) {
        setTextColor(dead[i] > 15 ? colorRed : colorText);
        textPut(pieceSymbols[dead[i]]);
    }
    gotoxy(1, statusY);
}

int compare(const void *a, const void *b) {
    return *(const int *)a - *(const int *)b;
}
