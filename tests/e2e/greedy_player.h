#pragma once

// A player with a fixed, simple habit, so that one deck always gives the
// same game: remove the first king there is, else the first pair (lowest
// slots first), else turn the hand or start its next pass. The presses are
// handed to a Presser, which makes them on the game directly (to find a deck
// worth playing) or as pointer presses on the window.

#include <QPoint>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>

#include "engine/card.h"
#include "engine/game.h"
#include "engine/queries.h"
#include "table/model/table_model.h"

namespace tessary::e2e {

struct Presser {
    // A press of the button (1 primary, 2 secondary) on the slot's sprite.
    std::function<void(int16_t slot, int button)> PressCard;
    // A press on the hand spot.
    std::function<void()> PressHandSpot;
};

// A deck shuffled from the seed, the same on every machine.
inline std::array<CardCode, kSlotCount> DeckFromSeed(uint32_t seed) {
    std::array<CardCode, kSlotCount> deck{};
    for (int n = 0; n < kSlotCount; ++n) deck[n] = CardFromNumber(n + 1);
    std::mt19937 rng(seed);
    for (int i = kSlotCount - 1; i > 0; --i) {
        const auto j = static_cast<int>(rng() % static_cast<uint32_t>(i + 1));
        std::swap(deck[i], deck[j]);
    }
    return deck;
}

// A point of the table where the slot's sprite is the topmost one; with
// `awayFrom`, one at least `distance` pixels from it in both directions, so
// that two presses in a row never make a double press.
inline std::optional<QPoint> PointOn(const TableModel& model, int16_t slot,
                                     std::optional<QPoint> awayFrom = std::nullopt,
                                     int distance = 12) {
    const PixelRect r = model.SpritePixels(slot);
    for (int y = r.Y + r.Height - 2; y > r.Y; y -= 3) {
        for (int x = r.X + r.Width / 2; x < r.X + r.Width - 1; x += 3) {
            if (model.SpriteAt(x, y) != slot) continue;
            if (awayFrom && std::abs(x - awayFrom->x()) < distance &&
                std::abs(y - awayFrom->y()) < distance) {
                continue;
            }
            return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// One step of the habit; false when nothing could be done.
inline bool GreedyStep(const Game& game, const TableModel& model, const Presser& presser) {
    const GameState& s = game.State;
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (s.Picked[slot]) presser.PressCard(slot, 2);
    }
    // Kings come first in the list, then pairs by their lower slot.
    const RemovalList removals = PossibleRemovals(game);
    if (removals.Count > 0) {
        const Removal& first = removals.Items[0];
        presser.PressCard(first.First, 1);
        if (first.Second != kNoSlot) presser.PressCard(first.Second, 1);
        presser.PressCard(first.Second != kNoSlot ? first.Second : first.First, 1);
        return true;
    }
    const int16_t handTop = TopHandSlot(s);
    if (handTop != kNoSlot) {
        presser.PressCard(handTop, 1);
        return true;
    }
    const PixelRect spot = model.HandSpotPixels();
    if (model.HandSpotTakesPressAt(spot.X + spot.Width / 2, spot.Y + spot.Height / 2)) {
        presser.PressHandSpot();
        return true;
    }
    return false;
}

// Plays until the field is empty or the game is over; the number of steps,
// or -1 when the habit got stuck or took too long.
inline int PlayGreedily(const Game& game, const TableModel& model, const Presser& presser,
                        int maxSteps = 400) {
    for (int step = 0; step < maxSteps; ++step) {
        if (game.State.GameOverFlag || game.State.FieldCount == 0) return step;
        if (!GreedyStep(game, model, presser)) return -1;
    }
    return -1;
}

}  // namespace tessary::e2e
