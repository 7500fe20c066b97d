// Mouse clicks for a full-screen program. While reporting is on, a click
// of the left button reads from _getch as two codes, the prefix 0 and
// clickScan, and clickPosition then says where it was.
//
// On a POSIX terminal reporting is xterm's mouse mode in its SGR form
// (1000 and 1006), which most terminals speak; it goes off again on every
// way out, as the other terminal modes do: at exit, and when a signal
// ends or stops the program (and on again when it continues). On Windows
// the console's mouse input is not read: reporting never comes on and no
// click arrives.
#ifndef PLATFORM_MOUSE_H
#define PLATFORM_MOUSE_H

// Past every scan code a key gives.
const int clickScan = 254;

// Turns reporting on or off; nothing when standard output is no terminal.
void mouseReporting(bool on);

// Where the last click read was: column x and row y, from 1.
void clickPosition(int &x, int &y);

#endif
