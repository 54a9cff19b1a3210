// Taking back the last turn or removal.
#include "engine/game.h"

namespace tessary {

void Game::mnuGameUndo_Click() {
    table_.SetUndoEnabled(false);
    if (State.LastMove.Kind == MoveKind::None) return;
    UndoMove();
}

void Game::UndoMove() {
    const LastMoveRecord move = State.LastMove;
    State.LastMove = LastMoveRecord{};
    if (move.Kind == MoveKind::Turn) {
        UndoTurn(move);
    } else if (move.Kind == MoveKind::Removal) {
        UndoRemoval(move);
    }
}

void Game::UndoTurn(const LastMoveRecord& move) {
    // The hand is used from its low end and refilled at its high end, so the
    // highest empty entry is the one the turned card came from.
    int c = kHandSlots - 1;
    while (c > 0 && !State.Hand[c].empty()) --c;

    table_.DrawCard(move.Card1, kTrue, RasterOp::SrcCopy, State.Deck[move.Card1]);
    table_.SlideBack(move.Card1, move.Left1, move.Top1, 2);
    State.Covered[move.Card1] = kTrue;
    State.Hand[c] = State.CurrentCard;
    State.CurrentCard.clear();

    if (move.Card2 >= 0) {
        table_.BringToFront(move.Card2);
        table_.SlideBack(move.Card2, move.Left2, move.Top2, 4);
        const int top = TopOfDiscard(State);
        if (top >= 0) {
            State.CurrentCard = State.Discard[top];
            State.Discard[top].clear();
        }
        ++State.HandCount;
        --State.DiscardCount;
    }
    if (c == kHandSlots - 1) ++State.PassesLeft;
    table_.SetUndoEnabled(false);
    table_.ShowStatus(State);
}

void Game::PutBack(int16_t slot, const std::string& from) {
    if (from == from::kCurrent) {
        State.CurrentCard = State.Deck[slot];
        ++State.HandCount;
    } else if (from == from::kDiscard) {
        for (auto& entry : State.Discard) {
            if (entry.empty()) {
                entry = State.Deck[slot];
                break;
            }
        }
        ++State.DiscardCount;
    } else if (from == from::kField) {
        ++State.FieldCount;
    }
}

void Game::CoverSweep() {
    for (int16_t s = 0; s <= 20; ++s) {
        const auto covering = CoveringSlots(s);
        if (OnTable[covering[0]] || OnTable[covering[1]]) {
            table_.DrawCard(s, kTrue, RasterOp::SrcCopy, State.Deck[s]);
            State.Covered[s] = kTrue;
            State.Picked[s] = kFalse;  // face down is never picked
        }
        table_.Yield(YieldKind::Plain);
    }
}

void Game::UndoRemoval(const LastMoveRecord& move) {
    table_.ShowSprite(move.Card1);
    OnTable[move.Card1] = true;
    if (move.Card2 >= 0) {
        table_.ShowSprite(move.Card2);
        OnTable[move.Card2] = true;
    }
    if (move.From1 == from::kField || move.From2 == from::kField || move.From2.empty()) {
        CoverSweep();
    }
    table_.RaiseCards(move.Card1, move.Top1, move.Card2, move.Top2);
    PutBack(move.Card1, move.From1);
    if (move.Card2 >= 0) PutBack(move.Card2, move.From2);
    ScorePair(move.Card1, move.Card2, false);
    table_.ShowStatus(State);
}

}  // namespace tessary
