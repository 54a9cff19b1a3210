// Depth-first searches over positions, each with a memory of the positions
// it has settled. A position is the cards still on the table, how far the
// hand has been turned in this pass, whether the current card is still
// there, the passes left and whether the hand spot offers the next pass
// (position.h); the score is not part of it, because what a line adds from a
// position on does not depend on how the position was reached.
//
// What keeps the searches small:
// - removals that lose nothing are made at once, alone: a king that can be
//   played, a pair holding the last cards of both its ranks, a card whose
//   only possible partner is the other (where the card must go), and where
//   only clearing counts, two hand cards whose ranks no field card needs.
//   Made later, they would open no card that they do not open now and score
//   the same (unless the removal clears the field, whose moment decides the
//   bonus);
// - partners (partners.h): a field card whose partners left all lie under
//   it, or are all needed by other field cards, can never go, so the field
//   cannot be cleared from there; in the last pass the discard pile empties
//   only from its top;
// - for the best score, branch and bound: an upper bound of what can still
//   be scored (UpperBound) cuts lines that cannot beat the best found so
//   far; the lines that showed a clear and a perfect game are the first to
//   beat.
#include "engine/solver/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <optional>

#include "engine/points.h"
#include "engine/solver/memo.h"
#include "engine/solver/partners.h"
#include "engine/solver/script_line.h"

namespace tessary::solver {

namespace {

// The value of a line that ends without clearing the field lies this far
// below any line that clears it, so that the best line clears when one can.
constexpr int32_t kNotCleared = -100000;
constexpr int32_t kWorst = std::numeric_limits<int32_t>::min() / 2;

// What a search is after; it decides the order of the moves and which of
// them may be taken alone. BestClear looks for the best line among those that
// clear the field, Best among all.
enum class Goal { Clear, Perfect, BestClear, Best };

// The moves worth trying from a position, the most promising first.
struct MoveList {
    std::array<Move, 4 + 6 * 16 + 2> Items;
    int Count = 0;
    const Move* begin() const { return Items.data(); }
    const Move* end() const { return Items.data() + Count; }
};

int FieldCardsOf(const Move& move) {
    return IsFieldSlot(move.First) + (move.Second != kNoSlot && IsFieldSlot(move.Second));
}

class Search {
  public:
    Search(const CardFacts& facts, const Limits& limits)
        : facts_(facts),
          partners_(facts),
          budget_(limits.MemoBytes),
          canClear_(budget_),
          perfect_(budget_),
          best_(budget_),
          bestBudget_(limits.BestPositions) {
        kingPoints_ = RemovalPoints(facts.Retried, 'S', '\0');
    }

    uint64_t Positions() const { return positions_; }
    bool MemoFull() const { return memoFull_; }

    MoveList MovesOf(const Position& p, Goal goal) const {
        MoveList list;
        std::array<int32_t, std::tuple_size_v<decltype(MoveList::Items)>> rating;
        const RemovalList removals = PossibleRemovals(PositionTable(p, facts_));
        for (const Removal& r : removals) {
            const Move move{Move::Kind::Removal, r.First, r.Second};
            const bool losesNothing = LosesNothing(p, move, goal);
            if (losesNothing && !MayKeepPass(p, move, goal)) {
                list.Items[0] = move;
                list.Count = 1;
                return list;
            }
            // The most promising first: to clear, the removals that take
            // most field cards; otherwise the highest points, then those.
            // A removal that loses nothing but the chance to keep a pass
            // with the card comes before all.
            int32_t score = FieldCardsOf(move);
            if (goal != Goal::Clear) score += 4 * RemovalPointsOf(move, facts_);
            if (losesNothing) score += 10000;
            int i = list.Count++;
            for (; i > 0 && rating[i - 1] < score; --i) {
                list.Items[i] = list.Items[i - 1];
                rating[i] = rating[i - 1];
            }
            list.Items[i] = move;
            rating[i] = score;
        }
        if (p.HandTopSlot() != kNoSlot) list.Items[list.Count++] = {Move::Kind::Turn};
        if (p.NextPassPossible()) list.Items[list.Count++] = {Move::Kind::NextPass};
        return list;
    }

