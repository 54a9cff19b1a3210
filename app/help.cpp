#include "help.h"

#include <QProcess>
#include <QWidget>

namespace tessary {

namespace {

const QString kApplicationTitle = QStringLiteral("Tessary");

}  // namespace

HelpServices SystemHelpServices() {
    HelpServices services;
    services.Launch = [](const QString& program, const QStringList& arguments, QString& error) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setStandardInputFile(QProcess::nullDevice());
        if (process.startDetached()) return true;
        error = process.errorString();
        return false;
    };
    services.Message = [](QWidget* owner, QMessageBox::Icon icon, const QString& title,
                          const QString& text) {
        QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
        box.exec();
    };
    return services;
}

void ShowHelp(QWidget* owner, const QString& appPath, int command) {
    ShowHelp(owner, appPath, command, QString::fromUtf8(HelpFileName), SystemHelpServices());
}

void ShowHelp(QWidget* owner, const QString& appPath, int command, const QString& helpFileName,
              const HelpServices& services) {
    if (helpFileName.isEmpty()) {
        const QString caption =
            owner != nullptr ? owner->window()->windowTitle() : kApplicationTitle;
        services.Message(owner, QMessageBox::Information, caption,
                         QString::fromUtf8(NoHelpMessage));
        return;
    }

    const QString helpFile = appPath + helpFileName;
    const QString viewer = appPath + QString::fromUtf8(HelpViewerName);
    QString error;
    if (!services.Launch(viewer, {helpFile, QString::number(command)}, error)) {
        services.Message(owner, QMessageBox::NoIcon, kApplicationTitle, error);
    }
}

}  // namespace tessary
