// The options dialog driven through simulated keys and clicks.

#include <memory>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "settings/frm_options.h"
#include "settings/options_dialog.h"
#include "settings/reg_file_key_store.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/settings_print.h"

namespace tessary {
namespace {

const std::string kKey = "Software\\Quorvane Software\\TVK\\Settings";

// Calls `check` on the first visible modal widget of type T once one is up.
template <typename T, typename F>
void WhenModalAppears(F check) {
    // The closure holds a shared pointer to itself, so every 10 ms timer can schedule the same
    // polling step again until a modal widget of type T is active. After check runs, no further
    // step is scheduled.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [poll, check] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            check(widget);
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    // Starting on a timer lets the caller go on into the blocking call whose modal loop runs these
    // polls.
    QTimer::singleShot(0, *poll);
}

// Opens a real FrmOptions, but replaces saving, beeping and the failure message with recorders.
// Tests can then count them and make a save fail.
class OptionsDialogTest : public ::testing::Test {
  protected:
    // The dialog gets settings_, and tests read settings_ afterwards to see which values it put in
    // force.
    void Open(Settings initial) {
        settings_ = initial;
        FrmOptionsServices services;
        services.SaveSettings = [this](const Settings& s) {
            saved_.push_back(s);
            // Each save attempt is recorded whether it succeeds or not. saveSucceeds_ decides the
            // result.
            return saveSucceeds_;
        };
        services.Beep = [this] { ++beeps_; };
        services.ShowSaveFailed = [this](QWidget*) { ++failureMessages_; };
        OpenWith(std::move(services));
    }

    // FormLoad fills the controls before the dialog is shown. The wait for an active window
    // matters because the focus and key tests need it.
    void OpenWith(FrmOptionsServices services) {
        dialog_ = std::make_unique<FrmOptions>(settings_, std::move(services));
        dialog_->FormLoad(nullptr);
        dialog_->show();
        dialog_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    }

    template <typename T>
    T* Child(const char* name) {
        // A missing child fails the test but still returns null, so the caller must not rely on
        // it.
        T* child = dialog_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QCheckBox* ChkShake() { return Child<QCheckBox>("chkShake"); }
    QCheckBox* ChkAction() { return Child<QCheckBox>("chkAction"); }
    QLineEdit* TxtShake() { return Child<QLineEdit>("txtShake"); }
    QPushButton* CmdShake() { return Child<QPushButton>("cmdShake"); }
    QPushButton* CmdOK() { return Child<QPushButton>("cmdOK"); }
    QPushButton* CmdCancel() { return Child<QPushButton>("cmdCancel"); }

    // Gives the field the focus the way the player does, with Tab.
    void FocusFieldWithTab() {
        // Tab from the check box is the route that makes the field select its whole text, as the
        // focus test checks.
        ChkShake()->setFocus();
        QTest::keyClick(ChkShake(), Qt::Key_Tab);
        ASSERT_TRUE(TxtShake()->hasFocus());
    }

    Settings settings_;
    bool saveSucceeds_ = true;
    // Every settings value passed to SaveSettings, in order, successful or not.
    std::vector<Settings> saved_;
    // Count of refused key presses.
    int beeps_ = 0;
    // Count of calls to ShowSaveFailed.
    int failureMessages_ = 0;
    std::unique_ptr<FrmOptions> dialog_;
};

TEST_F(OptionsDialogTest, OpensWithTheDefaults) {
    // Nothing differs from the opening values yet, so OK starts disabled.
    Open({1, 2, 1});
    EXPECT_TRUE(ChkShake()->isChecked());
    EXPECT_TRUE(ChkAction()->isChecked());
    EXPECT_EQ(TxtShake()->text(), "2");
    EXPECT_TRUE(TxtShake()->isEnabled());
    EXPECT_TRUE(CmdShake()->isEnabled());
    EXPECT_FALSE(CmdOK()->isEnabled());
    EXPECT_TRUE(CmdCancel()->isEnabled());
    EXPECT_TRUE(ChkShake()->hasFocus());
}

TEST_F(OptionsDialogTest, HasTheCaptionsGeometryAndFrame) {
    Open({1, 2, 1});
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("オプション"));
    EXPECT_EQ(dialog_->size(), QSize(278, 147));  // 4170 x 2205 twips
    EXPECT_EQ(dialog_->minimumSize(), dialog_->maximumSize());
    const Qt::WindowFlags flags = dialog_->windowFlags();
    // A tool window with no close, minimise or maximise buttons.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);

