#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/game_host.h"
#include "engine/table_ops.h"
#include "table/model/layout.h"
#include "table/model/status_text.h"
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

// The table as plain data: 52 card sprites with their stacking order, the
// hand spot, the status lines, the two messages and the two menu entries the
// game switches. A window paints it; the rules change it through TableOps.
// It reads the animation option from the host at the start of every move.
class TableModel : public TableOps {
  public:
    TableModel(WindowPort& port, const GameHost& host);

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

    static PixelRect ToPixels(double left, double top, double width, double height);
    PixelRect SpritePixels(int16_t slot) const;
    PixelRect HandSpotPixels() const;
    // The topmost shown sprite under a point in pixels, or -1.
    int16_t SpriteAt(int x, int y) const;
    // A press at this pixel reaches the hand spot: no card lies over it there
    // and the spot is enabled.
    bool HandSpotTakesPressAt(int x, int y) const;

    // The window changed size: re-centre the table, spread the rows over
    // the new height and keep the recorded last move in step.
    void Relayout(LastMoveRecord& lastMove);

    // TableOps
    void ShowSprite(int16_t slot) override;
    void HideSprite(int16_t slot) override;
    double SpriteLeft(int16_t slot) const override { return sprites_[slot].Left; }
    double SpriteTop(int16_t slot) const override { return sprites_[slot].Top; }
    void MoveSprite(int16_t slot, double left, double top) override;
    void BringToFront(int16_t slot) override;
    void DrawCard(int16_t slot, Flag back, RasterOp op, std::string_view code) override;

    void PlaceHandSpot() override;
    TwipPoint FieldSlotPlace(int16_t slot) const override;
    TwipPoint HandStackPlace(int16_t handIndex) const override;
    void PlaceStatusLabels() override;

    TwipPoint HandSpot() const override { return {spot_.Left, spot_.Top}; }
    double HandSpotWidth() const override { return measure::kCardWidth; }
    bool HandSpotEnabled() const override { return spot_.Enabled; }
    void SetHandSpotMarker(Marker marker) override;
    double ClientWidth() const override { return port_.ClientWidth(); }

    void SlideCard(int16_t slot, double targetLeft, double targetTop, int divisor) override;
    void DropCards(int16_t slot1, int16_t slot2) override;
    void SlideBack(int16_t slot, int32_t left, int32_t top, int divisor) override;
    void RaiseCards(int16_t slot1, int32_t top1, int16_t slot2, int32_t top2) override;
    void ShakeWindow(int32_t amplitude) override;

    void ShowStatus(const GameState& state) override;
    void SetClearMessage(bool perfect) override;
    void ShowClearMessage() override;
    bool ClearMessageShowing() const override { return clearMessage_.Shown; }
    void ShowGameOver() override;
    void HideMessages() override;

    void SetRetryEnabled(bool enabled) override;
    bool RetryEnabled() const override { return retryEnabled_; }
    void SetUndoEnabled(bool enabled) override;
    bool UndoEnabled() const override { return undoEnabled_; }

    void Yield(YieldKind kind) override { port_.Yield(kind); }

  private:
    // Whether a move is shown step by step, read once at its start.
    bool Animated() const { return IsOptionOn(host_.CurrentSettings().Action); }
    void AnimationStep(bool animated) {
        if (animated) port_.Yield(YieldKind::AnimationStep);
    }

    WindowPort& port_;
    const GameHost& host_;
    std::array<Sprite, kSlotCount> sprites_{};
    std::array<int16_t, kSlotCount> stacking_{};
    HandSpotState spot_;
    mutable std::array<StatusLabel, 5> labels_{};
    std::array<int64_t, 5> labelValues_;         // the numbers the labels stand for
    mutable std::array<int64_t, 5> labelTexts_;  // the numbers their texts show
    MessageLabel clearMessage_;
    MessageLabel gameOver_;
    TableGeometry dealGeometry_;
    int32_t prevFieldHeight_ = 0;
    bool retryEnabled_ = false;
    bool undoEnabled_ = false;
};

}  // namespace tessary
