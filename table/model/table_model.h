#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/rule_report.h"
#include "table/model/layout.h"
#include "table/model/status_text.h"
#include "table/model/table_host.h"
#include "table/model/table_picture.h"
#include "table/model/window_port.h"

namespace tessary {

// The places an undo sends the last move's cards back to, in whole twips
// (-1 for no second card). Worked out from the table as it is laid out now.
struct MovePlaces {
    int32_t Left1 = -1;
    int32_t Left2 = -1;
    int32_t Top1 = -1;
    int32_t Top2 = -1;
};

// The table as plain data: 52 card sprites with their stacking order, the
// hand spot, the status lines, the two messages and the two menu entries the
// game switches, kept as one picture (table_picture.h) that a window paints.
// It shows a game's state: after each rule it runs the steps of the move the
// rule reports (Show), then takes every sprite's picture and visibility, the
// labels, the messages, the hand spot and the menu entries from the state.
// It reads the animation and shake options from the host at the start of
// every move.
class TableModel {
  public:
    TableModel(WindowPort& port, const TableHost& host);

    // What there is to paint.
    const TablePicture& Picture() const { return picture_; }
    const std::array<Sprite, kSlotCount>& Sprites() const { return picture_.Sprites; }
    // Slots from the bottom of the stack to the top.
    const std::array<int16_t, kSlotCount>& StackingOrder() const { return picture_.Stacking; }
    const HandSpotState& Spot() const { return picture_.Rest.Spot; }
    const std::array<StatusLabel, 5>& Labels() const { return picture_.Rest.Labels; }
    const MessageLabel& ClearMessage() const { return picture_.Rest.ClearMessage; }
    const MessageLabel& GameOverMessage() const { return picture_.Rest.GameOver; }
    int32_t PrevFieldHeight() const { return prevFieldHeight_; }
    bool RetryEnabled() const { return picture_.RetryEnabled; }
    bool UndoEnabled() const { return picture_.UndoEnabled; }
    bool HandSpotEnabled() const { return picture_.Rest.Spot.Enabled; }

    static PixelRect ToPixels(double left, double top, double width, double height) {
        return tessary::ToPixels(left, top, width, height);
    }
    PixelRect SpritePixels(int16_t slot) const;
    PixelRect HandSpotPixels() const;
    // The topmost shown sprite under a point in pixels, or -1.
    int16_t SpriteAt(int x, int y) const;
    // A press at this pixel reaches the hand spot: no card lies over it there
    // and the spot is enabled.
    bool HandSpotTakesPressAt(int x, int y) const;

    // Where an undo of `move` sends its cards, as the table is laid out now.
    MovePlaces UndoPlaces(const LastMoveRecord& move) const;

    // Runs the steps of what a rule did, then shows `state`.
    void Show(const RuleReport& report, const GameState& state);

    // The window changed size: re-centre the table and spread the rows over
    // the new height. Cards in the middle of a move keep moving.
    void Relayout();

    // One slide's steps on their own, and a sprite set down anywhere: the
    // move tests drive them directly.
    void SlideCard(int16_t slot, double targetLeft, double targetTop, int divisor);
    void PlaceSprite(int16_t slot, double left, double top) {
        picture_.Sprites[slot].Left = left;
        picture_.Sprites[slot].Top = top;
    }

  private:
    // Whether a move is shown step by step, read once at its start.
    bool Animated() const { return IsOptionOn(host_.CurrentSettings().Action); }
    void AnimationStep(bool animated) {
        if (animated) port_.Yield(YieldKind::AnimationStep);
    }

    // Showing the state.
    void ShowState(const GameState& state, const RuleReport& report);
    void ShowCard(int16_t slot, const GameState& state);
    void ShowHandSpot(const GameState& state);
    void ShowMessage(TableMessage message);
    void ShowStatus(const GameState& state);
    void SetPicture(int16_t slot, const GameState& state);

    // Laying out and moving sprites.
    void BringToFront(int16_t slot);
    void LayOutTable(const GameState& state);
    void GatherHand(const GameState& state);
    TwipPoint HandStackPlace(int handIndex) const;
    TwipPoint CurrentCardPlace() const;
    TwipPoint DiscardPlace() const;

    // The steps of the moves (moves.cpp).
    void TurnCards(const RuleReport& report, const GameState& state);
    void TakeBackTurn(const RuleReport& report, const GameState& state);
    void TakeBackRemoval(const RuleReport& report, const GameState& state);
    void DropCards(int16_t slot1, int16_t slot2);
    void SlideBack(int16_t slot, int32_t left, int32_t top, int divisor);
    void RaiseCards(const LastMoveRecord& move);
    void ShakeWindow(int32_t amplitude);

    WindowPort& port_;
    const TableHost& host_;
    TablePicture picture_;
    // Sprites in the middle of a move: a relayout moves them across with the
    // table but leaves their height to the move.
    std::array<bool, kSlotCount> moving_{};
    // The layout the field now follows: the deal's, then each relayout's.
    TableGeometry geometry_;
    // How far relayouts have moved the table across, in all: a move in
    // progress follows it.
    double shiftedAcross_ = 0;
    int32_t prevFieldHeight_ = 0;
};

}  // namespace tessary
