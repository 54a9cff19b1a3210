#pragma once

class QAction;
class QMenuBar;

namespace tessary {

// The commands of the main window's menu bar.
struct MainMenu {
    QAction* GameNew = nullptr;
    QAction* GameRetry = nullptr;
    QAction* GameUndo = nullptr;
    QAction* GameScore = nullptr;
    QAction* GameOptions = nullptr;
    QAction* GameExit = nullptr;
    QAction* HelpContents = nullptr;
    QAction* HelpTopic = nullptr;
    QAction* HelpAbout = nullptr;
};

// Fills the menu bar with the game and help menus, captions, access keys,
// shortcuts and object names included. Retry and Undo start disabled.
MainMenu BuildMainMenu(QMenuBar& bar);

}  // namespace tessary
