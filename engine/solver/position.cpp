/*
 * Builds the solver's compact positions and plays moves on them. CardFacts::Of works out per-slot
 * tables once from the deck. PositionOf uses those tables to turn a game state into a Position.
 * Play applies one move and returns the new position, the score change and any end of game. Key
 * packs a position into one number. OutOfReachThisPass and BuriedForGood read the discard pile
 * from its top down. All of them rely on hand cards being turned in slot order, so Next alone
 * splits turned cards from face-down ones.
 */
#include "engine/solver/position.h"

#include "engine/points.h"

namespace tessary::solver {

CardFacts CardFacts::Of(const std::array<CardCode, kSlotCount>& deck, bool retried) {
    CardFacts facts;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        facts.Ranks[slot] = static_cast<int8_t>(Rank(deck[slot]));
        facts.Suits[slot] = Suit(deck[slot]);
    }
    // Only field slots 0..20 get covering cards; CoveredBy stays 0 for every other slot.
    for (int16_t slot = 0; slot <= 20; ++slot) {
        for (const int16_t cover : CoveringSlots(slot)) facts.CoveredBy[slot] |= Bit(cover);
    }
    facts.Retried = retried;
    // Counts the cards met so far in each half of a pair of ranks: index pair * 2 for the lower
    // rank and pair * 2 + 1 for the higher, giving each card its place in slot order.
    std::array<int8_t, std::size_t{kPairsOfRanks} * 2> seen{};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int rank = facts.Ranks[slot];
        if (rank >= 1 && rank <= kKingRank) facts.SlotsOfRank[rank] |= Bit(slot);
        facts.PairOfRanks[slot] = -1;
        // Kings and out-of-range ranks keep pair -1 and no place. The lower rank of the two
        // decides the pair index; its cards take places 0..3 and the higher rank's 4..7, so the
        // third card of the higher rank gets 4 + 2 = 6.
        if (rank < 1 || rank >= kKingRank) continue;
        const bool low = rank < kPairTotal - rank;
        const int pair = (low ? rank : kPairTotal - rank) - 1;
        facts.PairOfRanks[slot] = static_cast<int8_t>(pair);
        int8_t& count = seen[pair * 2 + (low ? 0 : 1)];
        facts.PlaceInPair[slot] = static_cast<int8_t>((low ? 0 : 4) + count++);
    }
    return facts;
}

// OnTable fills the low bits, Next counted from the first hand slot starts at bit 52, the current
// flag sits at 57, the passes left at 58 and the offer at 60. FieldLeft, HandCardsLeft and
// PairCards stay out because they follow from OnTable.
uint64_t Position::Key() const {
    // Without a current card, the turned cards removed last say nothing:
    // the pile and the face-down hand are the same from the highest turned
    // card still on the table.
    uint64_t next = static_cast<uint64_t>(Next);
    if (!HasCurrent) {
        // Next becomes one past the highest turned card still on the table, or the first hand slot
        // when there is none; a pile of slots 24 and 26 gives 64 - countl_zero(bit 26) = 27.
        const uint64_t pile = OnTable & kHandMask & (Bit(Next) - 1);
        next = pile == 0 ? kFirstHandSlot : 64 - std::countl_zero(pile);
    }
    // The hand spot is read only when the hand is empty.
    const bool offered = FaceDownHand() == 0 && NextPassOffered && PassesLeft > 0;
    return OnTable | (next - kFirstHandSlot) << 52 | uint64_t{HasCurrent} << 57 |
           static_cast<uint64_t>(PassesLeft) << 58 | uint64_t{offered} << 60;
}

int32_t RemovalPointsOf(const Move& move, const CardFacts& facts) {
    const char suit2 = move.Second == kNoSlot ? '\0' : facts.Suits[move.Second];
    return RemovalPoints(facts.Retried, facts.Suits[move.First], suit2);
}

