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
    // The pile fills from its first entry: its first DiscardCount entries
    // hold cards and no other does.
    int discards = 0;
    int packed = 0;
    for (int i = 0; i < kHandSlots; ++i) {
        const int held = !s.Discard[i].empty();
        discards += held;
        packed += held & (i < s.DiscardCount);
    }
    if (discards != s.DiscardCount || packed != s.DiscardCount) {
        Broken("the discard pile is not packed from its first entry, DiscardCount cards long");
    }
    // Branch-free sums, so that the check costs a few vector instructions.
    int fieldOnTable = 0;
    for (int slot = 0; slot < kFieldSlots; ++slot) fieldOnTable += s.OnTable[slot];
    int onTable = fieldOnTable;
    for (int slot = kFieldSlots; slot < kSlotCount; ++slot) onTable += s.OnTable[slot];
    int pickedFaceDown = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        pickedFaceDown += static_cast<int>(s.Picked[slot]) & static_cast<int>(s.Covered[slot]);
    if (pickedFaceDown != 0) Broken("a face-down card is picked");
    if (s.FieldCount != fieldOnTable) Broken("FieldCount is not the cards left in the field");
    if (s.FieldCount + s.HandCount + s.DiscardCount != onTable) {
        Broken("the counts do not add up to the cards on the table");
    }
}

}  // namespace tessary
