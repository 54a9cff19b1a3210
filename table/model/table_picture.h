#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/game_state.h"
#include "table/model/status_text.h"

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
    bool operator==(const Sprite&) const = default;
};

// What the empty hand spot shows.
using Marker = HandSpotOffer;

struct HandSpotState {
    double Left = 0;
    double Top = 0;
    bool Enabled = false;
    Marker Mark = Marker::None;
    bool operator==(const HandSpotState&) const = default;
};

// A status line: the number it stands for, written out when it is drawn.
struct StatusLabel {
    int Line = 0;  // 0..4, top to bottom: hand, discard pile, field, pass, score
    double Left = 0;
    double Top = 0;
    bool Shown = false;
    std::optional<int64_t> Value;  // none until the first deal
    Rgb Colour = colour::kStatusText;
    // The line's text (UTF-8); before the first deal, the text the window's
    // description gives every line.
    std::string Text() const { return Value ? StatusLine(Line, *Value) : "場札 : 52"; }
    bool operator==(const StatusLabel&) const = default;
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
    bool operator==(const MessageLabel&) const = default;
};

// Everything the table shows, as plain data in twips: the one picture of
// it. The table model keeps it as the table now stands; a window paints it
// and keeps the picture it painted last, so that comparing the two tells
// what to paint again.
struct TablePicture {
    std::array<Sprite, kSlotCount> Sprites{};
    // Slots from the bottom of the stack to the top.
    std::array<int16_t, kSlotCount> Stacking{};
    // Everything besides the cards; a change to any of it shows the whole
    // table again.
    struct Surroundings {
        HandSpotState Spot;
        std::array<StatusLabel, 5> Labels{};
        TableMessage Message = TableMessage::None;  // which of the two messages shows
        MessageLabel ClearMessage;
        MessageLabel GameOver;
        bool operator==(const Surroundings&) const = default;
    } Rest;
    // The two menu entries the game switches.
    bool RetryEnabled = false;
    bool UndoEnabled = false;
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
    bool operator==(const PixelRect&) const = default;
};

PixelRect ToPixels(double left, double top, double width, double height);

// What a window shows of a card: where it lies in whole pixels (an empty
// place while it is hidden), its picture and its place in the stacking
// order. A card whose look is unchanged needs no painting.
struct CardLook {
    PixelRect Place;
    CardPicture Picture;
    int Stacking = -1;
    bool operator==(const CardLook&) const = default;
};

std::array<CardLook, kSlotCount> CardLooks(const TablePicture& picture);

}  // namespace tessary
