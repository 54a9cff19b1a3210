// How moves become the presses of a replay script, picked cards included.
#include <gtest/gtest.h>

#include "engine/solver/script_line.h"
#include "tests/support/deck.h"
#include "tests/support/position_builder.h"

namespace tessary::solver {
namespace {

// MoveActions turns one move into presses and updates `picked` in place. A picked card that is not
// part of the move gets a "press N 2" before the move's own presses. A card of the pair that is
// already picked is not pressed again, and the last card of a removal gets "dbl". The cases check
// both the actions and the picks left afterwards.
TEST(ScriptLine, MovesAsPressesWithThePicksBeforeThem) {
    struct Case {
        const char* name;
        std::vector<int16_t> pickedBefore;
        Move move;
        std::vector<std::string> actions;
        std::vector<int16_t> pickedAfter;
    };
    Position fresh;  // a fresh deal: slot 28 on top of the hand
    const std::vector<Case> cases = {
        {"pair", {}, {Move::Kind::Removal, 21, 22}, {"press 21 1", "press 22 1", "dbl 22"}, {}},
        {"king", {}, {Move::Kind::Removal, 25}, {"press 25 1", "dbl 25"}, {}},
        {"pair, one card picked",
         {22},
         {Move::Kind::Removal, 21, 22},
         {"press 21 1", "dbl 22"},
         {}},
        {"pair, both picked", {21, 22}, {Move::Kind::Removal, 21, 22}, {"dbl 22"}, {}},
        {"pair, another card in the way",
         {24},
         {Move::Kind::Removal, 21, 22},
         {"press 24 2", "press 21 1", "press 22 1", "dbl 22"},
         {}},
        {"king, two other cards picked",
         {21, 22},
         {Move::Kind::Removal, 25},
         {"press 21 2", "press 22 2", "press 25 1", "dbl 25"},
         {}},
        {"turn, a card picked", {23}, {Move::Kind::Turn}, {"press 23 2", "press 28 1"}, {}},
        {"next pass keeps a field pick", {23, 30}, {Move::Kind::NextPass}, {"base"}, {23}},
    };
    for (const Case& c : cases) {
        std::array<bool, kSlotCount> picked{};
        for (const int16_t slot : c.pickedBefore) picked[slot] = true;
        EXPECT_EQ(MoveActions(fresh, c.move, picked), c.actions) << c.name;
        std::array<bool, kSlotCount> expected{};
        for (const int16_t slot : c.pickedAfter) expected[slot] = true;
        EXPECT_EQ(picked, expected) << c.name;
    }
}

// ScriptLine plays several moves in a row, starting from a replay state and a solver position that
// describe the same table.
TEST(ScriptLine, TurnsPressTheTopOfTheHandAsItMovesOn) {
    // Every card in shuffle-number order.
    const std::array<CardCode, kSlotCount> deck = testing::DeckWith({});
    const CardFacts facts = CardFacts::Of(deck, false);
    // Slots 28 and 30 gone in an earlier pass: the turns go 29, 31, 32.
    Position p;
    p.OnTable &= ~(Bit(28) | Bit(30));
    // 22 is the 24 hand cards less the two gone at slots 28 and 30.
    p.HandCardsLeft = 22;
    // Slot 5 picked, uncovered by an earlier removal of 8 and 9.
    const auto state =
        testing::PositionBuilder::OfDeck(deck).WithoutFieldCards({8, 9}).Picked(5).Build();
    ASSERT_TRUE(state);
    const std::vector<Move> moves = {{Move::Kind::Turn}, {Move::Kind::Turn}, {Move::Kind::Turn}};
    // The pick on slot 5 is cleared first; each turn then presses the current hand top, skipping
    // the slots no longer on the table.
    EXPECT_EQ(ScriptLine(*state, p, facts, moves),
              (std::vector<std::string>{"press 5 2", "press 29 1", "press 31 1", "press 32 1"}));
}

}  // namespace
}  // namespace tessary::solver
