// What every state holds between two rules. A state that breaks it would go
// on to misplay the deal silently, so the rules check it in release builds
// too: the program stops with the reason instead.
#include "engine/invariants.h"

#include <cstdio>
#include <cstdlib>

#include "engine/game.h"

namespace tessary {

const char* BrokenInvariant(const GameState& s) {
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
        return "the discard pile is not packed from its first entry, DiscardCount cards long";
    }
    // Branch-free sums, so that the check costs a few vector instructions.
    int fieldOnTable = 0;
    for (int slot = 0; slot < kFieldSlots; ++slot) fieldOnTable += s.OnTable[slot];
    int onTable = fieldOnTable;
    for (int slot = kFieldSlots; slot < kSlotCount; ++slot) onTable += s.OnTable[slot];
    int pickedFaceDown = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        pickedFaceDown += static_cast<int>(s.Picked[slot]) & static_cast<int>(s.Covered[slot]);
    if (pickedFaceDown != 0) return "a face-down card is picked";
    if (s.FieldCount != fieldOnTable) return "FieldCount is not the cards left in the field";
    if (s.FieldCount + s.HandCount + s.DiscardCount != onTable) {
        return "the counts do not add up to the cards on the table";
    }
    return nullptr;
}

void Game::CheckInvariants() const {
    if (const char* broken = BrokenInvariant(state_)) {
        std::fprintf(stderr, "tessary: the game state no longer holds together: %s\n", broken);
        std::abort();
    }
}

}  // namespace tessary
