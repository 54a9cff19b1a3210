/*
 * Builds and runs the options dialog. Its layout is fixed in twips and turned into pixels for the
 * dialog's font. FormLoad fills the controls from the Settings reference, and each edit re-runs
 * UpdateControls, which enables OK only while the shown values differ from that reference. OK
 * writes the shown values into the reference and then through the injected save service. The test
 * button shakes the dialog by moving it and pumping events, and shakeTop_ marks a running shake so
 * that done() can put the dialog back.
 */
#include "settings/frm_options.h"

#include <algorithm>

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "base/twips.h"
#include "settings/shake_text_rule.h"
#include "settings/shake_value_edit.h"
#include "ui/application_title.h"
#include "ui/dialog_scale.h"
#include "ui/tool_window.h"

namespace tessary {
namespace {

// A rectangle in twips: left, top, width, height.
struct TwipsRect {
    int Left;
    int Top;
    int Width;
    int Height;
};

// Client area; the frame; the controls inside the frame; the buttons below it.
constexpr int kClientWidth = 4170;
constexpr int kClientHeight = 2205;
constexpr TwipsRect kFraEffect{150, 120, 3855, 1425};
constexpr TwipsRect kChkShake{180, 315, 2670, 195};
constexpr TwipsRect kLabel1{1650, 585, 810, 180};
constexpr TwipsRect kTxtShake{2520, 540, 405, 270};
constexpr TwipsRect kCmdShake{3000, 525, 675, 315};
constexpr TwipsRect kChkAction{180, 1020, 2670, 195};
constexpr TwipsRect kCmdOK{1095, 1665, 855, 420};
constexpr TwipsRect kCmdCancel{2220, 1665, 855, 420};

// The test shake: 16 jolts.
constexpr int kTestShakeCount = 16;

// kGreen is the background of the dialog, the frame and both check boxes.
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);

QRect ToPixels(const DialogUnits& units, const TwipsRect& r) {
    return units.Rect(r.Left, r.Top, r.Width, r.Height);
}

void SetColours(QWidget* widget, const QColor& text, const QColor* background) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    if (background) {
        // Check boxes would fill from the Button role; they take the
        // window's colour like the frame around them.
        palette.setColor(QPalette::Window, *background);
        widget->setBackgroundRole(QPalette::Window);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

// A check box is made wide enough for its whole caption in the font at
// hand, within its frame: a caption cut short reads as a fault.
void FitCaption(QCheckBox* box) {
    // Four pixels short of the frame's right edge. In a frame 257 px wide with the box at x 12,
    // room is 241: a size hint of 260 is cut to 241, while a hint narrower than the box leaves it
    // unchanged.
    const int room = box->parentWidget()->width() - box->x() - 4;
    const int wanted = std::min(box->sizeHint().width(), room);
    if (wanted > box->width()) box->resize(wanted, box->height());
}

int16_t CheckState(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

}  // namespace

FrmOptionsServices SystemFrmOptionsServices(const std::string& settingsKey) {
    FrmOptionsServices services;
    // settingsKey is captured by value, so the service does not depend on the caller's string.
    services.SaveSettings = [settingsKey](const Settings& settings) {
        return SaveSettings(settingsKey, settings);
    };
    services.Beep = [] { QApplication::beep(); };
    services.ShowSaveFailed = [](QWidget* dialog) {
        QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                        QStringLiteral("プログラム情報の設定に失敗しました。"), QMessageBox::Ok,
                        dialog);
        box.exec();
    };
    return services;
}

FrmOptions::FrmOptions(Settings& settings, FrmOptionsServices services, QWidget* parent)
    : QDialog(parent), settings_(settings), services_(std::move(services)) {
    // A tool-window title bar without buttons and without a task-bar entry.
    MakeToolWindow(*this, TitleBarButtons::None);
    setWindowTitle(QStringLiteral("オプション"));
    // The units must exist before setFixedSize and BuildControls, which both convert twips through
    // them.
    units_ = DialogUnits(DialogScale(font()));
    setFixedSize(units_.Size(kClientWidth, kClientHeight));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kGreen);
    setPalette(palette);
    setAutoFillBackground(true);
    BuildControls();
}

