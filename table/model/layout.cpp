/*
 * Derives the board's twip geometry from the client size, then places field slots, the hand spot
 * and stack, and status labels from it. Call ComputeGeometry first: every place reads its result.
 */
#include "table/model/layout.h"

namespace tessary {

using namespace measure;

double TableGeometry::RowTop(int row, double cardHeight) const {
    // The bottom row is pinned to the field's lower edge instead of being taken from the step.
    if (row >= 6) return BoardTop + FieldHeight - cardHeight;
    return BoardTop + RowStep(cardHeight) * row;
}

TableGeometry ComputeGeometry(double clientWidth, double clientHeight) {
    TableGeometry g;
    g.FieldHeight = RoundTwips(clientHeight * kFieldShare);
    g.BoardLeft = RoundTwips((clientWidth - kBoardWidth) / 2);
    g.BoardTop = RoundTwips((clientHeight - g.FieldHeight) / 2);
    return g;
}

int FieldRow(int slot) {
    // Row r starts at slot r(r+1)/2: slot 0 is row 0, slots 1–2 row 1, 3–5 row 2.
    int row = 0;
    while ((row + 1) * (row + 2) / 2 <= slot) ++row;
    return row;
}

TwipPoint FieldPlace(const TableGeometry& g, int slot) {
    const int row = FieldRow(slot);
    const int first = row * (row + 1) / 2;
    const double pitch = kCardWidth + kCardGap;
    // Each row is centred on the board: row 2 starts one full pitch (1020) left of the centred
    // card.
    const double rowLeft = g.BoardLeft + (kBoardWidth - kCardWidth) / 2 - row * pitch / 2;
    return {rowLeft + (slot - first) * pitch, g.RowTop(row)};
}

TwipPoint HandSpotPlace(const TableGeometry& g) {
    return {g.BoardLeft, g.BoardTop + kHandSpotOffset};
}

TwipPoint HandStackPlaceFrom(TwipPoint spot, int handIndex) {
    const int step = 2 - handIndex / 8;  // 0..7 highest step, 16..23 on the spot
    return {spot.Left + step * kHandStep, spot.Top - step * kHandStep};
}

TwipPoint StatusLabelPlace(const TableGeometry& g, int index) {
    const double left = g.BoardLeft + kBoardWidth - (kLabelWidth + kCardWidth + kLabelMargin);
    return {static_cast<double>(RoundTwips(left)), g.BoardTop + index * kLabelHeight};
}

}  // namespace tessary
