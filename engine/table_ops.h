#pragma once

#include <cstdint>
#include <string_view>

#include "engine/game_state.h"

namespace tessary {

// Raster operations of a card paint.
enum class RasterOp : uint32_t {
    SrcCopy = 0xCC0020,    // the picture replaces what the sprite shows
    DstInvert = 0x550009,  // the sprite's own colours are inverted
};

// What the empty hand spot shows.
enum class Marker { None, Next, End };

struct TwipPoint {
    double Left = 0;
    double Top = 0;
};

// How long a yield to the window lasts.
enum class YieldKind {
    AnimationStep,  // one step of a card move: shown for one display frame
    ShakeStep,      // one move of a window shake
    Plain,          // let pending events through, no pacing
};

// What the rules do to the table: its card sprites, the places of a deal,
// the moves, the status lines and messages, and the two menu entries the game
// switches. The table model implements it on plain data; a window paints
// that model. What the rules need from the program around the table is
// GameHost (engine/game_host.h).
class TableOps {
  public:
    virtual ~TableOps() = default;

    // Card sprites, one per slot; positions in twips.
    virtual void ShowSprite(int16_t slot) = 0;
    virtual void HideSprite(int16_t slot) = 0;
    virtual double SpriteLeft(int16_t slot) const = 0;
    virtual double SpriteTop(int16_t slot) const = 0;
    virtual void MoveSprite(int16_t slot, double left, double top) = 0;
    virtual void BringToFront(int16_t slot) = 0;
    // back: -1 paints the card back, any other value the face of `code`.
    virtual void DrawCard(int16_t slot, Flag back, RasterOp op, std::string_view code) = 0;

    // Layout of a deal.
    virtual void PlaceHandSpot() = 0;  // computes the table geometry first
    virtual TwipPoint FieldSlotPlace(int16_t slot) const = 0;
    virtual TwipPoint HandStackPlace(int16_t handIndex) const = 0;
    virtual void PlaceStatusLabels() = 0;

    // The hand spot.
    virtual TwipPoint HandSpot() const = 0;
    virtual double HandSpotWidth() const = 0;
    virtual bool HandSpotEnabled() const = 0;
    virtual void SetHandSpotMarker(Marker marker) = 0;  // Next enables, End disables
    virtual double ClientWidth() const = 0;

    // Moves, run as steps on the sprites.
    virtual void SlideCard(int16_t slot, double targetLeft, double targetTop, int divisor) = 0;
    virtual void DropCards(int16_t slot1, int16_t slot2) = 0;
    virtual void SlideBack(int16_t slot, int32_t left, int32_t top, int divisor) = 0;
    virtual void RaiseCards(int16_t slot1, int32_t top1, int16_t slot2, int32_t top2) = 0;
    virtual void ShakeWindow(int32_t amplitude) = 0;

    // Status lines and the two messages.
    virtual void ShowStatus(const GameState& state) = 0;
    virtual void SetClearMessage(bool perfect) = 0;
    virtual void ShowClearMessage() = 0;
    virtual bool ClearMessageShowing() const = 0;
    virtual void ShowGameOver() = 0;
    virtual void HideMessages() = 0;

    // Menu entries the game enables and disables.
    virtual void SetRetryEnabled(bool enabled) = 0;
    virtual bool RetryEnabled() const = 0;
    virtual void SetUndoEnabled(bool enabled) = 0;
    virtual bool UndoEnabled() const = 0;

    // Lets the window show the table as it stands and handle pending
    // events (never the player's input) before the rules go on.
    virtual void Yield(YieldKind kind) = 0;
};

}  // namespace tessary