    // Can the field still be cleared from `p`?
    bool CanClear(const Position& p) {
        const uint64_t buried = BuriedForGood(p, facts_);
        if (!partners_.Of(p, buried).FieldCanGo) return false;
        const uint64_t key = p.Key();
        if (const auto known = canClear_.Find(key)) return *known;
        if (clearOpened_ >= clearBudget_) {
            clearStopped_ = true;
            return false;
        }
        ++clearOpened_;
        // Nor when the field's order keeps some field card from ever going.
        // Not asked within a budget: a search on a budget opens the same
        // positions as it always has, so that the same seed keeps dealing
        // the same clearable deck.
        if (!budgeted_ && partners_.ClearValueInOrder(partners_.InPassParts(p, buried, 0, 0)) <=
                              PartnerTables::kImpossible) {
            Remember(canClear_, key, false);
            return false;
        }
        ++positions_;
        bool clears = false;
        for (const Move& move : MovesOf(p, Goal::Clear)) {
            const Step step = Play(p, move, facts_);
            if (step.End == Outcome::Cleared ||
                (step.End == Outcome::Playing && CanClear(step.After))) {
                clears = true;
                break;
            }
            if (clearStopped_) return false;
        }
        Remember(canClear_, key, clears);
        return clears;
    }

    // Positions CanClear may open; once they are used up, it answers no
    // without remembering, and ClearStopped() tells that a no is unsettled
    // (a yes always stands: it was found along a line that clears).
    void SetClearBudget(uint64_t positions) {
        clearBudget_ = positions;
        budgeted_ = true;
    }
    bool ClearStopped() const { return clearStopped_; }

    // Can every card still be removed, the last field card last or earlier?
    bool CanPlayPerfect(const Position& p) {
        if (BuriedForGood(p, facts_) != 0 || !partners_.Of(p).AllCanGo) return false;
        // In the last pass the discard pile only empties from its top, each
        // card with a partner from outside it.
        if (InLastPass(p) && !partners_.AllCanGoApart(p, p.Pile())) return false;
        const uint64_t key = p.Key();
        if (const auto known = perfect_.Find(key)) return *known;
        ++positions_;
        bool perfect = false;
        for (const Move& move : MovesOf(p, Goal::Perfect)) {
            const Step step = Play(p, move, facts_);
            if (step.End == Outcome::Cleared
                    ? step.After.HandCardsLeft == 0
                    : step.End == Outcome::Playing && CanPlayPerfect(step.After)) {
                perfect = true;
                break;
            }
        }
        Remember(perfect_, key, perfect);
        return perfect;
    }

    // A line from `p` that clears the field (goal Clear) or plays a perfect
    // game (goal Perfect), after CanClear or CanPlayPerfect said there is one.
    std::vector<Move> Witness(Position p, Goal goal) {
        std::vector<Move> line;
        for (;;) {
            bool found = false;
            for (const Move& move : MovesOf(p, goal)) {
                const Step step = Play(p, move, facts_);
                const bool ends = step.End == Outcome::Cleared &&
                                  (goal == Goal::Clear || step.After.HandCardsLeft == 0);
                const bool leads =
                    step.End == Outcome::Playing &&
                    (goal == Goal::Clear ? CanClear(step.After) : CanPlayPerfect(step.After));
                if (!ends && !leads) continue;
                line.push_back(move);
                if (ends) return line;
                p = step.After;
                found = true;
                break;
            }
            if (!found) return line;  // cannot happen after a yes
        }
    }

