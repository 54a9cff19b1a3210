/*
 * Builds and runs the score dialog: label rows over a painted grid, a name field placed over a
 * newly entered row, and OK and clear buttons. The constructor fills in default services, sizes
 * the dialog in layout units scaled to its font, creates the controls and calls ShowScores.
 * ShowScores enters the pending result and refreshes every row. While a row is being named, each
 * edit goes to both its label and the table. done resets the caller's pending result and reports
 * the naming once; clearing asks first, empties the table, redraws and reports the old rows.
 */
#include "scores/frm_score.h"

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "scores/frm_score_layout.h"
#include "scores/score_display.h"
#include "scores/storable_text.h"
#include "ui/application_title.h"
#include "ui/tool_window.h"

namespace tessary {

using namespace score_layout;

namespace {

// Placeholders for each column of a row whose No is 0 or less.
const QString kEmptyName = QStringLiteral("------------");
const QString kEmptyDate = QStringLiteral("-----------------");
const QString kEmptyPoint = QStringLiteral("-------");
const QString kEmptyStatus = QStringLiteral("------");

bool AskClearQuestion(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(),
                    QStringLiteral("成績表をクリアします。\nよろしいですか。"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Yes is the default button, so Enter confirms the clear.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

// The grid is measured for the classic Japanese dialog font with narrow
// half-width digits, at the desktop's size. IPAGothic's digits are a little
// wider, so it is drawn slightly condensed: a full date and time then stays
// inside its cell. The family falls back to the toolkit's own when none of
// the Japanese UI fonts is installed.
QFont DialogFont(QFont font) {
    QStringList families = {QStringLiteral("MS UI Gothic"), QStringLiteral("IPAGothic"),
                            QStringLiteral("IPAPGothic")};
    families += font.families();
    font.setFamilies(families);
    if (QFontInfo(font).family() != QStringLiteral("MS UI Gothic")) font.setStretch(94);
    return font;
}

}  // namespace

FrmScore::FrmScore(QWidget* mainWindow, ScoreTable& table, int16_t& pendingResult, int32_t score,
                   double resultDate, double resultTime, ScoreDialogServices services)
    : QDialog(mainWindow),
      table_(table),
      pendingResult_(pendingResult),
      score_(score),
      resultDate_(resultDate),
      resultTime_(resultTime),
      services_(std::move(services)) {
    // These defaults let later code call Beep and ConfirmClear without checking them; TableChanged
    // stays optional and is checked at each use.
    if (!services_.Beep) services_.Beep = [] { QApplication::beep(); };
    if (!services_.ConfirmClear) services_.ConfirmClear = AskClearQuestion;

    // A small title bar with only the close button; tool windows get no
    // task-bar entry.
    MakeToolWindow(*this, TitleBarButtons::Close);
    setWindowTitle(QStringLiteral("成績表"));
    setModal(true);
    // The font is set before units_ is computed, because the scale is read from font(); setting it
    // later would size the grid for another font.
    setFont(DialogFont(font()));
    units_ = DialogUnits(DialogScale(font()));
    setFixedSize(units_.Size(kClientWidth, kClientHeight));
    QPalette back = palette();
    back.setColor(QPalette::Window, kBackground);
    back.setColor(QPalette::WindowText, kText);
    setPalette(back);
    setAutoFillBackground(true);

    // The controls are created after units_ is set, since every label and button is placed through
    // it.
    CreateControls();

    // Load procedure.
    PlaceNear(mainWindow);
    const int cellWidth = kColumns[kColName].CellWidth;
    txtName_->setFixedSize(units_.Size(cellWidth - kNameFieldInset, kNameFieldHeight));
    txtName_->hide();
    // Tab order runs from the name field to OK to Clear.
    setTabOrder(txtName_, cmdOK_);
    setTabOrder(cmdOK_, cmdClear_);
    // ShowScores comes last because it only moves and shows the name field whose size was just
    // set.
    ShowScores();
}

QLabel* FrmScore::MakeLabel(int leftTwips, int topTwips, Qt::Alignment align) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);  // names are shown as typed, never as markup
    label->setAlignment(align);
    label->setAutoFillBackground(false);
    label->move(units_.Pixels(leftTwips), units_.Pixels(topTwips));
    return label;
}

void FrmScore::SetCellText(QLabel* label, int column, const QString& text) {
    const Column& c = kColumns[column];
    // The right edge that text may reach, which is the cell's right border less the padding.
    const int cellRight = units_.Pixels(c.CellLeft + c.CellWidth - kCellPadding);
    const QFontMetrics metrics(label->font());
    if (c.Align & Qt::AlignRight) {
        // Numbers end at one right edge in their column; a wider one grows
        // to the left instead of running over the border.
        label->setText(text);
        label->adjustSize();
        const int width = metrics.horizontalAdvance(text) + 1;
        // If the usual left is 100 px, cellRight is 180 and the text is 90 px wide, left becomes
        // min(100, 90) = 90, but never less than the cell's padded left edge. The label then
        // reaches cellRight.
        const int left = std::max(std::min(units_.Pixels(c.LabelLeft), cellRight - width),
                                  units_.Pixels(c.CellLeft + kCellPadding));
        label->setGeometry(left, label->y(), cellRight - left, label->height());
        return;
    }
    // Text keeps its left edge; a name too long for its cell is shortened
    // with an ellipsis on screen (the table keeps it whole).
    const int room = cellRight - units_.Pixels(c.LabelLeft);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
    // The tooltip holds the full text only when it was shortened; otherwise it is emptied, which
    // removes an earlier one.
    label->setToolTip(shown == text ? QString() : text);
    SetLabelText(label, shown);
}

void FrmScore::SetLabelText(QLabel* label, const QString& text) {
    // Labels fit their text and keep their left edge.
    label->setText(text);
    label->adjustSize();
}

void FrmScore::CreateControls() {
    static const std::array<QString, 5> kTitles = {QStringLiteral("順位"), QStringLiteral("氏名"),
                                                   QStringLiteral("得点"), QStringLiteral("ｽﾃｰﾀｽ"),
                                                   QStringLiteral("日付・時刻")};
    for (const Column& column : kColumns) {
        QLabel* title = MakeLabel(column.TitleLeft, kHeaderLabelTop, Qt::AlignCenter);
        title->setObjectName(QStringLiteral("lblTitle_%1").arg(column.TitleIndex));
        // Titles are looked up by TitleIndex, not by position in kColumns, so the two orders may
        // differ.
        SetLabelText(title, kTitles[column.TitleIndex]);
        lblTitle_[column.TitleIndex] = title;
    }

    QPalette red = palette();
    // The status column gets its own palette so it draws in kStatusText.
    red.setColor(QPalette::WindowText, kStatusText);
    for (int i = 0; i < kScoreRows; ++i) {
        const int top = kRowLabelTop + kRowPitch * i;
        auto make = [&](ColumnIndex col, const char* name) {
            QLabel* label = MakeLabel(kColumns[col].LabelLeft, top, kColumns[col].Align);
            label->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
            return label;
        };
        lblNo_[i] = make(kColRank, "lblNo");
        lblName_[i] = make(kColName, "lblName");
        lblDate_[i] = make(kColDate, "lblDate");
        lblPoint_[i] = make(kColPoint, "lblPoint");
        lblStatus_[i] = make(kColStatus, "lblStatus");
        lblStatus_[i]->setPalette(red);
    }

    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    // textChanged also fires for setText made in code, which is why txtName_Change checks
    // filteringName_.
    connect(txtName_, &QLineEdit::textChanged, this, &FrmScore::txtName_Change);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(units_.Rect(kOkLeft, kButtonTop, kButtonWidth, kButtonHeight));
    // As the default button, OK takes Enter even while the name field has focus.
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &FrmScore::cmdOK_Click);

