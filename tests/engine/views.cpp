#include "views.h"

#include <cstring>

namespace {

// The kind a letter names, or -1.
int kindOfLetter(char c) {
    static const char letters[] = "kgmrncp";
    for (int rank = 0; rank < rankCount; rank++) {
        if (c == letters[rank])
            return kindOf(0, rank);
        if (c == letters[rank] - 'a' + 'A')
            return kindOf(1, rank);
    }
    return -1;
}

}  // namespace

Visible viewOf(const char *const rows[boardRows], int turn, const char *unseen) {
    Visible view{};
    int left[kindCount];
    for (int kind = 0; kind < kindCount; kind++)
        left[kind] = setCount(kindRank(kind));
    for (int cell = 0; cell < boardCells; cell++) {
        char c = rows[cell / boardCols][cell % boardCols];
        int kind = kindOfLetter(c);
        view.cell[cell] = c == 'X' ? cellHidden : kind >= 0 ? kind : cellEmpty;
        if (kind >= 0)
            left[kind]--;
    }
    for (size_t i = 0; i < std::strlen(unseen); i++)
        left[kindOfLetter(unseen[i])]--;
    for (int kind = 0; kind < kindCount; kind++)
        view.captured[kind] = left[kind];
    view.turn = turn;
    view.quietMoves = 0;
    return view;
}