    // What a line from `p` adds to the score (kNotCleared lower when it
    // ends without clearing the field).
    int32_t ValueOf(Position p, const std::vector<Move>& line) const {
        int32_t value = 0;
        Outcome end = Outcome::Playing;
        for (const Move& move : line) {
            const Step step = Play(p, move, facts_);
            value += step.Points;
            end = step.End;
            p = step.After;
        }
        return end == Outcome::Cleared ? value : value + kNotCleared;
    }

    // The best line from `start` (needing a clear when `mustClear`): its
    // value and moves, and whether no line does better. `known` are lines
    // found already; the best of them is the one to beat.
    struct BestLine {
        int32_t Value = 0;
        std::vector<Move> Moves;
        bool Proven = true;
    };
    BestLine Best(const Position& start, bool mustClear,
                  const std::vector<std::vector<Move>>& known) {
        found_ = kWorst;
        bestGoal_ = mustClear ? Goal::BestClear : Goal::Best;
        for (const std::vector<Move>& line : known) {
            const int32_t value = ValueOf(start, line);
            if (value > found_) {
                found_ = value;
                foundPath_ = line;
            }
        }
        const int32_t floor = mustClear ? kNotCleared / 2 : kWorst;
        const int32_t value = BestFrom(start, std::max(floor, found_ - 1));
        if (!stopped_) return {value, FollowBest(start), true};
        // Out of positions: the best line met on the way.
        stopped_ = false;
        BestLine line{found_, foundPath_, false};
        if (foundTail_) {
            for (const Move& move : FollowBest(*foundTail_)) line.Moves.push_back(move);
        }
        return line;
    }

  private:
    struct BestRecord {
        int32_t Value = 0;
        bool Exact = false;
        uint8_t BestMove = 0;  // in the order of MovesOf, when exact
    };

    // The most a line from `p` can add to the score (kNotCleared lower when it
    // cannot clear the field), exactly when that is above `alpha`; otherwise
    // a value at or below `alpha` that no line beats.
    int32_t BestFrom(const Position& p, int32_t alpha) {
        const uint64_t key = p.Key();
        if (const auto known = best_.Find(key)) {
            if (known->Exact) {
                Offer(gained_ + known->Value, &p);
                return known->Value;
            }
            if (known->Value <= alpha) return known->Value;
        }
        const int32_t bound = UpperBound(p, alpha);
        if (bound <= alpha) return bound;
        if (bestOpened_ >= bestBudget_) {
            stopped_ = true;
            return alpha;
        }
        ++bestOpened_;
        ++positions_;
        const MoveList moves = MovesOf(p, bestGoal_);
        if (moves.Count == 0) {
            Offer(gained_ + kNotCleared, nullptr);
            Remember(best_, key, BestRecord{kNotCleared, true, 0});
            return kNotCleared;
        }
        int32_t best = kWorst;
        uint8_t bestMove = 0;
        for (int i = 0; i < moves.Count; ++i) {
            const Step step = Play(p, moves.Items[i], facts_);
            int32_t value = step.Points;
            path_.push_back(moves.Items[i]);
            gained_ += step.Points;
            if (step.End == Outcome::Over) {
                value += kNotCleared;
                Offer(gained_ + kNotCleared, nullptr);
            } else if (step.End == Outcome::Cleared) {
                Offer(gained_, nullptr);
            } else {
                value += BestFrom(step.After, std::max(alpha, best) - step.Points);
            }
            gained_ -= step.Points;
            path_.pop_back();
            if (stopped_) return alpha;
            if (value > best) {
                best = value;
                bestMove = static_cast<uint8_t>(i);
            }
            if (best >= bound) break;
        }
        Remember(best_, key, BestRecord{best, best > alpha, bestMove});
        return best;
    }

    // A line worth `total` ends here (tail null) or goes on from `*tail`
    // along the best moves remembered.
    void Offer(int32_t total, const Position* tail) {
        if (total <= found_) return;
        found_ = total;
        foundPath_ = path_;
        foundTail_.reset();
        if (tail) foundTail_ = *tail;
    }