    struct Expected {
        const char* name;
        QString caption;
        QRect pixels;
    };
    const std::vector<Expected> expected{
        {"fraEffect", QStringLiteral("効果"), {10, 8, 257, 95}},
        {"chkShake", QStringLiteral("手札をめくる時ｳｲﾝﾄﾞｳを揺らす"), {12, 21, 178, 13}},
        {"cmdShake", QStringLiteral("テスト"), {200, 35, 45, 21}},
        {"chkAction", QStringLiteral("ｶｰﾄﾞの移動を表示する"), {12, 68, 178, 13}},
        {"cmdOK", QStringLiteral("OK"), {73, 111, 57, 28}},
        {"cmdCancel", QStringLiteral("ｷｬﾝｾﾙ"), {148, 111, 57, 28}},
    };
    for (const Expected& e : expected) {
        QWidget* widget = Child<QWidget>(e.name);
        ASSERT_NE(widget, nullptr);
        // Check boxes must reach their caption's size hint, capped at 257 - 12 - 4 = 241 pixels,
        // and must never pass the right edge of the 257-pixel frame.
        if (qobject_cast<QCheckBox*>(widget)) {
            // Check boxes keep their place and height and grow, inside
            // their frame, until the whole caption shows.
            EXPECT_EQ(widget->pos(), e.pixels.topLeft()) << e.name;
            EXPECT_EQ(widget->height(), e.pixels.height()) << e.name;
            EXPECT_GE(widget->width(), e.pixels.width()) << e.name;
            EXPECT_GE(widget->width(), std::min(widget->sizeHint().width(), 257 - 12 - 4))
                << e.name;
            EXPECT_LE(widget->x() + widget->width(), 257) << e.name;
        } else {
            EXPECT_EQ(widget->geometry(), e.pixels) << e.name;
        }
        // Every widget in the list is either a group box or a button.
        const QString caption = qobject_cast<QGroupBox*>(widget)
                                    ? qobject_cast<QGroupBox*>(widget)->title()
                                    : qobject_cast<QAbstractButton*>(widget)->text();
        EXPECT_EQ(caption, e.caption) << e.name;
    }
    EXPECT_EQ(TxtShake()->geometry(), QRect(168, 36, 27, 18));
    EXPECT_EQ(TxtShake()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // With no input method, only direct key presses reach the field.
    EXPECT_FALSE(TxtShake()->testAttribute(Qt::WA_InputMethodEnabled));
    auto* label = Child<QLabel>("Label1");
    EXPECT_EQ(label->text(), QStringLiteral("揺れ具合 :"));
    EXPECT_EQ(label->pos(), QPoint(110, 39));
    EXPECT_EQ(label->size(), label->sizeHint()) << "sized to its text";
    EXPECT_TRUE(CmdOK()->isDefault());

    // Green everywhere but the controls; yellow captions.
    const QImage image = dialog_->grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(260, 105), QColor(0, 128, 0));
    EXPECT_EQ(ChkShake()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(ChkAction()->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    // Near-yellow means red and green above 200 and blue below 80, so smoothed text edges still
    // count. One such pixel in an area shows a caption drawn in yellow.
    auto countYellow = [&](QRect area) {
        int yellow = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
            }
        }
        return yellow;
    };
    EXPECT_GT(countYellow(QRect(10, 2, 60, 14)), 0) << "frame caption";
    EXPECT_GT(countYellow(QRect(110, 47, 54, 12)), 0) << "label";
    EXPECT_GT(countYellow(QRect(30, 29, 150, 13)), 0) << "check box caption";
}

TEST_F(OptionsDialogTest, KeyboardOrderAndSelectAllOnFocus) {
    Open({1, 2, 1});
    std::vector<QString> order;
    QWidget* w = ChkShake();
    // The focus chain also passes through widgets that take no focus or have no object name. The
    // inner loop skips them, so only the six named controls are listed.
    for (int i = 0; i < 6; ++i) {
        order.push_back(w->objectName());
        do {
            w = w->nextInFocusChain();
        } while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty());
    }
    EXPECT_EQ(order, (std::vector<QString>{"chkShake", "txtShake", "cmdShake", "chkAction", "cmdOK",
                                           "cmdCancel"}));
    FocusFieldWithTab();
    EXPECT_EQ(TxtShake()->selectedText(), "2");
}

// Space toggles the focused check box. OK is enabled only while the shown values differ from the
// opening ones, so toggling back disables it again.
TEST_F(OptionsDialogTest, UncheckingShakeDisablesItsControlsAndEnablesOK) {
    Open({1, 2, 1});
    QTest::keyClick(ChkShake(), Qt::Key_Space);
    EXPECT_FALSE(ChkShake()->isChecked());
    EXPECT_FALSE(TxtShake()->isEnabled());
    EXPECT_FALSE(CmdShake()->isEnabled());
    EXPECT_TRUE(CmdOK()->isEnabled());
    QTest::keyClick(ChkShake(), Qt::Key_Space);
    EXPECT_TRUE(TxtShake()->isEnabled());
    EXPECT_TRUE(CmdShake()->isEnabled());
    EXPECT_FALSE(CmdOK()->isEnabled());

    QTest::keyClick(ChkAction(), Qt::Key_Space);
    EXPECT_TRUE(CmdOK()->isEnabled());
    QTest::keyClick(ChkAction(), Qt::Key_Space);
    EXPECT_FALSE(CmdOK()->isEnabled());
}

TEST_F(OptionsDialogTest, DeletingEverythingLeavesOne) {
    // Tab selects "57", and Delete empties the field, which then shows the minimum, 1. Since 1
    // differs from 57, OK becomes enabled. Backspace on "1" again gives 1.
    Open({1, 57, 1});
    FocusFieldWithTab();
    QTest::keyClick(TxtShake(), Qt::Key_Delete);
    EXPECT_EQ(TxtShake()->text(), "1");
    EXPECT_TRUE(CmdOK()->isEnabled());
    QTest::keyClick(TxtShake(), Qt::Key_End);
    QTest::keyClick(TxtShake(), Qt::Key_Backspace);
    EXPECT_EQ(TxtShake()->text(), "1");
    EXPECT_EQ(beeps_, 0);
}

TEST_F(OptionsDialogTest, TypingNinesStopsAtTwoHundred) {
    // Trace: 9 gives "9", keypad 9 gives "99", and 9 gives "999", which is held to the maximum
    // 200. A fourth digit is refused without a beep. Replacing everything with 0 gives the
    // minimum, 1.
    Open({1, 2, 1});
    FocusFieldWithTab();
    QTest::keyClick(TxtShake(), Qt::Key_9);
    EXPECT_EQ(TxtShake()->text(), "9");
    QTest::keyClick(TxtShake(), Qt::Key_9, Qt::KeypadModifier);
    EXPECT_EQ(TxtShake()->text(), "99");
    QTest::keyClick(TxtShake(), Qt::Key_9);
    EXPECT_EQ(TxtShake()->text(), "200");
    QTest::keyClick(TxtShake(), Qt::Key_5);
    EXPECT_EQ(TxtShake()->text(), "200") << "at most three digits";

    TxtShake()->selectAll();
    QTest::keyClick(TxtShake(), Qt::Key_0);
    EXPECT_EQ(TxtShake()->text(), "1");
    EXPECT_EQ(beeps_, 0);
}

// Each refused key must leave "42" alone and add its beeps. Ctrl+V counts two: one for the Ctrl
// press itself and one for V with Ctrl held.
TEST_F(OptionsDialogTest, OtherKeysBeepAndChangeNothing) {
    Open({1, 42, 1});
    FocusFieldWithTab();
    QTest::keyClick(TxtShake(), Qt::Key_End);
    // Key, modifiers, beeps: a held Ctrl is a refused key of its own.
    const std::vector<std::tuple<Qt::Key, Qt::KeyboardModifiers, int>> refused{
        {Qt::Key_A, Qt::NoModifier, 1},         {Qt::Key_Up, Qt::NoModifier, 1},
        {Qt::Key_Down, Qt::NoModifier, 1},      {Qt::Key_Control, Qt::NoModifier, 1},
        {Qt::Key_Minus, Qt::NoModifier, 1},     {Qt::Key_Space, Qt::NoModifier, 1},
        {Qt::Key_Insert, Qt::ShiftModifier, 1}, {Qt::Key_V, Qt::ControlModifier, 2},
    };
    int expectedBeeps = 0;
    for (const auto& [key, modifiers, beeps] : refused) {
        QTest::keyClick(TxtShake(), key, modifiers);
        expectedBeeps += beeps;
        EXPECT_EQ(beeps_, expectedBeeps) << key;
        EXPECT_EQ(TxtShake()->text(), "42") << key;
    }
    // Let through without a beep: moving about and Shift.
    for (const Qt::Key key :
         {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Shift}) {
        QTest::keyClick(TxtShake(), key);
    }
    EXPECT_EQ(beeps_, expectedBeeps);
    // From the end, Left puts the cursor between 4 and 2, so Backspace removes the 4.
    QTest::keyClick(TxtShake(), Qt::Key_Left);
    QTest::keyClick(TxtShake(), Qt::Key_Backspace);
    EXPECT_EQ(TxtShake()->text(), "2");
    // The single beep comes from the Ctrl press, and the digit is not typed.
    QTest::keyClick(TxtShake(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(TxtShake()->text(), "2") << "Ctrl with a digit types nothing";
    EXPECT_EQ(beeps_, expectedBeeps + 1) << "only Ctrl beeps";
}

TEST_F(OptionsDialogTest, StoredOutOfRangeValuesShowAsTheDialogCanShowThem) {
    // 500 is shown as the maximum 200 and -1 as unchecked. The shown values differ from the stored
    // ones, so OK starts enabled and stores {0, 200, 0}.
    Open({5, 500, -1});
    EXPECT_EQ(TxtShake()->text(), "200");
    EXPECT_FALSE(ChkShake()->isChecked()) << "5 counts as off";
    EXPECT_FALSE(ChkAction()->isChecked());
    EXPECT_FALSE(TxtShake()->isEnabled());
    EXPECT_TRUE(CmdOK()->isEnabled());
    QTest::mouseClick(CmdOK(), Qt::LeftButton);
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0], (Settings{0, 200, 0}));
    EXPECT_EQ(settings_.ShakeValue, 200);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);

