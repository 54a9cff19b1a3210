#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

namespace tessary {

// What the help viewer remembers between runs: where its window stood, on
// which screen, and how large the text was.
struct ViewerLook {
    QByteArray Geometry;  // QWidget::saveGeometry(); empty: the default place
    int TextSize = 0;     // steps above (or below) the normal text size
    // The screen the window stood on, in the window system's coordinates,
    // and its device pixels per pixel; an empty rectangle and 0 when not
    // known (a file of an earlier version).
    QRect Screen;
    double Scale = 0;
    bool operator==(const ViewerLook&) const = default;
};

// The viewer's own file beside the game's settings:
// <settingsRoot>/Quorvane Software/TVK/tvkhelp.ini; empty without a
// settings root.
QString ViewerLookPath(const QString& settingsRoot);

// Reads the file; a missing or damaged file, or a damaged line, gives the
// defaults for what it could not read.
ViewerLook LoadViewerLook(const QString& path);

// Replaces the file as a whole, creating its folder when needed. On any
// failure returns false and leaves the old file as it was.
bool SaveViewerLook(const QString& path, const ViewerLook& look);

}  // namespace tessary
