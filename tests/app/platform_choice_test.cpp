/*
 * Checks how the Qt platform is asked for. PlatformRequest maps the current QT_QPA_PLATFORM value
 * to the value to request, and RequestPreferredPlatform writes that into the environment. An
 * unset, empty or blank value becomes "xcb;wayland"; any other value, options included, is kept as
 * it stands.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "app/platform_choice.h"

namespace tessary {
namespace {

struct PlatformCase {
    const char* current;  // nullptr: not set
    const char* request;
};

// A value of only spaces counts as no choice, the same as unset or empty.
TEST(PlatformRequest, AsksForX11FirstOnlyWhenThePlayerChoseNothing) {
    const PlatformCase cases[] = {
        {nullptr, "xcb;wayland"},
        {"", "xcb;wayland"},
        {"  ", "xcb;wayland"},
        {"wayland", "wayland"},
        {"xcb", "xcb"},
        {"offscreen", "offscreen"},
        {"wayland;xcb", "wayland;xcb"},
        {"vnc:size=800x600", "vnc:size=800x600"},
    };
    for (const PlatformCase& c : cases) {
        // A null case builds a null QByteArray and "" an empty one, so both kinds of "nothing" are
        // covered.
        const QByteArray current = c.current == nullptr ? QByteArray() : QByteArray(c.current);
        EXPECT_EQ(PlatformRequest(current), QByteArray(c.request))
            << (c.current == nullptr ? "(not set)" : c.current);
    }
}

// Restores the variable however the test ends.
class SavedPlatformVariable {
  public:
    // Keeps whether the variable was set apart from its value, since set-to-empty and unset are
    // restored differently.
    SavedPlatformVariable()
        : set_(qEnvironmentVariableIsSet("QT_QPA_PLATFORM")), value_(qgetenv("QT_QPA_PLATFORM")) {}
    ~SavedPlatformVariable() {
        if (set_) {
            qputenv("QT_QPA_PLATFORM", value_);
        } else {
            qunsetenv("QT_QPA_PLATFORM");
        }
    }

  private:
    bool set_;
    QByteArray value_;
};

TEST(RequestPreferredPlatform, SetsTheVariableOnlyWhereThePlayerDidNot) {
    SavedPlatformVariable saved;
    // Unset first so the outcome does not hang on the environment the test runs in.
    qunsetenv("QT_QPA_PLATFORM");
    RequestPreferredPlatform();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb;wayland"));

    qputenv("QT_QPA_PLATFORM", "wayland");
    RequestPreferredPlatform();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
}

}  // namespace
}  // namespace tessary
