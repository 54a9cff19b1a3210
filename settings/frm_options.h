#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDialog>

#include "settings/settings.h"
#include "ui/dialog_scale.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tessary {

class ShakeValueEdit;

// What the options dialog does outside itself.
struct FrmOptionsServices {
    // Writes the settings to the store; false when that failed.
    std::function<bool(const Settings&)> SaveSettings;
    // The system alert sound for a refused key.
    std::function<void()> Beep;
    // Tells the player that the settings could not be written.
    std::function<void(QWidget* dialog)> ShowSaveFailed;
};

// Saving to `settingsKey` of the player's store, QApplication::beep and the
// warning message box.
FrmOptionsServices SystemFrmOptionsServices(const std::string& settingsKey);

// The options dialog "オプション": shows `settings`, lets the player change and
// try them, and on OK stores them in `settings` and through the save service.
class FrmOptions : public QDialog {
    Q_OBJECT
  public:
    FrmOptions(Settings& settings, FrmOptionsServices services, QWidget* parent = nullptr);

    // Places the dialog relative to `mainWindow` (may be null) and fills the
    // controls from the settings.
    void FormLoad(const QWidget* mainWindow);

    // Enables and disables the controls that depend on the others.
    void UpdateControls();

  public slots:
    void done(int result) override;

  private:
    void BuildControls();
    // The options as the controls show them now.
    Settings Shown() const;
    void txtShake_Change();
    void cmdShake_Click();
    void cmdOK_Click();

    Settings& settings_;
    FrmOptionsServices services_;
    DialogUnits units_;            // the layout's twips for the dialog's font
    std::optional<int> shakeTop_;  // while the test shake runs

    QGroupBox* fraEffect_ = nullptr;
    QCheckBox* chkShake_ = nullptr;
    QLabel* label1_ = nullptr;
    ShakeValueEdit* txtShake_ = nullptr;
    QPushButton* cmdShake_ = nullptr;
    QCheckBox* chkAction_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace tessary
