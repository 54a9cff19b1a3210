// Taking back the last turn or removal.
#include "engine/game.h"

namespace tessary {

Outcome Game::mnuGameUndo_Click() {
    if (State.LastMove.Kind == MoveKind::None) return {};
    return UndoMove();
}

Outcome Game::UndoMove() {
    const LastMoveRecord move = State.LastMove;
    State.LastMove = LastMoveRecord{};
    Outcome outcome = Shows(TableMove::None, move.Card1, move.Card2);
    outcome.Undone = move;
    if (move.Kind == MoveKind::Turn) {
        UndoTurn(move);
        outcome.Shown = TableMove::UndoTurn;
    } else if (move.Kind == MoveKind::Removal) {
        UndoRemoval(move);
        outcome.Shown = TableMove::UndoRemoval;
    }
    CheckInvariants();
    return outcome;
}

void Game::UndoTurn(const LastMoveRecord& move) {
    // The hand is used from its low end and refilled at its high end, so the
    // turned card goes back to the entry it came from.
    const int c = move.HandIndex;
    State.Covered[move.Card1] = true;
    State.Hand[c] = State.CurrentCard;
    State.CurrentCard.clear();

    if (move.Card2 >= 0) {
        const int top = TopOfDiscard(State);
        if (top >= 0) {
            State.CurrentCard = State.Discard[top];
            State.Discard[top].clear();
        }
        ++State.HandCount;
        --State.DiscardCount;
    }
    if (c == kHandSlots - 1) ++State.PassesLeft;
}

void Game::PutBack(int16_t slot, CardOrigin from) {
    if (from == CardOrigin::Current) {
        State.CurrentCard = State.Deck[slot];
        ++State.HandCount;
    } else if (from == CardOrigin::Discard) {
        for (auto& entry : State.Discard) {
            if (entry.empty()) {
                entry = State.Deck[slot];
                break;
            }
        }
        ++State.DiscardCount;
    } else if (from == CardOrigin::Field) {
        ++State.FieldCount;
    }
}

void Game::CoverSweep() {
    for (int16_t s = 0; s <= 20; ++s) {
        const auto covering = CoveringSlots(s);
        if (State.OnTable[covering[0]] || State.OnTable[covering[1]]) {
            State.Covered[s] = true;
            State.Picked[s] = false;  // face down is never picked
        }
    }
}

void Game::UndoRemoval(const LastMoveRecord& move) {
    State.OnTable[move.Card1] = true;
    if (move.Card2 >= 0) State.OnTable[move.Card2] = true;
    if (move.From1 == CardOrigin::Field || move.From2 == CardOrigin::Field ||
        move.From2 == CardOrigin::None) {
        CoverSweep();
    }
    PutBack(move.Card1, move.From1);
    if (move.Card2 >= 0) PutBack(move.Card2, move.From2);
    ScorePair(move.Card1, move.Card2, false);
}

}  // namespace tessary