    // A negative stored value is shown as the minimum, 1.
    Open({1, -7, 1});
    EXPECT_EQ(TxtShake()->text(), "1");
}

TEST_F(OptionsDialogTest, EscapeClosesWithoutChange) {
    // The check box and the field are both changed before Escape, yet nothing reaches settings_ or
    // the store.
    Open({1, 2, 1});
    QTest::keyClick(ChkAction(), Qt::Key_Space);
    FocusFieldWithTab();
    QTest::keyClick(TxtShake(), Qt::Key_7);
    QTest::keyClick(TxtShake(), Qt::Key_Escape);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_TRUE(saved_.empty());
    EXPECT_EQ(settings_.ShakeValue, 2);
    EXPECT_EQ(settings_.Action, 1);
    EXPECT_EQ(beeps_, 0);
}

TEST_F(OptionsDialogTest, EnterConfirmsOnlyWhenOKIsEnabled) {
    Open({1, 2, 1});
    FocusFieldWithTab();
    // OK is the default button but is disabled, so Return does nothing.
    QTest::keyClick(TxtShake(), Qt::Key_Return);
    EXPECT_TRUE(dialog_->isVisible()) << "nothing changed, OK is disabled";
    EXPECT_TRUE(saved_.empty());

    // Tab left "2" selected, so 5 replaces it. Keypad Enter then confirms through the now enabled
    // default OK.
    QTest::keyClick(TxtShake(), Qt::Key_5);
    QTest::keyClick(TxtShake(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(dialog_->isVisible());
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(settings_.ShakeValue, 5);
    EXPECT_EQ(beeps_, 0);
}

TEST_F(OptionsDialogTest, FailedSaveShowsTheMessageAndStaysOpen) {
    saveSucceeds_ = false;
    Open({1, 2, 1});
    QTest::keyClick(ChkShake(), Qt::Key_Space);
    QTest::mouseClick(CmdOK(), Qt::LeftButton);
    EXPECT_EQ(failureMessages_, 1);
    EXPECT_TRUE(dialog_->isVisible());
    // The second OK retries the save, so saved_ reaches 2.
    EXPECT_EQ(settings_.Shake, 0) << "the new values are in force anyway";
    // OK tries again; Cancel then closes.
    QTest::mouseClick(CmdOK(), Qt::LeftButton);
    EXPECT_EQ(saved_.size(), 2u);
    QTest::mouseClick(CmdCancel(), Qt::LeftButton);
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(OptionsDialogTest, FailedSaveMessageBoxWordingAndIcon) {
    settings_ = {1, 2, 1};
    // The system services supply the real message box; only saving and beeping are replaced.
    FrmOptionsServices services = SystemFrmOptionsServices(kKey);
    services.SaveSettings = [](const Settings&) { return false; };
    services.Beep = [] {};
    OpenWith(std::move(services));
    QTest::keyClick(ChkShake(), Qt::Key_Space);

    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Registered before the click, because the click blocks in the message box's modal loop.
    // Pressing Ok ends that loop so the test can go on.
    WhenModalAppears<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(CmdOK(), Qt::LeftButton);
    EXPECT_EQ(text, QStringLiteral("プログラム情報の設定に失敗しました。"));
    EXPECT_EQ(title, "Tessary");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::Ok);
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(OptionsDialogTest, PastedTextIsCleanedToItsDigits) {
    Open({1, 2, 1});
    const std::vector<std::pair<QString, QString>> pastes{
        {"a1b2", "12"}, {"abc", "1"}, {"12345", "200"}, {"-3", "1"}};
    for (const auto& [pasted, shown] : pastes) {
        QApplication::clipboard()->setText(pasted);
        TxtShake()->selectAll();
        TxtShake()->paste();
        EXPECT_EQ(TxtShake()->text(), shown) << pasted.toStdString();
    }
}

// The real store writes each setting as two bytes, low byte first. Shake off gives 00,00, the
// typed 5 gives 05,00, and Action stays 01,00.
TEST_F(OptionsDialogTest, OKWritesTheTwoByteValuesToTheStore) {
    QTemporaryDir root;
    settings_ = {1, 2, 1};
    FrmOptionsServices services = SystemFrmOptionsServices(kKey);
    services.SaveSettings = [&root](const Settings& s) {
        RegFileKeyStore store(root.path());
        return SaveSettings(store, kKey, s);
    };
    OpenWith(std::move(services));

    FocusFieldWithTab();
    // Tab selected "2", so 5 replaces it.
    QTest::keyClick(TxtShake(), Qt::Key_5);
    QTest::keyClick(ChkShake(), Qt::Key_Space);  // shake off
    QTest::mouseClick(CmdOK(), Qt::LeftButton);
    EXPECT_FALSE(dialog_->isVisible());

    QFile file(root.path() + "/Quorvane Software/TVK/Settings.reg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(
        text.endsWith("\"Shake\"=hex:00,00\n"
                      "\"ShakeValue\"=hex:05,00\n"
                      "\"Action\"=hex:01,00\n"))
        << text.toStdString();
}

// OK on a disk that takes no more bytes: the message, the dialog stays open
// with the new values in force, and the stored file keeps its old bytes.
TEST_F(OptionsDialogTest, OKOnAFullDiskShowsTheMessageAndKeepsTheOldFile) {
    // A first save with room writes the file whose bytes must survive the failing save.
    QTemporaryDir root;
    const QString keyFile = root.path() + "/Quorvane Software/TVK/Settings.reg";
    {
        RegFileKeyStore store(root.path());
        ASSERT_TRUE(SaveSettings(store, kKey, Settings{1, 2, 1}));
    }
    QFile file(keyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();

    settings_ = {1, 2, 1};
    FrmOptionsServices services = SystemFrmOptionsServices(kKey);
    services.SaveSettings = [&root](const Settings& s) {
        RegFileKeyStore store(root.path());
        return SaveSettings(store, kKey, s);
    };
    services.ShowSaveFailed = [this](QWidget*) { ++failureMessages_; };
    OpenWith(std::move(services));

    QTest::keyClick(ChkShake(), Qt::Key_Space);  // shake off
    {
        // A size limit of 0 makes every write fail until the block ends and the limit is lifted.
        test::ScopedFileSizeLimit full(0);
        ASSERT_TRUE(full.Active());
        QTest::mouseClick(CmdOK(), Qt::LeftButton);
    }
    EXPECT_EQ(failureMessages_, 1);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(settings_.Shake, 0) << "the new values are in force anyway";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    file.close();
    // No leftover file, hidden or not, may remain beside the settings file after the failed save.
    EXPECT_EQ(QDir(root.path() + "/Quorvane Software/TVK").entryList(QDir::Files | QDir::Hidden),
              QStringList{"Settings.reg"});

    // With room again, OK stores the values and closes.
    QTest::mouseClick(CmdOK(), Qt::LeftButton);
    // The second OK succeeds, so the failure count stays at 1.
    EXPECT_EQ(failureMessages_, 1);
    EXPECT_FALSE(dialog_->isVisible());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\"Shake\"=hex:00,00\n"));
}

// Follows the dialog's top edge through a test shake.
class MoveRecorder : public QObject {
  public:
    // Top edge of the watched widget after each move made by the program.
    std::vector<int> tops;
    std::function<void()> onFirstMove;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Moves made by the program, not the window system's later reports of them.
        if (event->type() == QEvent::Move && !event->spontaneous()) {
            tops.push_back(static_cast<QWidget*>(watched)->y());
            // The callback is cleared before it runs, so it fires on the first move only.
            if (onFirstMove) std::exchange(onFirstMove, nullptr)();
        }
        return false;
    }
};

TEST_F(OptionsDialogTest, TestButtonShakesSixteenTimesAndComesBack) {
    Open({1, 200, 1});
    // The move is settled before recording, so top is the place the shake must return to.
    dialog_->move(300, 300);
    QApplication::processEvents();
    const int top = dialog_->y();
    MoveRecorder recorder;
    dialog_->installEventFilter(&recorder);
    // The click returns only after the whole shake is done. The shake lets events through as it
    // runs, which the filter records.
    QTest::mouseClick(CmdShake(), Qt::LeftButton);
    dialog_->removeEventFilter(&recorder);

    // 1600 twips are 106.7 pixels: down, back, up, back, eight times over.
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i) {
        expected.insert(expected.end(), {top + 107, top, top - 107, top});
    }
    EXPECT_EQ(recorder.tops, expected);
    EXPECT_EQ(dialog_->y(), top);
    EXPECT_EQ(settings_.ShakeValue, 200) << "the test changes no setting";
    // A test shake does not count as a change, so OK stays disabled.
    EXPECT_FALSE(CmdOK()->isEnabled());
}

