// Mouse clicks for a full-screen program. While reporting is on, a click
// of the left button reads from getchOrClick as two codes, the prefix 0
// and clickScan, and clickPosition then says where it was; every key
// reads from it as from _getch.
//
// On a POSIX terminal reporting is xterm's mouse mode in its SGR form
// (1000 and 1006), which most terminals speak, and _getch itself decodes
// the reports; it goes off again on every way out, as the other terminal
// modes do: at exit, and when a signal ends or stops the program (and on
// again when it continues).
//
// On Windows reporting is the console's mouse input (ENABLE_MOUSE_INPUT,
// with quick edit off so that a click reaches the program rather than
// starting a selection). The runtime's _getch drops mouse input, so
// getchOrClick looks at the console's input records first and leaves each
// key to _getch. The console's input mode is given back at exit, on Esc
// and on a console control event (Ctrl-C, Ctrl-Break, the window closed).
#ifndef PLATFORM_MOUSE_H
#define PLATFORM_MOUSE_H

#include "platform/getch.h"

// Past every scan code a key gives.
const int clickScan = 254;

// Turns reporting on or off; nothing when there is no terminal or console
// to report.
void mouseReporting(bool on);

// Where the last click read was: column x and row y, from 1, as gotoxy
// takes them.
void clickPosition(int &x, int &y);

// Whether a whole key or click is waiting already, so that reading it now
// does not wait: keys that came in one read with the last (a paste), or
// typed while the program was busy. Waits for nothing but the rest of a
// key already begun.
bool keysPending();

#ifdef _WIN32
int getchOrClick();
#else
inline int getchOrClick() { return _getch(); }
#endif

#endif
