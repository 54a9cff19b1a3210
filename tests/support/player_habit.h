#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "engine/game_state.h"
#include "engine/queries.h"
#include "table/model/table_model.h"

namespace tessary {

// How a test player chooses among the removals there are.
enum class Habit {
    AtRandom,    // any of them, drawn from the player's generator
    FirstFound,  // the first: kings before pairs, then by their slots
};

// One press a test player makes.
struct PlayerPress {
    enum class Kind { Card, DoubleCard, HandSpot };
    Kind What = Kind::Card;
    int16_t Slot = kNoSlot;
    PointerButton Button = PointerButton::Primary;
};

// The presses of one step, held without the heap: players in benchmarks
// make millions of them. At most two cards are ever picked, so a step is
// at most two unpicks and three presses.
struct PlayerStep {
    std::array<PlayerPress, 8> Presses{};
    int Count = 0;
    void push_back(const PlayerPress& press) { Presses[Count++] = press; }
    const PlayerPress* begin() const { return Presses.data(); }
    const PlayerPress* end() const { return Presses.data() + Count; }
    bool empty() const { return Count == 0; }
};

// The presses of a player's next step: every picked card unpicked, then a
// removal if there is one (picked, then confirmed), else the top card of the
// hand turned, else the hand spot pressed for the next pass. Empty when
// nothing can be done. The players of the tests and benchmarks all choose
// so; they differ only in how they press.
inline PlayerStep NextStep(const GameState& state, const TableModel& model, Habit habit,
                           std::mt19937& rng) {
    PlayerStep presses;
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (state.Picked[slot])
            presses.push_back({PlayerPress::Kind::Card, slot, PointerButton::Secondary});
    }
    const RemovalList removals = PossibleRemovals(GameTable(state));
    if (removals.Count > 0) {
        const Removal removal = habit == Habit::AtRandom
                                    ? removals.Items[rng() % static_cast<uint32_t>(removals.Count)]
                                    : removals.Items[0];
        presses.push_back({PlayerPress::Kind::Card, removal.First, PointerButton::Primary});
        if (removal.Second == kNoSlot) {
            // A king: at random a double press, else a second press.
            if (habit == Habit::AtRandom) {
                presses.push_back(
                    {PlayerPress::Kind::DoubleCard, removal.First, PointerButton::Primary});
            } else {
                presses.push_back({PlayerPress::Kind::Card, removal.First, PointerButton::Primary});
            }
        } else {
            presses.push_back({PlayerPress::Kind::Card, removal.Second, PointerButton::Primary});
            presses.push_back({PlayerPress::Kind::Card, removal.Second, PointerButton::Primary});
        }
        return presses;
    }
    const int16_t top = TopHandSlot(state);
    if (top != kNoSlot) {
        presses.push_back({PlayerPress::Kind::Card, top, PointerButton::Primary});
        return presses;
    }
    const PixelRect spot = model.HandSpotPixels();
    if (model.HandSpotTakesPressAt(spot.X + spot.Width / 2, spot.Y + spot.Height / 2)) {
        presses.push_back({PlayerPress::Kind::HandSpot, kNoSlot, PointerButton::Primary});
        return presses;
    }
    return {};
}

}  // namespace tessary