TEST_F(OptionsDialogTest, TestShakeUsesTheFieldNotTheSetting) {
    Open({1, 2, 1});
    dialog_->move(300, 300);
    QApplication::processEvents();
    // Tab selected "2", so typing 3 then 0 gives "30". At 8 twips per unit (200 gives 1600), 30
    // gives 240 twips, and at 15 twips per pixel that is 16 pixels.
    FocusFieldWithTab();
    QTest::keyClick(TxtShake(), Qt::Key_3);
    QTest::keyClick(TxtShake(), Qt::Key_0);
    MoveRecorder recorder;
    dialog_->installEventFilter(&recorder);
    CmdShake()->click();
    dialog_->removeEventFilter(&recorder);
    // Eight rounds of four moves.
    ASSERT_EQ(recorder.tops.size(), 32u);
    EXPECT_EQ(recorder.tops[0], 300 + 16);  // 240 twips
    EXPECT_EQ(recorder.tops[2], 300 - 16);
    EXPECT_EQ(settings_.ShakeValue, 2);
}

TEST_F(OptionsDialogTest, CancelDuringTheShakeStopsItWithoutReopening) {
    Open({1, 200, 1});
    dialog_->move(300, 300);
    QApplication::processEvents();
    MoveRecorder recorder;
    // The press arrives while the shake lets pending events through.
    recorder.onFirstMove = [this] { QTimer::singleShot(0, CmdCancel(), &QPushButton::click); };
    dialog_->installEventFilter(&recorder);
    CmdShake()->click();
    dialog_->removeEventFilter(&recorder);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(recorder.tops, (std::vector<int>{300 + 107, 300})) << "one jolt, put back, no more";
    // Later events must not move or reopen the closed dialog.
    QApplication::processEvents();
    EXPECT_EQ(dialog_->y(), 300);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(saved_.empty());
}

