#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/outcome.h"
#include "table/model/layout.h"
#include "table/model/status_text.h"
#include "table/model/table_host.h"
#include "table/model/window_port.h"

namespace tessary {

// What a card sprite shows.
struct CardPicture {
    bool Back = true;
    CardCode Code;          // the face painted, when not the back
    bool Inverted = false;  // colours inverted (a picked card)
    bool operator==(const CardPicture&) const = default;
};

struct Sprite {
    double Left = 0;
    double Top = 0;
    bool Shown = false;
    CardPicture Picture;
};

// What the empty hand spot shows.
using Marker = HandSpotOffer;

struct HandSpotState {
    double Left = 0;
    double Top = 0;
    bool Enabled = false;
    Marker Mark = Marker::None;
};

struct StatusLabel {
    double Left = 0;
    double Top = 0;
    bool Shown = false;
    std::string Text = "場札 : 52";
    Rgb Colour = colour::kStatusText;
};

struct MessageLabel {
    std::string Text;
    int PointSize = 0;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    bool Shown = false;
    Rgb Colour;
};

// A rectangle in whole pixels, as the window paints it.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Contains(int x, int y) const {
        return x >= X && y >= Y && x < X + Width && y < Y + Height;
    }
};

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
// game switches. A window paints it. It shows a game's state: after each
// rule it runs the steps of the move the rule reports (Show), then takes
// every sprite's picture and visibility, the labels, the messages, the hand
// spot and the menu entries from the state. It reads the animation and shake
// options from the host at the start of every move.
class TableModel {
  public:
    TableModel(WindowPort& port, const TableHost& host);

    // What there is to paint.
    const std::array<Sprite, kSlotCount>& Sprites() const { return sprites_; }
    // Slots from the bottom of the stack to the top.
    const std::array<int16_t, kSlotCount>& StackingOrder() const { return stacking_; }
    const HandSpotState& Spot() const { return spot_; }
    // The status lines; their texts are written when first read after a change.
    const std::array<StatusLabel, 5>& Labels() const;
    const MessageLabel& ClearMessage() const { return clearMessage_; }
    const MessageLabel& GameOverMessage() const { return gameOver_; }
    int32_t PrevFieldHeight() const { return prevFieldHeight_; }
    bool RetryEnabled() const { return retryEnabled_; }
    bool UndoEnabled() const { return undoEnabled_; }
    bool HandSpotEnabled() const { return spot_.Enabled; }

    static PixelRect ToPixels(double left, double top, double width, double height);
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
    void Show(const Outcome& outcome, const GameState& state);

    // The window changed size: re-centre the table and spread the rows over
    // the new height. Cards in the middle of a move keep moving.
    void Relayout();

    // One slide's steps on their own, and a sprite set down anywhere: the
    // move tests drive them directly.
    void SlideCard(int16_t slot, double targetLeft, double targetTop, int divisor);
    void PlaceSprite(int16_t slot, double left, double top) {
        sprites_[slot].Left = left;
        sprites_[slot].Top = top;
    }

  private:
    // Whether a move is shown step by step, read once at its start.
    bool Animated() const { return IsOptionOn(host_.CurrentSettings().Action); }
    void AnimationStep(bool animated) {
        if (animated) port_.Yield(YieldKind::AnimationStep);
    }

    // Showing the state.
    void ShowState(const GameState& state, const Outcome& outcome);
    void ShowMenus(bool retry, bool undo);
    void ShowHandSpot(const GameState& state);
    void ShowMessage(TableMessage message);
    void ShowStatus(const GameState& state);
    void SetPicture(int16_t slot, const GameState& state);

    // Laying out and moving sprites.
    void BringToFront(int16_t slot);
    void LayOutDeal();
    void GatherHand(const GameState& state);
    TwipPoint HandStackPlace(int handIndex) const;
    TwipPoint CurrentCardPlace() const;

    // The steps of the moves (moves.cpp).
    void TurnCards(const Outcome& outcome, const GameState& state);
    void TakeBackTurn(const Outcome& outcome, const GameState& state);
    void TakeBackRemoval(const Outcome& outcome, const GameState& state);
    void DropCards(int16_t slot1, int16_t slot2);
    void SlideBack(int16_t slot, int32_t left, int32_t top, int divisor);
    void RaiseCards(const LastMoveRecord& move);
    void ShakeWindow(int32_t amplitude);

    WindowPort& port_;
    const TableHost& host_;
    std::array<Sprite, kSlotCount> sprites_{};
    std::array<int16_t, kSlotCount> stacking_{};
    // Sprites in the middle of a move: a relayout moves them across with the
    // table but leaves their height to the move.
    std::array<bool, kSlotCount> moving_{};
    HandSpotState spot_;
    mutable std::array<StatusLabel, 5> labels_{};
    std::array<int64_t, 5> labelValues_;         // the numbers the labels stand for
    mutable std::array<int64_t, 5> labelTexts_;  // the numbers their texts show
    MessageLabel clearMessage_;
    MessageLabel gameOver_;
    TableMessage shownMessage_ = TableMessage::None;
    // The facts the sprites show, as last taken from the state.
    struct ShownFacts {
        std::array<bool, kSlotCount> OnTable{};
        std::array<bool, kSlotCount> Covered{};
        std::array<bool, kSlotCount> Picked{};
        std::array<CardCode, kSlotCount> Deck{};
    };
    ShownFacts shownFacts_;
    bool spritesMoved_ = true;
    // The layout the field now follows: the deal's, then each relayout's.
    TableGeometry geometry_;
    // How far relayouts have moved the table across, in all: a move in
    // progress follows it.
    double shiftedAcross_ = 0;
    int32_t prevFieldHeight_ = 0;
    bool retryEnabled_ = false;
    bool undoEnabled_ = false;
};

}  // namespace tessary