    // The best line from `p`, along the best moves remembered; a position
    // whose best is not remembered (the memory was full) is searched again.
    std::vector<Move> FollowBest(Position p) {
        std::vector<Move> line;
        for (;;) {
            auto known = best_.Find(p.Key());
            if (!known || !known->Exact) {
                const uint64_t budget = bestBudget_;
                bestBudget_ = std::numeric_limits<uint64_t>::max();
                BestFrom(p, kWorst);
                bestBudget_ = budget;
                known = best_.Find(p.Key());
                if (!known || !known->Exact) return line;  // the memory is full
            }
            const MoveList moves = MovesOf(p, bestGoal_);
            if (moves.Count == 0) return line;
            const Move move = moves.Items[known->BestMove];
            line.push_back(move);
            const Step step = Play(p, move, facts_);
            if (step.End != Outcome::Playing) return line;
            p = step.After;
        }
    }

    template <typename Record>
    void Remember(Memo<Record>& memo, uint64_t key, const Record& record) {
        if (!memo.Store(key, record)) memoFull_ = true;
    }

    // Where the clearing bonus counts, a hand card kept can be worth more
    // than its points: gathered into a later pass, the last of the hand, it
    // keeps the pass from ending when the card before it is turned, and so
    // keeps 300 points of the bonus. A removal of a hand card then loses
    // that chance unless no pass is to come.
    bool MayKeepPass(const Position& p, const Move& move, Goal goal) const {
        const int fieldCards = FieldCardsOf(move);
        const bool takesHandCard = fieldCards < (move.Second == kNoSlot ? 1 : 2);
        if (goal != Goal::BestClear || !takesHandCard || InLastPass(p)) return false;
        // The hand card is the only partner of the field card it goes with:
        // a line that clears the field removes it too.
        if (fieldCards == 1) {
            const bool firstInField = IsFieldSlot(move.First);
            const int16_t field = firstInField ? move.First : move.Second;
            const int16_t hand = firstInField ? move.Second : move.First;
            if (partners_.OnlyPartner(p, field) == hand) return false;
        }
        // A hand card that can never go lies after it: it is never the last.
        const int16_t last = std::max(move.First, move.Second);
        const uint64_t after = p.OnTable & kHandMask & ~(Bit(last + 1) - 1);
        return (partners_.Partnerless(p, 0) & after) == 0;
    }

    // A removal that loses nothing when made at once, before anything else
    // (but see MayKeepPass).
    bool LosesNothing(const Position& p, const Move& move, Goal goal) const {
        // The moment the field is cleared decides the bonus and what is left.
        if (FieldCardsOf(move) == p.FieldLeft) return false;
        if (move.Second == kNoSlot) return true;  // a king
        const uint64_t ranks = facts_.SlotsOfRank[facts_.Ranks[move.First]] |
                               facts_.SlotsOfRank[facts_.Ranks[move.Second]];
        const uint64_t left = p.OnTable & ranks & ~Bit(move.First) & ~Bit(move.Second);
        // The last two cards of their ranks.
        if (left == 0) return true;
        // Two hand cards no field card needs: to clear, they only lie in the way.
        if (goal == Goal::Clear && (left & kFieldMask) == 0 && FieldCardsOf(move) == 0) {
            return true;
        }
        // A card whose only possible partner is the other: a line that clears
        // the field (when the card lies there) or plays perfect must pair them.
        for (const auto& [card, other] :
             {std::pair{move.First, move.Second}, std::pair{move.Second, move.First}}) {
            const bool mustGo = goal == Goal::Perfect || (goal != Goal::Best && IsFieldSlot(card));
            if (mustGo && partners_.OnlyPartner(p, card) == other) return true;
        }
        return false;
    }

