/*
 * Fills a menu bar with the game and help menus and returns their actions for the caller to
 * connect. Three helpers add a menu, an entry and a separator, each giving the new item an object
 * name so it can be looked up by name. The ampersand in a caption marks its access key.
 */
#include "table/window/main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace tessary {

namespace {

QMenu* AddMenu(QMenuBar& bar, const char* name, const char* caption) {
    QMenu* menu = bar.addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromUtf8(name));
    // The menu's own action in the bar gets the same name as the menu, so it can be found by name
    // as well.
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    return menu;
}

// An entry given no shortcut gets an empty key sequence, which leaves it without one.
QAction* AddEntry(QMenu& menu, const char* name, const char* caption, QKeySequence shortcut = {}) {
    QAction* action = menu.addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcut(shortcut);
    return action;
}

void AddBar(QMenu& menu, const char* name) {
    menu.addSeparator()->setObjectName(QString::fromUtf8(name));
}

}  // namespace

MainMenu BuildMainMenu(QMenuBar& bar) {
    MainMenu m;
    // Items appear in the order they are added, so the order of these calls is the menus' layout,
    // with separators between the groups.
    QMenu* game = AddMenu(bar, "mnuGame", "ｹﾞｰﾑ(&G)");
    m.GameNew = AddEntry(*game, "mnuGameNew", "新しいｹﾞｰﾑ(&N)", QKeySequence(Qt::CTRL | Qt::Key_N));
    AddBar(*game, "mnuGameBar1");
    m.GameRetry =
        AddEntry(*game, "mnuGameRetry", "最初からやり直し(&R)", QKeySequence(Qt::CTRL | Qt::Key_R));
    m.GameUndo = AddEntry(*game, "mnuGameUndo", "一手戻る(&Z)", QKeySequence(Qt::CTRL | Qt::Key_Z));
    AddBar(*game, "mnuGameBar2");
    m.GameScore = AddEntry(*game, "mnuGameScore", "成績表");
    AddBar(*game, "mnuGameBar3");
    m.GameOptions = AddEntry(*game, "mnuGameOptions", "ｵﾌﾟｼｮﾝ(&O)");
    AddBar(*game, "mnuGameBar4");
    m.GameExit = AddEntry(*game, "mnuGameExit", "終了(&X)");

    QMenu* help = AddMenu(bar, "mnuHelp", "ﾍﾙﾌﾟ(&H)");
    m.HelpContents = AddEntry(*help, "mnuHelpContents", "目次(&C)...");
    m.HelpTopic = AddEntry(*help, "mnuHelpTopic", "ﾄﾋﾟｯｸの検索(&T)...");
    AddBar(*help, "mnuHelpBar");
    m.HelpAbout = AddEntry(*help, "mnuHelpAbout", "ﾊﾞｰｼﾞｮﾝ情報(&A)...");

    // These two are disabled only after every entry exists, and nothing in this function enables
    // them again.
    m.GameRetry->setEnabled(false);
    m.GameUndo->setEnabled(false);
    return m;
}

}  // namespace tessary
