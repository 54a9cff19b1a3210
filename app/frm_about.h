#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace tessary {

// The four lines of the about box, separated by CR LF: title and version,
// an empty line, the legal notice, the maker.
QString VersionInfoText();

// The about box: icon, version text and OK, on grey, in a small title bar
// without buttons.
class FrmAbout final : public QDialog {
    Q_OBJECT
  public:
    explicit FrmAbout(QWidget* mainWindow);

    QLabel* imgIcon() const { return imgIcon_; }
    QLabel* lblVersionInfo() const { return lblVersionInfo_; }
    QPushButton* cmdOK() const { return cmdOK_; }

  private:
    // Centres the box on the main window, outer frames compared.
    void CentreOn(const QWidget* mainWindow);

    QLabel* imgIcon_ = nullptr;
    QLabel* lblVersionInfo_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

// The about command: a new box, a beep, shown modally, discarded when closed.
void OpenAbout(QWidget* mainWindow);

// The same with the beep given (tests), and the box handed to afterShow
// once it is on screen, before it waits for the player (tests close it).
void OpenAbout(QWidget* mainWindow, const std::function<void()>& beep,
               const std::function<void(FrmAbout&)>& afterShow = {});

}  // namespace tessary