    // The most a line from `p` can still add. Removals: the best pairing of
    // the partners left, every king. The bonus: with the passes left if the
    // field is cleared before the last card of the hand is turned, which then
    // stays; one pass less after it, all of the hand turned.
    // The finer bounds cost more: they are worked out only while the
    // coarser ones stay above `alpha`, the value to beat.
    int32_t UpperBound(const Position& p, int32_t alpha) {
        const uint64_t buried = BuriedForGood(p, facts_);
        const PartnerTables::Outlook outlook = partners_.Of(p, buried);
        const uint64_t kings = p.OnTable & ~buried & facts_.SlotsOfRank[kKingRank];
        const uint64_t stock = p.FaceDownHand();
        // Where the field cannot be cleared from the start, it cannot be
        // cleared from any position after it either.
        if (!outlook.FieldCanGo || bestGoal_ == Goal::Best) {
            const int32_t coarse =
                kingPoints_ * std::popcount(kings) + outlook.Points + kNotCleared;
            if (coarse <= alpha) return coarse;
            return PlayedOnBound(p, buried, kings, alpha, kFewestLeftToTry);
        }
        const int leftOver = std::popcount(buried);  // buried cards stay to the end
        const int32_t kingPoints = kingPoints_ * std::popcount(kings);
        const int32_t playedOn = kingPoints + outlook.Points + kNotCleared;
        const int32_t whole =
            kingPoints + outlook.ClearValue + ClearingBonus(p.PassesLeft, leftOver);
        if (whole <= alpha) return whole;
        const auto clearBy = [](int32_t pairs, int32_t rest) {
            return pairs <= PartnerTables::kImpossible ? kWorst : pairs + rest;
        };
        // The same with the field's order kept, which costs more.
        const int32_t wholeInOrder =
            clearBy(partners_.ClearValueInOrder(partners_.InPassParts(p, buried, 0, 0)),
                    kingPoints + ClearingBonus(p.PassesLeft, leftOver));
        if (wholeInOrder <= alpha) return std::max(wholeInOrder, playedOn);
        // Finer bounds, one for each moment the field can be cleared at; as
        // soon as one of them beats `alpha`, none can cut. Each is worked out
        // without the field's order first, and with it only when that does
        // not cut.
        const auto finer = [&](const PartnerTables::Parts& parts, int32_t rest) {
            const int32_t loose = clearBy(partners_.ValueOf(parts).ClearValue, rest);
            return loose <= alpha ? loose : clearBy(partners_.ClearValueInOrder(parts), rest);
        };
        const uint64_t pile = p.Pile();
        // The cards of the pile out of reach in this pass: a clear in this
        // pass leaves them, a clear in a pass to come turns them again first.
        const uint64_t outOfReach = OutOfReachThisPass(p, facts_) & ~buried;
        const uint64_t leftInPass = buried | outOfReach;
        const int32_t kingsInPass = kingPoints_ * std::popcount(kings & ~outOfReach);
        // In this pass, before the hand is gathered again: two cards of the
        // discard pile are never in play together. With cards still to turn,
        // the last of them turned, which costs a pass.
        const int passesAfter = stock != 0 ? p.PassesLeft - 1 : p.PassesLeft;
        const int32_t thisPass =
            finer(partners_.InPassParts(p, leftInPass, 0, pile),
                  kingsInPass + ClearingBonus(passesAfter, std::popcount(leftInPass)) -
                      kTurnCost * std::popcount(stock));
        if (thisPass > alpha) return wholeInOrder;
        int32_t bound = thisPass;
        // In a pass to come: two cards of today's discard pile pair only after
        // both are turned again; the top card of the field, unless a king,
        // needs a hand card turned in that pass (maybe one out of reach now,
        // whose turn is counted already).
        const bool passToCome = stock != 0 ? p.PassesLeft > 1 : p.NextPassPossible();
        if (passToCome) {
            const bool topNeedsTurn =
                facts_.Ranks[0] != kKingRank &&
                (outOfReach & facts_.SlotsOfRank[kPairTotal - facts_.Ranks[0]]) == 0;
            const int32_t laterPass =
                finer(partners_.LaterParts(p, buried, pile, outOfReach),
                      kingPoints - kTurnCost * std::popcount(kings & outOfReach) +
                          ClearingBonus(passesAfter, leftOver) - kTurnCost * std::popcount(stock) -
                          (topNeedsTurn ? kTurnCost : 0));
            if (laterPass > alpha) return wholeInOrder;
            bound = std::max(bound, laterPass);
        }
        if (stock != 0) {
            // The last card of the hand left unturned; the others cost a turn
            // each; two cards of the discard pile are never in play together.
            const uint64_t last = Bit(63 - std::countl_zero(stock));
            const uint64_t kingsNow = kings & ~last & ~outOfReach;
            const int32_t now =
                finer(partners_.InPassParts(p, leftInPass | last, stock & ~last, pile),
                      kingPoints_ * std::popcount(kingsNow) -
                          kTurnCost * std::popcount(kingsNow & stock) +
                          ClearingBonus(p.PassesLeft, std::popcount(leftInPass) + 1));
            bound = std::max(bound, now);
        }
        // No clear at all: a game played on ends below any cleared one.
        return std::max(bound, playedOn);
    }

