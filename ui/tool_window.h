#pragma once

class QDialog;

namespace tessary {

// The buttons on a dialog's title bar besides its caption.
enum class TitleBarButtons {
    None,
    Close,
};

// Makes the dialog a fixed-size tool window with no task-bar entry whose
// title bar has exactly the given buttons: never a minimise or maximise
// button, and the window manager is told that the dialog can be neither
// minimised nor maximised nor resized. Where a window manager offers to
// minimise it all the same, the dialog comes straight back: a modal dialog
// out of sight would hide the whole game.
void MakeToolWindow(QDialog& dialog, TitleBarButtons buttons);

}  // namespace tessary
