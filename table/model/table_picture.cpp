/*
 * Turns the picture's twip sprites into whole-pixel card looks, walking the stacking order so
 * every slot listed gets its depth there.
 */
#include "table/model/table_picture.h"

#include "base/twips.h"
#include "table/model/layout.h"

namespace tessary {

PixelRect ToPixels(double left, double top, double width, double height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

std::array<CardLook, kSlotCount> CardLooks(const TablePicture& picture) {
    std::array<CardLook, kSlotCount> looks{};
    for (int z = 0; z < kSlotCount; ++z) {
        const int16_t slot = picture.Stacking[z];
        CardLook& look = looks[slot];
        look.Stacking = z;
        const Sprite& sprite = picture.Sprites[slot];
        // A hidden sprite keeps its depth but an empty place and default picture, so hiding it
        // changes its look.
        if (!sprite.Shown) continue;
        look.Place = ToPixels(sprite.Left, sprite.Top, measure::kCardWidth, measure::kCardHeight);
        look.Picture = sprite.Picture;
    }
    return looks;
}

}  // namespace tessary