void FrmOptions::BuildControls() {
    fraEffect_ = new QGroupBox(QStringLiteral("効果"), this);
    fraEffect_->setObjectName(QStringLiteral("fraEffect"));
    fraEffect_->setGeometry(ToPixels(units_, kFraEffect));
    SetColours(fraEffect_, kYellow, &kGreen);

    chkShake_ = new QCheckBox(QStringLiteral("手札をめくる時ｳｲﾝﾄﾞｳを揺らす"), fraEffect_);
    chkShake_->setObjectName(QStringLiteral("chkShake"));
    chkShake_->setGeometry(ToPixels(units_, kChkShake));
    SetColours(chkShake_, kYellow, &kGreen);
    FitCaption(chkShake_);

    label1_ = new QLabel(QStringLiteral("揺れ具合 :"), fraEffect_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(ToPixels(units_, kLabel1));
    SetColours(label1_, kYellow, nullptr);
    label1_->adjustSize();

    txtShake_ = new ShakeValueEdit(services_.Beep, fraEffect_);
    txtShake_->setObjectName(QStringLiteral("txtShake"));
    txtShake_->setGeometry(ToPixels(units_, kTxtShake));

    cmdShake_ = new QPushButton(QStringLiteral("テスト"), fraEffect_);
    cmdShake_->setObjectName(QStringLiteral("cmdShake"));
    cmdShake_->setGeometry(ToPixels(units_, kCmdShake));

    chkAction_ = new QCheckBox(QStringLiteral("ｶｰﾄﾞの移動を表示する"), fraEffect_);
    chkAction_->setObjectName(QStringLiteral("chkAction"));
    chkAction_->setGeometry(ToPixels(units_, kChkAction));
    SetColours(chkAction_, kYellow, &kGreen);
    FitCaption(chkAction_);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(ToPixels(units_, kCmdOK));
    cmdOK_->setDefault(true);

    cmdCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(ToPixels(units_, kCmdCancel));

    // The frame and label take no focus, so Tab moves only among the inputs and buttons.
    fraEffect_->setFocusPolicy(Qt::NoFocus);
    label1_->setFocusPolicy(Qt::NoFocus);

    // clicked comes only from the player, not from setChecked, so FormLoad must call
    // UpdateControls itself. textChanged also fires on setText, so every value set in code passes
    // through txtShake_Change.
    connect(chkShake_, &QCheckBox::clicked, this, &FrmOptions::UpdateControls);
    connect(chkAction_, &QCheckBox::clicked, this, &FrmOptions::UpdateControls);
    connect(txtShake_, &QLineEdit::textChanged, this, &FrmOptions::txtShake_Change);
    connect(cmdShake_, &QPushButton::clicked, this, &FrmOptions::cmdShake_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &FrmOptions::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmOptions::reject);
}

void FrmOptions::FormLoad(const QWidget* mainWindow) {
    if (mainWindow) {
        // One tenth of the main window's outer size in from its corner.
        const QRect outer = mainWindow->frameGeometry();
        // Example: a main window framed at (100, 200), 800 by 600, puts the dialog at (180, 260).
        move(static_cast<int>(std::nearbyint(outer.x() + outer.width() / 10.0)),
             static_cast<int>(std::nearbyint(outer.y() + outer.height() / 10.0)));
    }
    // When the text changes, this already runs txtShake_Change before the check boxes are set; the
    // final UpdateControls settles the state.
    txtShake_->setText(QString::number(settings_.ShakeValue));
    chkShake_->setChecked(IsOptionOn(settings_.Shake));
    chkAction_->setChecked(IsOptionOn(settings_.Action));
    setTabOrder(chkShake_, txtShake_);
    setTabOrder(txtShake_, cmdShake_);
    setTabOrder(cmdShake_, chkAction_);
    setTabOrder(chkAction_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    chkShake_->setFocus();
    UpdateControls();
}

Settings FrmOptions::Shown() const {
    return {CheckState(chkShake_), static_cast<int16_t>(txtShake_->text().toInt()),
            CheckState(chkAction_)};
}

void FrmOptions::UpdateControls() {
    const bool shake = chkShake_->isChecked();
    txtShake_->setEnabled(shake);
    // A test needs a value to shake by, so an empty box disables it even while shaking is on.
    cmdShake_->setEnabled(shake && !txtShake_->text().isEmpty());

    // With nothing changed, OK stays disabled and only Cancel closes the dialog.
    cmdOK_->setEnabled(Shown() != settings_);
    cmdCancel_->setEnabled(true);
}

void FrmOptions::txtShake_Change() {
    const QString corrected = ShakeTextRule(txtShake_->text());
    // A text the rule leaves alone is final; otherwise the second pass, not this one, updates the
    // controls.
    if (corrected != txtShake_->text()) {
        txtShake_->setText(corrected);  // runs this again with valid text
        return;
    }
    UpdateControls();
}

void FrmOptions::cmdShake_Click() {
    // The test is has_value, not the stored y, so a dialog at y 0 still counts as shaking. It also
    // stops a second click, arriving through processEvents, from starting a nested shake.
    if (shakeTop_) return;  // already shaking
    const int amplitude = ShakeAmplitude(static_cast<int16_t>(txtShake_->text().toInt()));
    // Each move is computed in twips from the starting position and converted back, so rounding
    // never accumulates.
    const double top = y() * kTwipsPerPixel;
    shakeTop_ = y();
    // Handling pending events lets OK, Cancel or the end of the program in
    // between: done() then puts the dialog back, and it may even be gone.
    QPointer<FrmOptions> self(this);
    int sign = 1;
    // Each of the 16 rounds moves the dialog amplitude twips to one side of its start and back,
    // switching sides every round; a done() during the events clears shakeTop_ and ends the loop.
    for (int i = 0; i < kTestShakeCount && shakeTop_; ++i) {
        move(x(), TwipsToPixels(top + amplitude * sign));
        QApplication::processEvents();
        // self is null once the dialog was deleted during the events, and no member may be touched
        // after that.
        if (!self) return;
        if (!shakeTop_) break;
        move(x(), TwipsToPixels(top));
        QApplication::processEvents();
        if (!self) return;
        sign = -sign;
    }
    shakeTop_.reset();
}

void FrmOptions::cmdOK_Click() {
    // settings_ takes the shown values before the save. When the save fails or there is no save
    // service, they stay in settings_ and the dialog stays open after the warning.
    settings_ = Shown();
    if (services_.SaveSettings && services_.SaveSettings(settings_)) {
        accept();
        return;
    }
    if (services_.ShowSaveFailed) services_.ShowSaveFailed(this);
}

void FrmOptions::done(int result) {
    if (shakeTop_) {
        // Closed during the test shake: stop it where it began.
        move(x(), *shakeTop_);
        shakeTop_.reset();
    }
    QDialog::done(result);
}

}  // namespace tessary
