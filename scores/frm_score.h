#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "scores/score_changes.h"
#include "scores/score_table.h"
#include "ui/dialog_scale.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessary {

// What the score dialog asks of the system; tests put their own in.
struct ScoreDialogServices {
    // The system alert sound. Empty: QApplication::beep().
    std::function<void()> Beep;
    // Asks whether to empty the table; true for Yes. Empty: the message box
    // "成績表をクリアします。" / "よろしいですか。" with Yes and No.
    std::function<bool(QWidget* parent)> ConfirmClear;
    // Runs whenever the dialog has changed the table, with what it did: as
    // a result enters it, after it was emptied, and as the dialog closes
    // after a name was typed. Empty: nothing.
    std::function<void(const ScoreChange&)> TableChanged;
};

// The score dialog "成績表": the ten rows of the table as a grid, entry of a
// pending result with its name, and emptying the table. It works on the
// table and the pending result it is given and on nothing else.
class FrmScore : public QDialog {
    Q_OBJECT

  public:
    // Runs the load procedure: places the dialog a tenth of mainWindow's
    // outer size from its corner, enters the pending result and fills the
    // rows. pendingResult is reset to -1 whenever the dialog closes.
    FrmScore(QWidget* mainWindow, ScoreTable& table, int16_t& pendingResult, int32_t score,
             double resultDate, double resultTime, ScoreDialogServices services = {});

    // Enters the pending result (if any) and shows every row again.
    void ShowScores();

    // The row being named, or -1.
    int16_t NewRank() const { return newRank_; }

    // The controls, for the program's own tests.
    QLabel* lblTitle(int k) const { return lblTitle_.at(k); }
    QLabel* lblNo(int i) const { return lblNo_.at(i); }
    QLabel* lblName(int i) const { return lblName_.at(i); }
    QLabel* lblDate(int i) const { return lblDate_.at(i); }
    QLabel* lblPoint(int i) const { return lblPoint_.at(i); }
    QLabel* lblStatus(int i) const { return lblStatus_.at(i); }
    QLineEdit* txtName() const { return txtName_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdClear() const { return cmdClear_; }

    void done(int result) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void CreateControls();
    void PlaceNear(QWidget* mainWindow);
    void cmdOK_Click();
    void cmdClear_Click();
    void txtName_Change(const QString& text);
    QLabel* MakeLabel(int leftTwips, int topTwips, Qt::Alignment align);
    void SetCellText(QLabel* label, int column, const QString& text);
    void SetLabelText(QLabel* label, const QString& text);

    ScoreTable& table_;
    int16_t& pendingResult_;
    int32_t score_;
    double resultDate_;
    double resultTime_;
    ScoreDialogServices services_;
    DialogUnits units_;  // the layout's twips for the dialog's font
    int16_t newRank_ = -1;
    bool filteringName_ = false;
    bool nameChanged_ = false;

    std::array<QLabel*, 5> lblTitle_{};
    std::array<QLabel*, kScoreRows> lblNo_{};
    std::array<QLabel*, kScoreRows> lblName_{};
    std::array<QLabel*, kScoreRows> lblDate_{};
    std::array<QLabel*, kScoreRows> lblPoint_{};
    std::array<QLabel*, kScoreRows> lblStatus_{};
    QLineEdit* txtName_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
};

}  // namespace tessary
