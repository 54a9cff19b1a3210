// A window resized while a card moves: the move goes on across the new
// layout and every card ends where the same resize made after the move
// would have put it. A falling card is never pulled back up to its row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "table/model/headless_window.h"
#include "table/model/table_input.h"
#include "tests/support/deck.h"

namespace tessary {
namespace {

// A headless window that takes a new size at one animation step of the
// move being watched, as a window does when the player drags its edge while
// the event loop has the floor.
class ResizingWindow : public HeadlessWindow {
  public:
    std::function<void()> Relayout;
    int ResizeAtStep = -1;  // -1: never
    double NewWidth = 0;
    double NewHeight = 0;
    int16_t Watched = kNoSlot;
    std::vector<double> WatchedTops;  // the watched card's top at each step
    const TableModel* Model = nullptr;

    void Yield(YieldKind kind) override {
        HeadlessWindow::Yield(kind);
        if (kind != YieldKind::AnimationStep) return;
        if (Watched != kNoSlot) WatchedTops.push_back(Model->Sprites()[Watched].Top);
        if (ResizeAtStep >= 0 && AnimationSteps == ResizeAtStep) {
            Width = NewWidth;
            Height = NewHeight;
            Relayout();
        }
    }
};

struct Table {
    ResizingWindow window;
    TableModel model{window, window};
    Game game{window};
    TableInput input{game, model, window};

    Table() {
        window.Options = {0, 2, 1};  // animated, no shake
        window.Model = &model;
        window.Relayout = [this] { input.Relayout(); };
    }
};

// What a player sees of the cards on the table, and where an undo would
// send the last move's cards.
struct Seen {
    std::vector<std::string> Cards;
    MovePlaces Undo;
};

Seen SeenOn(const Table& t) {
    Seen seen;
    for (int16_t s = 0; s < kSlotCount; ++s) {
        const Sprite& sprite = t.model.Sprites()[s];
        if (!sprite.Shown) continue;
        const PixelRect r = t.model.SpritePixels(s);
        seen.Cards.push_back(std::to_string(s) + "@" + std::to_string(r.X) + "," +
                             std::to_string(r.Y));
    }
    seen.Undo = t.model.UndoPlaces(t.game.State().LastMove);
    return seen;
}

struct MoveCase {
    const char* name;
    std::vector<std::string> setUp;  // steps before the move, without animation
    std::string move;                // the move itself, animated
    int16_t watched;                 // a card that falls in this move, or kNoSlot
};

// Runs one step of a case: "press S", "undo".
void Act(Table& t, const std::string& step) {
    if (step == "undo") {
        t.input.Command(TableCommand::Undo);
    } else {
        t.input.PressCard(std::stoi(step.substr(6)), PointerButton::Primary);
    }
}

Seen Play(const MoveCase& c, int resizeAtStep, bool resizeAfter, int* steps = nullptr,
          std::vector<double>* watchedTops = nullptr) {
    Table t;
    t.input.DealDeck(testing::DeckWith(
        {{21, "S13"}, {22, "H06"}, {23, "C07"}, {28, "D01"}, {29, "C12"}, {30, "H13"}}));
    t.input.Relayout();
    t.window.Options.Action = 0;
    for (const std::string& step : c.setUp) Act(t, step);
    t.window.Options.Action = 1;
    const int before = t.window.AnimationSteps;
    t.window.NewWidth = t.window.Width + 1400;
    t.window.NewHeight = t.window.Height + 1100;
    t.window.ResizeAtStep = resizeAtStep < 0 ? -1 : before + resizeAtStep;
    t.window.Watched = c.watched;
    Act(t, c.move);
    if (steps) *steps = t.window.AnimationSteps - before;
    if (watchedTops) *watchedTops = t.window.WatchedTops;
    if (resizeAfter) {
        t.window.Width = t.window.NewWidth;
        t.window.Height = t.window.NewHeight;
        t.input.Relayout();
    }
    return SeenOn(t);
}

const std::vector<MoveCase> kMoves = {
    {"turn onto the current spot", {}, "press 28", kNoSlot},
    {"turn pushing the current card to the pile", {"press 28"}, "press 29", kNoSlot},
    {"pair dropping", {"press 22", "press 23"}, "press 23", 23},
    {"king dropping", {"press 21"}, "press 21", 21},
    {"pair of hand cards dropping",
     {"press 28", "press 29", "press 28", "press 29"},
     "press 29",
     29},
    {"undo of a turn", {"press 28", "press 29"}, "undo", kNoSlot},
    {"undo of a field pair", {"press 22", "press 23", "press 23"}, "undo", kNoSlot},
    {"undo of a king", {"press 21", "press 21"}, "undo", kNoSlot},
};

TEST(ResizeDuringMoves, EveryCardEndsWhereTheLayoutPutsIt) {
    for (const MoveCase& c : kMoves) {
        int steps = 0;
        const Seen after = Play(c, -1, true, &steps);
        ASSERT_GT(steps, 2) << c.name << ": the move is animated";
        // A resize at the first step, in the middle and at the last one.
        for (const int at : {1, steps / 2, steps}) {
            const Seen during = Play(c, at, false);
            EXPECT_EQ(during.Cards, after.Cards) << c.name << ", resized at step " << at;
            EXPECT_EQ(during.Undo.Left1, after.Undo.Left1) << c.name << " at " << at;
            EXPECT_EQ(during.Undo.Top1, after.Undo.Top1) << c.name << " at " << at;
            EXPECT_EQ(during.Undo.Left2, after.Undo.Left2) << c.name << " at " << at;
            EXPECT_EQ(during.Undo.Top2, after.Undo.Top2) << c.name << " at " << at;
        }
    }
}

TEST(ResizeDuringMoves, AFallingCardIsNeverPulledBackUp) {
    for (const MoveCase& c : kMoves) {
        if (c.watched == kNoSlot) continue;
        int steps = 0;
        Play(c, -1, false, &steps);
        for (const int at : {1, steps / 2}) {
            std::vector<double> tops;
            Play(c, at, false, nullptr, &tops);
            ASSERT_FALSE(tops.empty()) << c.name;
            for (size_t i = 1; i < tops.size(); ++i) {
                EXPECT_GT(tops[i], tops[i - 1])
                    << c.name << ", resized at step " << at << ": step " << i;
            }
        }
    }
}

}  // namespace
}  // namespace tessary
