#pragma once

#include <cstdint>

#include "base/twips.h"

namespace tessary {

// Fixed measures of the table, in twips.
namespace measure {
constexpr double kBoardWidth = 8900;
constexpr double kFieldShare = 0.8;
constexpr double kCardWidth = 990;
constexpr double kCardHeight = 1515;
constexpr double kCardGap = 30;
constexpr double kHandStep = 50;
constexpr double kHandSpotOffset = 100;
constexpr double kCurrentCardGap = 300;
constexpr double kLabelMargin = 300;
constexpr double kLabelWidth = 1500;
constexpr double kLabelHeight = 255;
constexpr double kMinOuterWidth = 9600;
constexpr double kMinOuterHeight = 7200;
constexpr double kDesignClientWidth = 9885;
constexpr double kDesignClientHeight = 7590;
}  // namespace measure

// The values the layout derives from the client size.
struct TableGeometry {
    double FieldHeight = 0;
    double BoardLeft = 0;
    double BoardTop = 0;

    double RowStep(double cardHeight = measure::kCardHeight) const {
        return (FieldHeight - cardHeight) / 6;
    }
    // Top of the field row 0..6 for a card of the given height.
    double RowTop(int row, double cardHeight = measure::kCardHeight) const;
};

TableGeometry ComputeGeometry(double clientWidth, double clientHeight);

// Row 0..6 of a field slot 0..27.
int FieldRow(int slot);

TwipPoint FieldPlace(const TableGeometry& geometry, int slot);
TwipPoint HandSpotPlace(const TableGeometry& geometry);
// A card of the hand stack at hand index 0..23, from the hand spot's place.
TwipPoint HandStackPlaceFrom(TwipPoint handSpot, int handIndex);
TwipPoint StatusLabelPlace(const TableGeometry& geometry, int index);

}  // namespace tessary