    // The most a game played on from `p` can add when the cards of `unusable`
    // never go, exactly when that is above `alpha`; otherwise a value at or
    // below `alpha` that no line beats. Field cards that can never go keep
    // those above them face down. Where the field cards of a pair of ranks
    // cannot all find partners, one of them at least stays with those above
    // it: the most over which one, for up to `tries` such pairs of ranks in
    // turn, worked out only while it may cut.
    int32_t PlayedOnBound(const Position& p, uint64_t unusable, uint64_t kings, int32_t alpha,
                          int tries) {
        const uint64_t stuck = StuckForGood(p, unusable);
        const uint64_t unusableNow = unusable | stuck;
        const PartnerTables::Outlook left = partners_.Of(p, unusableNow);
        const uint64_t kingsLeft = kings & ~unusableNow;
        const uint64_t stock = p.FaceDownHand();
        // No clear: the game ends when no move is left, all of this pass
        // turned, and with two hand cards or more left over, every pass
        // to come too (the last one alone may end it as the current card).
        const int toCome = stock != 0 ? p.PassesLeft - 1 : p.NextPassPossible() ? p.PassesLeft : 0;
        const int passes = std::clamp(toCome, 0, PartnerTables::kMostPassesToCome);
        // In the last pass, two cards of the discard pile never pair. Before
        // it, a card of the pile out of reach in this pass is turned again
        // before it goes.
        const bool lastPass = InLastPass(p);
        const uint64_t later = lastPass ? 0 : OutOfReachThisPass(p, facts_) & ~unusableNow;
        const int32_t pairs =
            passes == 0 && lastPass
                ? partners_.ValueOf(partners_.InPassParts(p, unusableNow, 0, p.Pile())).Points
                : partners_.PlayOnValue(p, unusableNow, later, passes);
        const int32_t bound = kingPoints_ * std::popcount(kingsLeft) -
                              kTurnCost * std::popcount(kingsLeft & later) + pairs +
                              kTurnCost * passes - kTurnCost * std::popcount(stock) + kNotCleared;
        if (bound <= alpha || tries == 0 || left.FieldCanGo) return bound;
        int32_t most = kWorst;
        for (uint64_t cards = partners_.FieldCardsOfShortPair(p, unusableNow); cards != 0;
             cards &= cards - 1) {
            const int card = std::countr_zero(cards);
            const uint64_t stays = Bit(card) | (above_[card] & p.OnTable);
            const int32_t value = PlayedOnBound(p, unusableNow | stays, kings, alpha, tries - 1);
            if (value > alpha) return bound;
            most = std::max(most, value);
        }
        return most;
    }

