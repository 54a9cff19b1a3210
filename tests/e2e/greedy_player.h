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
#include <vector>

#include "engine/card.h"
#include "engine/game.h"
#include "engine/queries.h"
#include "table/model/table_model.h"
#include "tests/support/player_habit.h"

namespace tessary::e2e {

struct Presser {
    // A press of the button (primary or secondary) on the slot's sprite.
    std::function<void(int16_t slot, PointerButton button)> PressCard;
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

// One step of the habit; false when nothing could be done. The habit is
// the test players' own (tests/support/player_habit.h), taking the first
// removal there is.
inline bool GreedyStep(const Game& game, const TableModel& model, const Presser& presser) {
    std::mt19937 unused;
    const PlayerStep presses = NextStep(game.State(), model, Habit::FirstFound, unused);
    for (const PlayerPress& press : presses) {
        if (press.What == PlayerPress::Kind::HandSpot) {
            presser.PressHandSpot();
        } else {
            presser.PressCard(press.Slot, press.Button);
        }
    }
    return !presses.empty();
}

// Plays until the field is empty or the game is over; the number of steps,
// or -1 when the habit got stuck or took too long.
inline int PlayGreedily(const Game& game, const TableModel& model, const Presser& presser,
                        int maxSteps = 400) {
    for (int step = 0; step < maxSteps; ++step) {
        if (game.State().GameOverFlag || game.State().FieldCount == 0) return step;
        if (!GreedyStep(game, model, presser)) return -1;
    }
    return -1;
}

}  // namespace tessary::e2e
