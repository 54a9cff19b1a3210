#pragma once

#include <QColor>
#include <QRect>
#include <Qt>
#include <array>

#include "scores/score_table.h"
#include "ui/dialog_scale.h"

namespace tessary::score_layout {

// Everything below is in twips, from the top-left corner of the client area.
inline constexpr int kClientWidth = 5370;
inline constexpr int kClientHeight = 4455;

// Shape1, the frame around the whole grid, two pixels wide.
inline constexpr int kFrameLeft = 120, kFrameTop = 120, kFrameWidth = 5160, kFrameHeight = 3825;

inline constexpr int kHeaderTop = 120, kHeaderHeight = 360, kHeaderLabelTop = 210;
inline constexpr int kRowTop = 465, kRowPitch = 345, kRowHeight = 360, kRowLabelTop = 570;
inline constexpr int kFilledRows = 3;  // the podium rows carry a fill

inline constexpr int kButtonTop = 4005, kButtonWidth = 840, kButtonHeight = 390;
inline constexpr int kOkLeft = 1793, kClearLeft = 2738;

inline constexpr int kNameFieldHeight = 270;
inline constexpr int kNameFieldInset = 30;  // the field is this much narrower than its cell

// Neighbouring cells overlap by this much both ways, so that they share one
// border line.
inline constexpr int kSharedBorder = 15;
// Kept free inside a cell's border, beside a label's text.
inline constexpr int kCellPadding = 45;

struct Column {
    int TitleIndex;       // index of lblTitle
    int TitleLeft;        // left edge of the header label
    int CellLeft;         // left edge of the header and row rectangles
    int CellWidth;        // width of the header and row rectangles
    int LabelLeft;        // left edge of the row labels
    Qt::Alignment Align;  // alignment of the row labels
};

enum ColumnIndex { kColRank = 0, kColName, kColDate, kColPoint, kColStatus, kColumnCount };

inline constexpr std::array<Column, kColumnCount> kColumns{{
    {0, 240, 120, 570, 495, Qt::AlignRight | Qt::AlignVCenter},
    {1, 1110, 675, 1275, 780, Qt::AlignLeft | Qt::AlignVCenter},
    {4, 2430, 1935, 1785, 2055, Qt::AlignLeft | Qt::AlignVCenter},
    {2, 3960, 3705, 855, 4065, Qt::AlignRight | Qt::AlignVCenter},
    {3, 4620, 4545, 720, 4620, Qt::AlignLeft | Qt::AlignVCenter},
}};

inline const QColor kBackground(192, 192, 255);
// Text and lines in the system's default text colour: the desktop's own
// colours do not reach a surface whose colours are fixed.
inline const QColor kText(0, 0, 0);
inline const QColor kHeaderFill(255, 255, 192);
inline const QColor kPodiumFill(192, 255, 192);
inline const QColor kStatusText(255, 0, 0);

inline int RowTop(int row) {
    return kRowTop + kRowPitch * row;
}

// Rectangles in pixels at the dialog's scale. A rectangle of the grid
// reaches one pixel past the place where its neighbour begins, so that the
// two share their border line whatever the scale.
inline QRect GridRect(const DialogUnits& units, int left, int top, int width, int height) {
    return QRect(QPoint(units.Pixels(left), units.Pixels(top)),
                 QPoint(units.Pixels(left + width - kSharedBorder),
                        units.Pixels(top + height - kSharedBorder)));
}
inline QRect HeaderRect(const DialogUnits& units, int column) {
    return GridRect(units, kColumns[column].CellLeft, kHeaderTop, kColumns[column].CellWidth,
                    kHeaderHeight);
}
inline QRect CellRect(const DialogUnits& units, int row, int column) {
    return GridRect(units, kColumns[column].CellLeft, RowTop(row), kColumns[column].CellWidth,
                    kRowHeight);
}
// Shape1: its two-pixel line lies on the grid's outer border and one pixel
// beyond it (kFrameWidth by kFrameHeight at scale 1).
inline QRect FrameRect(const DialogUnits& units) {
    const QRect last = CellRect(units, kScoreRows - 1, kColumnCount - 1);
    return QRect(QPoint(units.Pixels(kFrameLeft), units.Pixels(kFrameTop)),
                 last.bottomRight() + QPoint(1, 1));
}

}  // namespace tessary::score_layout