Step Play(const Position& position, const Move& move, const CardFacts& facts) {
    Step step{position};
    Position& after = step.After;
    switch (move.What) {
        case Move::Kind::Removal: {
            // A king removal has Second kNoSlot and is skipped here.
            for (const int16_t slot : {move.First, move.Second}) {
                if (slot == kNoSlot) continue;
                after.OnTable &= ~Bit(slot);
                --(IsFieldSlot(slot) ? after.FieldLeft : after.HandCardsLeft);
                if (facts.PairOfRanks[slot] >= 0) {
                    after.PairCards[facts.PairOfRanks[slot]] &=
                        static_cast<uint8_t>(~(1u << facts.PlaceInPair[slot]));
                }
            }
            const int16_t current = position.CurrentSlot();
            // Next is left alone, so the pile below the removed current card is unchanged.
            if (current != kNoSlot && (move.First == current || move.Second == current)) {
                after.HasCurrent = false;
            }
            step.Points = RemovalPointsOf(move, facts);
            // Clearing the field ends the game at once, with a bonus from the passes and hand
            // cards left after this removal.
            if (after.FieldLeft == 0) {
                step.Points += ClearingBonus(after.PassesLeft, after.HandCardsLeft);
                step.End = Outcome::Cleared;
                return step;
            }
            break;
        }
        case Move::Kind::Turn: {
            const uint64_t down = position.FaceDownHand();
            const int16_t top = position.HandTopSlot();
            // Turning the last face-down card ends the pass: a pass is used up and the hand spot
            // offer for the next pass is decided from the count before the removal.
            if ((down & (down - 1)) == 0) {
                --after.PassesLeft;
                after.NextPassOffered =
                    MarkerAfterLastTurn(after.PassesLeft, position.HandCardsLeft) ==
                    HandSpotOffer::NextPass;
            }
            // The turned card becomes current, and the old current card falls onto the pile below
            // it.
            after.Next = static_cast<int8_t>(top + 1);
            after.HasCurrent = true;
            step.Points = -kTurnCost;
            break;
        }
        case Move::Kind::NextPass:
            after.Next = kFirstHandSlot;
            after.HasCurrent = false;
            // Not a press on a card: no end-of-game check follows.
            return step;
    }
    // The game-over check runs only when GameOverTestDue asks for it, then looks for any removal
    // left on the resulting table.
    if (GameOverTestDue(after.HandCardsLeft, after.HasCurrent, after.PassesLeft) &&
        !AnyRemovalPossible(PositionTable(after, facts))) {
        step.End = Outcome::Over;
    }
    return step;
}

bool InLastPass(const Position& position) {
    // With cards still face down the pass is the last when one pass is left; once the hand is
    // turned, it is the last when no next pass can be taken.
    return position.FaceDownHand() != 0 ? position.PassesLeft == 1 : !position.NextPassPossible();
}

uint64_t BuriedForGood(const Position& position, const CardFacts& facts) {
    return InLastPass(position) ? OutOfReachThisPass(position, facts) : 0;
}

uint64_t OutOfReachThisPass(const Position& position, const CardFacts& facts) {
    const uint64_t stock = position.FaceDownHand();
    const int16_t current = position.CurrentSlot();
    const uint64_t currentBit = current == kNoSlot ? 0 : Bit(current);
    uint64_t pile = position.Pile();
    // Partners can come from the field, the current card and the cards still
    // to be turned, never from the pile itself: only its top can be played.
    const uint64_t outside = position.OnTable & (kFieldMask | stock | currentBit);
    // The pile is walked from its highest slot down. The first card that is not a king and has no
    // partner of rank kPairTotal - rank outside the pile blocks itself and every card under it.
    while (pile != 0) {
        const int top = 63 - std::countl_zero(pile);
        const int rank = facts.Ranks[top];
        if (rank != kKingRank && (outside & facts.SlotsOfRank[kPairTotal - rank]) == 0) {
            return pile;  // this card and all under it
        }
        pile &= ~Bit(top);
    }
    return 0;
}

Position PositionOf(const GameState& state, const CardFacts& facts) {
    Position position;
    // Every counted field is reset, because Position's defaults describe a full table.
    position.PairCards.fill(0);
    position.OnTable = 0;
    position.FieldLeft = 0;
    position.HandCardsLeft = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!state.OnTable[slot]) continue;
        position.OnTable |= Bit(slot);
        ++(IsFieldSlot(slot) ? position.FieldLeft : position.HandCardsLeft);
        if (facts.PairOfRanks[slot] >= 0) {
            position.PairCards[facts.PairOfRanks[slot]] |=
                static_cast<uint8_t>(1u << facts.PlaceInPair[slot]);
        }
    }
    // Turned hand cards lie below the face-down ones: the hand is turned in
    // slot order, and a new pass turns them all face down again.
    position.Next = kFirstHandSlot;
    // Next ends one past the highest face-up hand card still on the table.
    for (int slot = kFirstHandSlot; slot <= kLastSlot; ++slot) {
        if (state.OnTable[slot] && !state.Covered[slot])
            position.Next = static_cast<int8_t>(slot + 1);
    }
    position.HasCurrent = !state.CurrentCard.empty();
    if (position.HasCurrent) {
        // The current card's slot takes precedence over the scan above.
        position.Next = static_cast<int8_t>(CurrentCardSlot(state) + 1);
    }
    position.PassesLeft = static_cast<int8_t>(state.PassesLeft);
    position.NextPassOffered = state.HandSpot == HandSpotOffer::NextPass;
    return position;
}

}  // namespace tessary::solver