    // The field cards that can never be removed: those no card left can pair
    // with, and every card above one of them.
    uint64_t StuckForGood(const Position& p, uint64_t unusable) const {
        uint64_t stuck = 0;
        for (;;) {
            uint64_t more = partners_.Partnerless(p, unusable | stuck) & kFieldMask & ~stuck;
            if (more == 0) return stuck;
            for (uint64_t left = more; left != 0; left &= left - 1) {
                more |= above_[std::countr_zero(left)] & p.OnTable;
            }
            stuck |= more;
        }
    }

    const CardFacts& facts_;
    PartnerTables partners_;
    const std::array<uint64_t, kFieldSlots> above_ = FieldCardsAbove();
    // How many pairs of ranks short of partners the bound of a game played
    // on looks into.
    static constexpr int kFewestLeftToTry = 3;
    int32_t kingPoints_ = 0;
    MemoBudget budget_;
    Memo<bool> canClear_;
    Memo<bool> perfect_;
    Memo<BestRecord> best_;
    uint64_t positions_ = 0;
    bool memoFull_ = false;
    uint64_t clearOpened_ = 0;
    uint64_t clearBudget_ = std::numeric_limits<uint64_t>::max();
    bool clearStopped_ = false;
    bool budgeted_ = false;
    // The search for the best score: positions opened and allowed, and the
    // line it is on with the points it has gained so far.
    Goal bestGoal_ = Goal::Best;
    uint64_t bestOpened_ = 0;
    uint64_t bestBudget_;
    bool stopped_ = false;
    std::vector<Move> path_;
    int32_t gained_ = 0;
    // The best line met so far.
    int32_t found_ = kWorst;
    std::vector<Move> foundPath_;
    std::optional<Position> foundTail_;
};

bool GameHasEnded(const GameState& state) {
    return state.GameOverFlag || state.FieldCount == 0;
}

}  // namespace

Solution Solve(const GameState& state, const Limits& limits) {
    Solution solution;
    solution.Best = state.Score;
    if (GameHasEnded(state)) {
        const bool cleared = state.FieldCount == 0;
        solution.Clearable = cleared;
        solution.Perfect = cleared && state.HandCount + state.DiscardCount == 0;
        return solution;
    }
    const CardFacts facts = CardFacts::Of(state.Deck, state.Retried);
    const Position start = PositionOf(state, facts);
    Search search(facts, limits);
    solution.Clearable = search.CanClear(start);
    solution.Perfect = solution.Clearable && search.CanPlayPerfect(start);
    if (limits.BestPositions == 0) {
        solution.BestProven = false;
        solution.Positions = search.Positions();
        solution.MemoFull = search.MemoFull();
        return solution;
    }
    // With a clear possible, only lines that clear are worth searching; the
    // lines that showed a clear and a perfect game are the ones to beat.
    std::vector<std::vector<Move>> known;
    if (solution.Clearable) known.push_back(search.Witness(start, Goal::Clear));
    if (solution.Perfect) known.push_back(search.Witness(start, Goal::Perfect));
    Search::BestLine best = search.Best(start, solution.Clearable, known);
    if (best.Value < kNotCleared / 2) best.Value -= kNotCleared;
    solution.Best = state.Score + best.Value;
    solution.BestProven = best.Proven;
    solution.Moves = std::move(best.Moves);
    solution.Line = ScriptLine(state, start, facts, solution.Moves);
    solution.Positions = search.Positions();
    solution.MemoFull = search.MemoFull();
    return solution;
}

std::optional<bool> ClearVerdict(const GameState& state, uint64_t positions) {
    if (GameHasEnded(state)) return state.FieldCount == 0;
    const CardFacts facts = CardFacts::Of(state.Deck, state.Retried);
    Search search(facts, Limits{});
    search.SetClearBudget(positions);
    const bool clears = search.CanClear(PositionOf(state, facts));
    if (!clears && search.ClearStopped()) return std::nullopt;
    return clears;
}

}  // namespace tessary::solver
