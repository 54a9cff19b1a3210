#include "ui/tool_window.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <array>
#include <cstdint>
#include <cstdlib>

#if QT_CONFIG(xcb) && !defined(TESSARY_NO_XCB)
#define TESSARY_WITH_XCB 1
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace tessary {

namespace {

// The window manager hints of the Motif toolkit (_MOTIF_WM_HINTS), which
// X window managers read for the functions and decorations a window wants.
constexpr uint32_t kHintFunctions = 1u << 0;
constexpr uint32_t kHintDecorations = 1u << 1;
constexpr uint32_t kFunctionMove = 1u << 2;
constexpr uint32_t kFunctionClose = 1u << 5;
constexpr uint32_t kDecorationBorder = 1u << 1;
constexpr uint32_t kDecorationTitle = 1u << 3;

// flags, functions, decorations, input mode, status.
using MotifHints = std::array<uint32_t, 5>;

MotifHints HintsFor(TitleBarButtons buttons) {
    uint32_t functions = kFunctionMove;
    if (buttons == TitleBarButtons::Close) functions |= kFunctionClose;
    return {kHintFunctions | kHintDecorations, functions, kDecorationBorder | kDecorationTitle, 0,
            0};
}

// Qt derives these hints from the window flags, but for a title bar
// without buttons it asks only for the functions and leaves the
// decorations to the window manager, which then draws every button; so the
// dialog writes its own, once its window exists and before it is mapped.
void WriteHints(QWidget& window, const MotifHints& hints) {
#ifdef TESSARY_WITH_XCB
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* c = x11->connection();
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
    if (reply == nullptr) return;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom,
                        atom, 32, static_cast<uint32_t>(hints.size()), hints.data());
    xcb_flush(c);
#else
    (void)window;
    (void)hints;
#endif
}

class ToolWindowFrame : public QObject {
  public:
    ToolWindowFrame(QDialog& dialog, TitleBarButtons buttons)
        : QObject(&dialog), dialog_(dialog), hints_(HintsFor(buttons)) {
        dialog.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &dialog_) return false;
        if (event->type() == QEvent::Show) {
            // Sent after the native window is made and before it is shown.
            WriteHints(dialog_, hints_);
        } else if (event->type() == QEvent::WindowStateChange && dialog_.isMinimized()) {
            // After the window manager has finished minimising.
            QTimer::singleShot(0, &dialog_, [this] {
                if (dialog_.isVisible() && dialog_.isMinimized()) {
                    dialog_.setWindowState(dialog_.windowState() & ~Qt::WindowMinimized);
                }
            });
        }
        return false;
    }

  private:
    QDialog& dialog_;
    MotifHints hints_;
};

}  // namespace

void MakeToolWindow(QDialog& dialog, TitleBarButtons buttons) {
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons == TitleBarButtons::Close) flags |= Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    new ToolWindowFrame(dialog, buttons);  // owned by the dialog
}

}  // namespace tessary
