#pragma once

// Whole game states compared, with a failure that names what differs.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "engine/game_state.h"
#include "tests/support/position_builder.h"

namespace tessary::testing {

// The members of two states that differ, by name. The verdict of SameState
// is the comparison of the whole states: a member missing from this list
// still fails it, and is then reported as unnamed.
inline std::string StateDifferences(const GameState& a, const GameState& b) {
    std::ostringstream out;
    auto check = [&out](const char* name, bool same) {
        if (!same) out << ' ' << name;
    };
    check("Deck", a.Deck == b.Deck);
    check("Hand", a.Hand == b.Hand);
    check("Discard", a.Discard == b.Discard);
    check("CurrentCard", a.CurrentCard == b.CurrentCard);
    check("Picked", a.Picked == b.Picked);
    check("Covered", a.Covered == b.Covered);
    check("OnTable", a.OnTable == b.OnTable);
    check("GameOverFlag", a.GameOverFlag == b.GameOverFlag);
    check("Retried", a.Retried == b.Retried);
    check("Touched", a.Touched == b.Touched);
    check("FieldCount", a.FieldCount == b.FieldCount);
    check("HandCount", a.HandCount == b.HandCount);
    check("DiscardCount", a.DiscardCount == b.DiscardCount);
    check("PassesLeft", a.PassesLeft == b.PassesLeft);
    check("Score", a.Score == b.Score);
    check("PendingResult", a.PendingResult == b.PendingResult);
    check("ResultDate", a.ResultDate == b.ResultDate);
    check("ResultTime", a.ResultTime == b.ResultTime);
    check("HandSpot", a.HandSpot == b.HandSpot);
    check("Message", a.Message == b.Message);
    check("LastMove", a.LastMove == b.LastMove);
    if (out.str().empty() && !(a == b)) out << " a member not named in StateDifferences";
    return out.str();
}

// The two states are the same in every member.
inline ::testing::AssertionResult SameState(const GameState& expected, const GameState& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the state differs in" << StateDifferences(expected, actual) << " (score "
           << actual.Score << ", expected " << expected.Score << ")";
}

// The state an undo brings back: the one before the move's presses
// (`before`), but for what an undo keeps of the state the move left
// (`moved`): a turn's 10 points stay paid, the hand-spot marker stays, the
// deal stays touched and nothing is left to undo. (The removed cards come
// back unpicked, as they were before their picks.)
inline GameState ExpectedAfterUndo(const GameState& before, const GameState& moved) {
    const bool turn = moved.LastMove.Kind == MoveKind::Turn;
    const std::optional<GameState> expected = PositionBuilder::Of(before)
                                                  .Score(turn ? before.Score - 10 : before.Score)
                                                  .HandSpot(moved.HandSpot)
                                                  .Touched()
                                                  .Build();
    return expected.value_or(before);
}

}  // namespace tessary::testing
