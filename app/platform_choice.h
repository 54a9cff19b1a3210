#pragma once

#include <QByteArray>

namespace tessary {

// The window system the program asks Qt for when the player has named
// none: X11 first (through XWayland on a Wayland desktop), where the window
// can shake itself and place its dialogs; Wayland only without an X server.
inline constexpr char kPreferredPlatforms[] = "xcb;wayland";

// The value QT_QPA_PLATFORM should have, given its value now (null when it
// is not set): the player's own when there is one, else kPreferredPlatforms.
QByteArray PlatformRequest(const QByteArray& current);

// Sets QT_QPA_PLATFORM to PlatformRequest of its value. Must run before the
// application object exists.
void RequestPreferredPlatform();

}  // namespace tessary
