// The Windows runtime's _getch reads no mouse input: no reporting, no
// click.
#include "platform/mouse.h"

void mouseReporting(bool) {}

void clickPosition(int &x, int &y) { x = y = 0; }
