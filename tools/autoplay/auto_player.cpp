/*
 * AutoPlayer plays a Game by calling the same input handlers a player's presses would reach.
 * PlayARemoval gathers the cards that can be played now and picks one removal at random: a king
 * alone, or two cards whose ranks add up to kPairTotal. It then clears any earlier picks and
 * presses the chosen cards. MoveTheHandOn advances the hand instead, and PlayToEnd repeats Step
 * until the game is over or the step limit runs out.
 */
#include "tools/autoplay/auto_player.h"

namespace tessary {

namespace {

// Stand-ins for the two hand cards that can be played; their slots are only
// looked up for the removal actually made.
constexpr int16_t kCurrentCard = -2;
constexpr int16_t kTopDiscard = -3;

// Linear search of the hand slots, kFirstHandSlot through kLastSlot, for the deck code; gives
// kNoSlot when no hand slot holds it.
int16_t SlotOfCode(const GameState& s, const CardCode& code) {
    for (int16_t slot = kFirstHandSlot; slot <= kLastSlot; ++slot) {
        if (s.Deck[slot] == code) return slot;
    }
    return kNoSlot;
}

// Counts the picked flags first, so a game with nothing picked gets no calls at all; otherwise
// each picked slot gets a button-2 press.
void UnpickAll(Game& game) {
    int picked = 0;
    for (const Flag flag : game.State.Picked) picked += flag != kFalse;
    if (picked == 0) return;
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (game.State.Picked[slot]) game.picCard_MouseDown(slot, 2);
    }
}

}  // namespace

// Returns false, and touches nothing, when no king and no pair is available.
bool AutoPlayer::PlayARemoval() {
    const GameState& s = game_.State;
    const int top = TopOfDiscard(s);
    // Available cards by rank, so pairs are found without trying every two.
    std::array<std::array<int16_t, 8>, kKingRank + 1> byRank;
    std::array<uint8_t, kKingRank + 1> count{};
    // Each rank keeps at most 8 entries; count[rank] is both the fill level and the next free
    // index.
    auto add = [&](int16_t card, int rank) { byRank[rank][count[rank]++] = card; };
    // Only field cards that are still on the table and uncovered can take part.
    for (int16_t slot = 0; slot < kFieldSlots; ++slot) {
        if (game_.OnTable[slot] && !s.Covered[slot]) add(slot, Rank(s.Deck[slot]));
    }
    if (!s.CurrentCard.empty()) add(kCurrentCard, Rank(s.CurrentCard));
    if (top >= 0) add(kTopDiscard, Rank(s.Discard[top]));

    // Counts every king alone plus every low/high pairing, e.g. one king, two 4s and three 9s give
    // 1 + 2*3 = 7 choices.
    int choices = count[kKingRank];
    for (int rank = 1; rank <= 6; ++rank) choices += count[rank] * count[kPairTotal - rank];
    if (choices == 0) return false;

    int16_t first = kNoSlot;
    int16_t second = kNoSlot;
    // One index in 0..choices-1 selects a removal: first the kings, then the pairs of rank 1, then
    // of rank 2, and so on.
    int pick = static_cast<int>(rng_() % static_cast<uint32_t>(choices));
    if (pick < count[kKingRank]) {
        first = byRank[kKingRank][pick];
    } else {
        pick -= count[kKingRank];
        for (int rank = 1; rank <= 6; ++rank) {
            const int pairs = count[rank] * count[kPairTotal - rank];
            if (pick < pairs) {
                // Reads the pair's index as row and column: with two 4s and three 9s, pick 4 gives
                // byRank[4][1] and byRank[9][1].
                first = byRank[rank][pick / count[kPairTotal - rank]];
                second = byRank[kPairTotal - rank][pick % count[kPairTotal - rank]];
                break;
            }
            pick -= pairs;
        }
    }
    auto slotOf = [&](int16_t card) {
        if (card == kCurrentCard) return SlotOfCode(s, s.CurrentCard);
        if (card == kTopDiscard) return SlotOfCode(s, s.Discard[top]);
        return card;
    };
    first = slotOf(first);
    if (second != kNoSlot) second = slotOf(second);

    // Old picks are cleared first, so they cannot join the presses below.
    UnpickAll(game_);
    game_.picCard_MouseDown(first, 1);
    if (second == kNoSlot) {
        game_.picCard_DblClick(first);
    } else {
        game_.picCard_MouseDown(second, 1);
        game_.picCard_MouseDown(second, 1);
    }
    return true;
}

// Clears picks, then presses the hand slot holding the hand's top card. If that card is empty or
// in no hand slot, it clicks the hand spot, but only when the spot takes a press at its centre.
// Returns false when neither is possible.
bool AutoPlayer::MoveTheHandOn() {
    const GameState& s = game_.State;
    UnpickAll(game_);
    const CardCode& top = s.Hand[TopOfHand(s)];
    if (!top.empty()) {
        for (int16_t slot = kFirstHandSlot; slot <= kLastSlot; ++slot) {
            if (s.Deck[slot] == top) {
                game_.picCard_MouseDown(slot, 1);
                return true;
            }
        }
    }
    const PixelRect spot = model_.HandSpotPixels();
    if (model_.HandSpotTakesPressAt(spot.X + spot.Width / 2, spot.Y + spot.Height / 2)) {
        game_.picBase_Click();
        return true;
    }
    return false;
}

// Returns how many steps ran before the game was over, or -1 when Step fails or maxSteps steps
// pass without the end. If the last step ends the game, it returns maxSteps.
int AutoPlayer::PlayToEnd(int maxSteps) {
    for (int step = 0; step < maxSteps; ++step) {
        if (game_.State.GameOverFlag) return step;
        if (!Step()) return -1;
    }
    return game_.State.GameOverFlag ? maxSteps : -1;
}

}  // namespace tessary
