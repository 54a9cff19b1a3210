#pragma once

#include "base/help_command.h"
#include "engine/game_host.h"
#include "table/model/table_host.h"

class QWidget;

namespace tessary {

// What the main window needs from the program around it: what the game and
// the table need, and the options dialog, the help, the about box and the end of the
// run. The program implements it once (app/program_host.h); the window
// reaches the stores and the dialogs no other way.
class MainWindowHost : public GameHost, public TableHost {
  public:
    // The options dialog, modal over owner.
    virtual void OpenOptions(QWidget* owner) = 0;
    virtual void ShowHelp(QWidget* owner, HelpCommand command) = 0;
    virtual void OpenAbout(QWidget* owner) = 0;
    // The window is asked to close, for whatever reason; the window tells
    // it once.
    virtual void CloseRequested() = 0;
};

}  // namespace tessary