    cmdClear_ = new QPushButton(QStringLiteral("クリア"), this);
    cmdClear_->setObjectName(QStringLiteral("cmdClear"));
    cmdClear_->setGeometry(units_.Rect(kClearLeft, kButtonTop, kButtonWidth, kButtonHeight));
    connect(cmdClear_, &QPushButton::clicked, this, &FrmScore::cmdClear_Click);
}

void FrmScore::PlaceNear(QWidget* mainWindow) {
    if (!mainWindow) return;
    const QRect outer = mainWindow->frameGeometry();
    // The offset is a tenth of the outer width and height, rounded to nearest; 805 px gives 80.5,
    // which becomes 80 under the default rounding mode.
    move(outer.x() + static_cast<int>(std::nearbyint(outer.width() / 10.0)),
         outer.y() + static_cast<int>(std::nearbyint(outer.height() / 10.0)));
}

void FrmScore::ShowScores() {
    // This runs again after every clear, with whatever pendingResult_ holds then; a result below 0
    // means no row is being named.
    newRank_ = EnterPendingResult(table_, pendingResult_, score_, resultDate_, resultTime_);

    for (int i = 0; i < kScoreRows; ++i) {
        const ScoreEntry& row = table_[i];
        SetCellText(lblNo_[i], kColRank, QString::number(i + 1));
        // A row whose No is 0 or less is empty and shows dashes.
        if (row.No <= 0) {
            SetCellText(lblName_[i], kColName, kEmptyName);
            SetCellText(lblDate_[i], kColDate, kEmptyDate);
            SetCellText(lblPoint_[i], kColPoint, kEmptyPoint);
            SetCellText(lblStatus_[i], kColStatus, kEmptyStatus);
        } else {
            SetCellText(lblName_[i], kColName, row.Name);
            SetCellText(lblDate_[i], kColDate, FormatScoreDateTime(row.Date, row.Time));
            SetCellText(lblPoint_[i], kColPoint, FormatScorePoints(row.Point));
            SetCellText(lblStatus_[i], kColStatus, row.Status);
        }
    }

    if (newRank_ >= 0) {
        const int cellWidth = kColumns[kColName].CellWidth;
        const int fieldWidth = cellWidth - kNameFieldInset;
        // The field is centred in the name cell across and within the row's height down.
        const int left = kColumns[kColName].CellLeft + (cellWidth - fieldWidth) / 2;
        const int top = RowTop(newRank_) + (kRowHeight - kNameFieldHeight) / 2;
        txtName_->move(units_.Pixels(left), units_.Pixels(top));
        txtName_->clear();
        txtName_->show();
        txtName_->raise();
        // Clear is disabled while a row is being named, so the table cannot be emptied under that
        // row.
        cmdClear_->setEnabled(false);
        if (services_.TableChanged)
            services_.TableChanged({ScoreChangeKind::Entered, newRank_, {}});
    } else {
        txtName_->hide();
        cmdClear_->setEnabled(true);
    }
}

