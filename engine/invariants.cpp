// What every state holds between two rules. A state that breaks it would go
// on to misplay the deal silently, so the check stays on in release builds:
// the program stops with the reason instead.
#include <cstdio>
#include <cstdlib>

#include "engine/game.h"

namespace tessary {

namespace {
[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "tessary: the game state no longer holds together: %s\n", what);
    std::abort();
}
}  // namespace

void Game::CheckInvariants() const {
    const GameState& s = State;
    int discards = 0;
    for (int i = 0; i < kHandSlots; ++i) {
        if (s.Discard[i].empty()) continue;
        if (i != discards) Broken("the discard pile has a gap");
        ++discards;
    }
    if (discards != s.DiscardCount) Broken("DiscardCount is not the discard pile's size");
    int onTable = 0;
    int fieldOnTable = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        onTable += s.OnTable[slot];
        if (slot < kFieldSlots) fieldOnTable += s.OnTable[slot];
        if (s.Picked[slot] && s.Covered[slot]) Broken("a face-down card is picked");
    }
    if (s.FieldCount != fieldOnTable) Broken("FieldCount is not the cards left in the field");
    if (s.FieldCount + s.HandCount + s.DiscardCount != onTable) {
        Broken("the counts do not add up to the cards on the table");
    }
}

}  // namespace tessary
