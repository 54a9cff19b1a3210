#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tessary {

// The help file in the program's folder, and the viewer that shows it.
inline constexpr char HelpFileName[] = "tvk.hlp";
inline constexpr char HelpViewerName[] = "tvkhelp";

// The viewer's two entry points.
inline constexpr int HelpContents = 3;
inline constexpr int HelpFinder = 11;

// Shown when the program has no help file name.
inline constexpr char NoHelpMessage[] =
    "ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。";

// Shown when the program's folder, where the help and its viewer lie, is
// not known (its name is not UTF-8, say).
inline constexpr char UnknownProgramFolderMessage[] =
    "ヘルプを表示できません。\n"
    "このプログラムのあるフォルダが分からないため、ヘルプのファイルを探せません。"
    "フォルダの名前が UTF-8 ではないときに起こります。";

// What ShowHelp needs from the system, replaceable for tests.
struct HelpServices {
    // Hands the command to a viewer already showing helpFile; true when one
    // took it (it then comes to the front), false when none runs.
    std::function<bool(const QString& helpFile, int command)> Reach;
    // Starts program with arguments, detached and without a shell. On
    // failure returns false and puts a description of the error in error.
    std::function<bool(const QString& program, const QStringList& arguments, QString& error)>
        Launch;
    // A modal message box with a single OK button.
    std::function<void(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                       const QString& text)>
        Message;
};

// The help channel (help_channel.h), QProcess::startDetached and QMessageBox.
HelpServices SystemHelpServices();

// The message shown when the viewer at viewerPath could not be started:
// what went wrong, where the game looked, then the system's description.
QString ViewerStartFailureText(const QString& viewerPath, const QString& systemDescription);

// Hands appPath + "tvk.hlp" to the help viewer with the command:
// HelpContents for the contents page, HelpFinder for the topic search. A
// viewer already showing that file takes the command; otherwise the viewer
// in appPath is started. Returns at once; the viewer reports a missing file
// itself. An empty appPath (the program's folder is not known) only shows
// UnknownProgramFolderMessage.
void ShowHelp(QWidget* owner, const QString& appPath, int command);

// The same with the help file name and the services given.
void ShowHelp(QWidget* owner, const QString& appPath, int command, const QString& helpFileName,
              const HelpServices& services);

}  // namespace tessary