void FrmScore::txtName_Change(const QString& text) {
    if (filteringName_) return;
    QString name = text;
    const QString storable = StorableText(text);
    if (storable != text) {
        // Refuse what the score file could not give back unchanged.
        const int cursor = txtName_->cursorPosition();
        // Only the storable characters left of the cursor are counted, so the cursor stays just
        // after the last accepted character.
        const int kept = static_cast<int>(StorableText(text.left(cursor)).size());
        // The flag keeps this setText from running the handler again.
        filteringName_ = true;
        txtName_->setText(storable);
        txtName_->setCursorPosition(kept);
        filteringName_ = false;
        services_.Beep();
        name = storable;
    }
    // Edits reach the table only while the result is a clear or perfect one and a row is being
    // named. nameChanged_ tells done to report the naming.
    if ((pendingResult_ == kPendingCleared || pendingResult_ == kPendingPerfect) && newRank_ >= 0) {
        SetCellText(lblName_[newRank_], kColName, name);
        table_[newRank_].Name = name;
        nameChanged_ = true;
    }
}

void FrmScore::cmdOK_Click() {
    accept();
}

void FrmScore::cmdClear_Click() {
    if (!services_.ConfirmClear(this)) return;
    // A copy of the rows taken before clearing, handed to TableChanged with the Cleared change.
    const ScoreTable before = table_;
    ClearScores(table_);
    ShowScores();
    if (services_.TableChanged) services_.TableChanged({ScoreChangeKind::Cleared, -1, before});
}

void FrmScore::done(int result) {
    // OK, Enter and the close button all end the naming.
    pendingResult_ = -1;
    if (nameChanged_ && services_.TableChanged) {
        // The flag is cleared before reporting, so the Named change is sent once even if done runs
        // again.
        nameChanged_ = false;
        services_.TableChanged({ScoreChangeKind::Named, newRank_, {}});
    }
    QDialog::done(result);
}

void FrmScore::keyPressEvent(QKeyEvent* event) {
    // No cancel role: Escape does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmScore::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base showEvent, going to the name field when a row is being named and
    // to OK otherwise.
    if (!txtName_->isHidden())
        txtName_->setFocus(Qt::OtherFocusReason);
    else
        cmdOK_->setFocus(Qt::OtherFocusReason);
}

void FrmScore::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QColor line = palette().color(QPalette::WindowText);

    // Fills first, borders after, so that neighbours' shared lines stay whole.
    for (int c = 0; c < kColumnCount; ++c) {
        painter.fillRect(HeaderRect(units_, c), kHeaderFill);
        // Only the first kFilledRows rows get the podium fill.
        for (int i = 0; i < kFilledRows; ++i) painter.fillRect(CellRect(units_, i, c), kPodiumFill);
    }
    painter.setPen(QPen(line, 0));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a cosmetic pen covers one pixel past the right and bottom edges, so shrinking
    // by one keeps each outline inside its rectangle.
    auto outline = [&](const QRect& r) { painter.drawRect(r.adjusted(0, 0, -1, -1)); };
    for (int c = 0; c < kColumnCount; ++c) {
        outline(HeaderRect(units_, c));
        for (int i = 0; i < kScoreRows; ++i) outline(CellRect(units_, i, c));
    }

    const QRect frame = FrameRect(units_);
    constexpr int kFrameLine = 2;
    // The frame is four 2-pixel bars inside FrameRect; the bottom and right bars start at bottom()
    // and right() less the width plus 1, since those edges are inclusive.
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), kFrameLine), line);
    painter.fillRect(
        QRect(frame.left(), frame.bottom() - kFrameLine + 1, frame.width(), kFrameLine), line);
    painter.fillRect(QRect(frame.left(), frame.top(), kFrameLine, frame.height()), line);
    painter.fillRect(QRect(frame.right() - kFrameLine + 1, frame.top(), kFrameLine, frame.height()),
                     line);
}

}  // namespace tessary