TEST_F(OptionsDialogTest, OKDuringTheShakeStoresAndStops) {
    Open({1, 200, 0});
    // Action goes from 0 to 1 so that OK is enabled when the queued click arrives. After two moves
    // the values are stored and the shake stops.
    QTest::keyClick(ChkAction(), Qt::Key_Space);
    MoveRecorder recorder;
    recorder.onFirstMove = [this] { QTimer::singleShot(0, CmdOK(), &QPushButton::click); };
    dialog_->installEventFilter(&recorder);
    CmdShake()->click();
    dialog_->removeEventFilter(&recorder);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(recorder.tops.size(), 2u);
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(settings_.Action, 1);
}

TEST_F(OptionsDialogTest, DialogDestroyedDuringTheShakeIsNoCrash) {
    Open({1, 200, 1});
    QPointer<QPushButton> button = CmdShake();
    // The dialog is destroyed from a timer while the shake is letting events through. The QPointer
    // shows the button went with it.
    QTimer::singleShot(0, [this] { dialog_.reset(); });
    button->click();
    EXPECT_EQ(dialog_, nullptr);
    EXPECT_TRUE(button.isNull());
}

TEST(OpenOptionsDialog, PlacesTheDialogAndDiscardsItAfterwards) {
    QTemporaryDir config;
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    // The real store writes under XDG_CONFIG_HOME, which is pointed at a temporary folder here and
    // restored at the end.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 800, 600);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    const QRect outer = mainWindow.frameGeometry();

    Settings settings{1, 2, 1};
    QPoint placed;
    QString shown;
    // Runs inside the dialog's modal loop. It records the placement and the field, turns Action
    // off and confirms.
    WhenModalAppears<FrmOptions>([&](FrmOptions* dialog) {
        placed = dialog->frameGeometry().topLeft();
        shown = dialog->findChild<QLineEdit*>("txtShake")->text();
        QTest::keyClick(dialog->findChild<QCheckBox*>("chkAction"), Qt::Key_Space);
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    OpenOptionsDialog(&mainWindow, settings, kKey);

    // The dialog's frame is placed one tenth of the main window's outer width and height in from
    // its corner. For an 800 by 600 outer frame that is 80 and 60 pixels in.
    EXPECT_EQ(placed, QPoint(outer.x() + outer.width() / 10, outer.y() + outer.height() / 10));
    EXPECT_EQ(shown, "2");
    // Once closed, no dialog is left as a child of the main window.
    EXPECT_TRUE(mainWindow.findChildren<FrmOptions*>().isEmpty());
    EXPECT_EQ(settings.Action, 0);
    QFile file(config.path() + "/Quorvane Software/TVK/Settings.reg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\"Action\"=hex:00,00\n"));

    // A second opening starts from the settings again, with a new dialog.
    WhenModalAppears<FrmOptions>([&](FrmOptions* dialog) {
        shown = dialog->findChild<QCheckBox*>("chkAction")->isChecked() ? "on" : "off";
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    OpenOptionsDialog(&mainWindow, settings, kKey);
    EXPECT_EQ(shown, "off");
    EXPECT_TRUE(mainWindow.findChildren<FrmOptions*>().isEmpty());

    if (oldXdg.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", oldXdg);
    }
}

}  // namespace
}  // namespace tessary
