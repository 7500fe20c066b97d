// Positions for the engine's tests, drawn as rows of letters.
#ifndef TESTS_ENGINE_VIEWS_H
#define TESTS_ENGINE_VIEWS_H

#include "rules/visible.h"

// A view from rows of letters: capitals red, lower case black (k general,
// g advisor, m elephant, r chariot, n horse, c cannon, p soldier), X face
// down, '.' empty. unseen names in the same letters the pieces under the
// face-down cells; the rest of the set is taken.
Visible viewOf(const char *const rows[boardRows], int turn, const char *unseen = "");

#endif
