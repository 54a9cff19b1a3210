// The program's parts put together as the start-up code puts them together
// (main window, the program's own host over its state, the real dialogs and
// stores), driven in one process: a game played to a clear through presses
// on the table, the name typed into the score dialog, the score file written
// at the close and read back; options changed in their dialog acting on the
// next turned card and kept in the store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/app_paths.h"
#include "app/program_host.h"
#include "scores/frm_score.h"
#include "scores/score_file.h"
#include "settings/frm_options.h"
#include "settings/settings.h"
#include "table/model/headless_table.h"
#include "table/window/frm_main.h"
#include "table/window/table_view.h"
#include "tests/e2e/greedy_player.h"
#include "tests/support/settings_print.h"

namespace tessary::e2e {
namespace {

// Runs `handle` once on the first modal dialog of type T that shows up,
// from the event loop the dialog runs.
template <typename T>
class WhenModal {
  public:
    explicit WhenModal(std::function<void(T&)> handle) : handle_(std::move(handle)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            timer_.stop();
            ++seen_;
            handle_(*dialog);
        });
        timer_.start(20);
    }
    int Seen() const { return seen_; }

  private:
    std::function<void(T&)> handle_;
    QTimer timer_;
    int seen_ = 0;
};

// Runs `handle` whenever a widget of type T is about to be shown: before
// it appears, and before any event loop it runs has handled an event.
template <typename T>
class WhenShown : public QObject {
  public:
    explicit WhenShown(std::function<void()> handle) : handle_(std::move(handle)) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<T*>(watched) != nullptr) handle_();
        return false;
    }

  private:
    std::function<void()> handle_;
};

// Every position the window is moved to, as the window sees it.
class MoveRecorder : public QObject {
  public:
    explicit MoveRecorder(QWidget& window) : window_(window) { window.installEventFilter(this); }
    ~MoveRecorder() override { window_.removeEventFilter(this); }
    std::vector<int> Tops;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Move) {
            Tops.push_back(static_cast<QMoveEvent*>(event)->pos().y());
        }
        return false;
    }

  private:
    QWidget& window_;
};

// The first seed from which the greedy habit clears the field, with every
// hand card gone (perfect) or not.
std::optional<uint32_t> FindClearingSeed(bool perfect) {
    for (uint32_t seed = 1; seed < 30000; ++seed) {
        HeadlessTable headless;
        headless.Window().Options = {0, 2, 0};
        headless.DealDeck(DeckFromSeed(seed));
        const Game& game = headless.CurrentGame();
        const TableModel& model = headless.Model();
        const Presser direct{
            [&](int16_t slot, int button) { headless.Input().PressCard(slot, button); },
            [&] { headless.Input().PressHandSpot(); }};
        if (PlayGreedily(game, model, direct) < 0 || game.State.FieldCount != 0) continue;
        bool handEmpty = true;
        for (int s = kFirstHandSlot; s <= kLastSlot; ++s)
            handEmpty = handEmpty && !game.State.OnTable[s];
        if (handEmpty == perfect && game.State.Score > 0) return seed;
    }
    return std::nullopt;
}

// Types text as the player does: ASCII on the keyboard, everything else
// as an input method delivers it, one committed string per run.
void TypeText(QWidget* field, const QString& text) {
    qsizetype i = 0;
    while (i < text.size()) {
        const bool ascii = text.at(i).unicode() < 0x80;
        qsizetype end = i;
        while (end < text.size() && (text.at(end).unicode() < 0x80) == ascii) ++end;
        const QString run = text.mid(i, end - i);
        if (ascii) {
            QTest::keyClicks(field, run);
        } else {
            QInputMethodEvent composing;
            composing.setCommitString(run);
            QApplication::sendEvent(field, &composing);
        }
        i = end;
    }
}

class ProgramInProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The player's settings store lives under the test's folder.
        savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
        state_.SettingsKey = SettingsKey;
        state_.Settings = {0, 2, 0};
        state_.AppPath = AppPathFrom(dir_.filePath("bin"));
        state_.ScoreFileName = QStringLiteral("TVKSCR.DAT");
        state_.ScoreFolder = state_.AppPath;
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("bin")));
    }
    void TearDown() override {
        windows_.clear();
        if (savedConfigHome_.isNull()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", savedConfigHome_);
        }
    }

    // The program's own services, with the score file writes counted and
    // no alert sound.
    ProgramServices CountingServices() {
        ProgramServices services = SystemProgramServices();
        services.Beep = [] {};
        auto save = services.SaveScores;
        services.SaveScores = [this, save](const ScoreTable& table, const ScoreChanges& changes,
                                           const QString& folder, const QString& file,
                                           ScoreTable* saved, QString* problem) {
            ++saves_;
            return save(table, changes, folder, file, saved, problem);
        };
        return services;
    }

    // The main window over the program's own host, as the start-up makes them.
    struct Program {
        Program(ProgramState& state, ProgramServices services)
            : Host(state, std::move(services)), Window(Host) {
            Host.SetMainWindow(&Window);
        }
        ProgramHost Host;
        FrmMain Window;
    };

    FrmMain& OpenWindow(ProgramState& state) {
        windows_.push_back(std::make_unique<Program>(state, CountingServices()));
        FrmMain& w = windows_.back()->Window;
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Away from the screen's edges, which the offscreen screen would
        // not let the window cross while it shakes.
        w.move(100, 100);
        QApplication::processEvents();
        return w;
    }

    static void Deal(FrmMain& w, const std::array<CardCode, kSlotCount>& deck) {
        w.Input().DealDeck(deck);
        w.Table()->update();
        QApplication::processEvents();
    }

    // Presses as the player makes them: pointer presses on the table widget.
    static Presser PointerPresser(FrmMain& w) {
        return {[&w](int16_t slot, int button) {
                    const std::optional<QPoint> at = PointOn(w.Model(), slot);
                    ASSERT_TRUE(at.has_value()) << "slot " << slot << " cannot be reached";
                    const Qt::MouseButton b = button == 1 ? Qt::LeftButton : Qt::RightButton;
                    QTest::mousePress(w.Table(), b, {}, *at);
                    QTest::mouseRelease(w.Table(), b, {}, *at);
                },
                [&w] {
                    const PixelRect r = w.Model().HandSpotPixels();
                    const QPoint at(r.X + r.Width / 2 + 7, r.Y + r.Height / 2);
                    QTest::mousePress(w.Table(), Qt::LeftButton, {}, at);
                    QTest::mouseRelease(w.Table(), Qt::LeftButton, {}, at);
                }};
    }

    // Turns the top card of the hand with a press on it.
    static void TurnHandCard(FrmMain& w) {
        const int16_t top = TopHandSlot(w.CurrentGame().State);
        ASSERT_NE(top, kNoSlot) << "no hand card left to turn";
        PointerPresser(w).PressCard(top, 1);
        QApplication::processEvents();
    }

    QTemporaryDir dir_;
    QByteArray savedConfigHome_;
    ProgramState state_;
    int saves_ = 0;
    std::vector<std::unique_ptr<Program>> windows_;
};

class ClearedGame : public ProgramInProcess, public ::testing::WithParamInterface<bool> {};

TEST_P(ClearedGame, NameTypedAfterTheClearIsWrittenOnceAndShownAgain) {
    const bool perfect = GetParam();
    const std::optional<uint32_t> seed = FindClearingSeed(perfect);
    ASSERT_TRUE(seed.has_value()) << "no deck found that the simple habit clears";
    const QString name = QStringLiteral("山田 太郎 Taro");
    const QString status = perfect ? QStringLiteral("Perfect") : QString();

    FrmMain& w = OpenWindow(state_);
    Deal(w, DeckFromSeed(*seed));

    // The dialog opens from inside the press that clears the field.
    int16_t namingRow = -2;
    bool nameFieldFocused = false;
    bool clearDisabled = false;
    int savesAtEntry = -1;
    QByteArray fileAtEntry;
    WhenModal<FrmScore> naming([&](FrmScore& dialog) {
        savesAtEntry = saves_;
        QFile file(state_.ScoreFolder + state_.ScoreFileName);
        if (file.open(QIODevice::ReadOnly)) fileAtEntry = file.readAll();
        namingRow = dialog.NewRank();
        nameFieldFocused =
            dialog.focusWidget() == dialog.txtName() && dialog.txtName()->isVisible();
        clearDisabled = !dialog.cmdClear()->isEnabled();
        TypeText(dialog.txtName(), name);
        QTest::keyClick(dialog.txtName(), Qt::Key_Return);
    });
    ASSERT_GE(PlayGreedily(w.CurrentGame(), w.Model(), PointerPresser(w)), 0);
    QApplication::processEvents();

    const GameState& game = w.CurrentGame().State;
    ASSERT_EQ(game.FieldCount, 0);
    EXPECT_EQ(game.GameOverFlag, true);
    ASSERT_EQ(naming.Seen(), 1) << "the score dialog did not open after the clear";
    EXPECT_EQ(namingRow, 0);
    EXPECT_TRUE(nameFieldFocused);
    EXPECT_TRUE(clearDisabled);
    EXPECT_EQ(game.PendingResult, PendingResult::None);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Enter did not close the dialog";
    EXPECT_EQ(state_.ScoreTable[0].Name, name);
    EXPECT_EQ(state_.ScoreTable[0].Point, game.Score);
    EXPECT_EQ(state_.ScoreTable[0].Status, status);
    // The result is in the file as soon as it enters the table, before the
    // player names it, and again with its name when the dialog closes.
    EXPECT_EQ(savesAtEntry, 1);
    EXPECT_TRUE(fileAtEntry.startsWith("1,\"\",")) << fileAtEntry.toStdString();
    EXPECT_TRUE(fileAtEntry.contains("," + QByteArray::number(game.Score) + ","))
        << fileAtEntry.toStdString();
    EXPECT_EQ(saves_, 2);

    // The close writes the table once more, however often it is asked for.
    w.close();
    QApplication::processEvents();
    EXPECT_EQ(saves_, 3);
    w.close();
    QApplication::processEvents();
    EXPECT_EQ(saves_, 3);

    // The next start reads the result back.
    ProgramState next;
    next.SettingsKey = SettingsKey;
    next.Settings = state_.Settings;
    next.AppPath = state_.AppPath;
    next.ScoreFileName = state_.ScoreFileName;
    next.ScoreFolder = state_.ScoreFolder;
    ASSERT_TRUE(LoadScores(next.ScoreTable, next.AppPath, next.ScoreFileName));
    EXPECT_GT(next.ScoreTable[0].No, 0);
    EXPECT_EQ(next.ScoreTable[0].Name, name);
    EXPECT_EQ(next.ScoreTable[0].Point, game.Score);
    EXPECT_EQ(next.ScoreTable[0].Status, status);
    EXPECT_EQ(next.ScoreTable[0].Date, game.ResultDate);
    EXPECT_NEAR(next.ScoreTable[0].Time, game.ResultTime, 1e-12);
    EXPECT_EQ(next.ScoreTable[1].No, 0);

    // And the score table command of the new window shows it.
    FrmMain& again = OpenWindow(next);
    QString shownName, shownPoints, shownStatus;
    bool nameFieldHidden = false;
    WhenModal<FrmScore> viewing([&](FrmScore& dialog) {
        // A name wider than its cell is shortened, with the whole of it
        // in the tooltip.
        const QLabel* label = dialog.lblName(0);
        shownName = label->toolTip().isEmpty() ? label->text() : label->toolTip();
        shownPoints = dialog.lblPoint(0)->text();
        shownStatus = dialog.lblStatus(0)->text();
        nameFieldHidden = !dialog.txtName()->isVisible();
        QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton);
    });
    again.Menu().GameScore->trigger();
    ASSERT_EQ(viewing.Seen(), 1);
    EXPECT_EQ(shownName, name);
    EXPECT_EQ(QString(shownPoints).remove(',').toInt(), game.Score) << shownPoints.toStdString();
    EXPECT_EQ(shownStatus, status);
    EXPECT_TRUE(nameFieldHidden);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// What the screen shows of the window: the picture last handed to the
// window system, not a fresh rendering of the widgets.
QImage OnScreen(QWidget& window) {
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int PixelsOfColour(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if ((image.pixel(x, y) | 0xff000000) == (colour | 0xff000000)) ++count;
        }
    }
    return count;
}

TEST_P(ClearedGame, TableShowsTheClearBeforeTheScoreDialogOpens) {
    const bool perfect = GetParam();
    const std::optional<uint32_t> seed = FindClearingSeed(perfect);
    ASSERT_TRUE(seed.has_value()) << "no deck found that the simple habit clears";
    FrmMain& w = OpenWindow(state_);
    Deal(w, DeckFromSeed(*seed));

    // As the dialog shows, before its own event loop can repaint anything:
    // the screen of the window as it stands, and the status lines the game
    // has for it.
    QImage whileOpen;
    std::vector<std::string> statusWhileOpen;
    WhenShown<FrmScore> showing([&] {
        whileOpen = OnScreen(w);
        for (const StatusLabel& label : w.Model().Labels()) statusWhileOpen.push_back(label.Text);
    });
    WhenModal<FrmScore> naming(
        [&](FrmScore& dialog) { QTest::keyClick(dialog.cmdOK(), Qt::Key_Return); });
    ASSERT_GE(PlayGreedily(w.CurrentGame(), w.Model(), PointerPresser(w)), 0);
    ASSERT_EQ(naming.Seen(), 1) << "the score dialog did not open after the clear";
    ASSERT_FALSE(whileOpen.isNull());

    // The clear message was on the screen under the dialog, in its colour,
    // where the table places it.
    const MessageLabel& message = w.Model().ClearMessage();
    ASSERT_TRUE(message.Shown);
    const PixelRect m =
        TableModel::ToPixels(message.Left, message.Top, message.Width, message.Height);
    const QRect messageOnScreen =
        QRect(m.X, m.Y, m.Width, m.Height).translated(w.Table()->mapTo(&w, QPoint(0, 0)));
    EXPECT_GT(PixelsOfColour(whileOpen, messageOnScreen, qRgb(255, 255, 128)), 100)
        << "no clear message on the screen while the score dialog was open";

    // Once the dialog has closed and everything is painted, the table looks
    // exactly as it did under the dialog: the final status lines with the
    // bonus were already there.
    QApplication::processEvents();
    w.Table()->repaint();
    const QImage afterwards = OnScreen(w);
    std::vector<std::string> statusAfterwards;
    for (const StatusLabel& label : w.Model().Labels()) statusAfterwards.push_back(label.Text);
    EXPECT_EQ(statusWhileOpen, statusAfterwards);
    const QRect table(w.Table()->mapTo(&w, QPoint(0, 0)), w.Table()->size());
    EXPECT_EQ(whileOpen.copy(table), afterwards.copy(table))
        << "the table under the score dialog was not the table after the clear";
}

INSTANTIATE_TEST_SUITE_P(Results, ClearedGame, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Perfect" : "Cleared");
                         });

TEST_F(ProgramInProcess, OptionsFromTheDialogActOnTheNextTurnAndStayInTheStore) {
    state_.Settings = {1, 2, 0};
    FrmMain& w = OpenWindow(state_);
    Deal(w, DeckFromSeed(7));
    const int home = w.pos().y();

    // With the shake on at 2, a turn moves the window: the moves are seen.
    {
        MoveRecorder moves(w);
        TurnHandCard(w);
        ASSERT_FALSE(moves.Tops.empty()) << "window moves cannot be observed here";
        EXPECT_EQ(w.pos().y(), home);
    }

    // Shake off through the dialog: the next turn leaves the window still.
    WhenModal<FrmOptions> shakeOff([](FrmOptions& dialog) {
        auto* shake = dialog.findChild<QCheckBox*>("chkShake");
        auto* ok = dialog.findChild<QPushButton*>("cmdOK");
        ASSERT_TRUE(shake != nullptr && ok != nullptr);
        EXPECT_TRUE(shake->isChecked());
        QTest::mouseClick(shake, Qt::LeftButton, {}, QPoint(5, shake->height() / 2));
        EXPECT_FALSE(shake->isChecked());
        EXPECT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    w.Menu().GameOptions->trigger();
    ASSERT_EQ(shakeOff.Seen(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(state_.Settings.Shake, 0);
    {
        MoveRecorder moves(w);
        TurnHandCard(w);
        EXPECT_TRUE(moves.Tops.empty()) << "the window moved with the shake off";
        EXPECT_EQ(w.pos().y(), home);
    }
    Settings stored;
    ASSERT_TRUE(LoadSettings(SettingsKey, stored));
    EXPECT_EQ(stored, (Settings{0, 2, 0}));

    // Shake on again at 5: the next turn jumps 5 x 8 = 40 twips each way,
    // down, back, up, back, twice over.
    WhenModal<FrmOptions> shakeFive([](FrmOptions& dialog) {
        auto* shake = dialog.findChild<QCheckBox*>("chkShake");
        auto* value = dialog.findChild<QLineEdit*>("txtShake");
        auto* ok = dialog.findChild<QPushButton*>("cmdOK");
        ASSERT_TRUE(shake != nullptr && value != nullptr && ok != nullptr);
        QTest::mouseClick(shake, Qt::LeftButton, {}, QPoint(5, shake->height() / 2));
        value->selectAll();
        QTest::keyClicks(value, "5");
        EXPECT_EQ(value->text(), "5");
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    w.Menu().GameOptions->trigger();
    ASSERT_EQ(shakeFive.Seen(), 1);
    EXPECT_EQ(state_.Settings.Shake, 1);
    EXPECT_EQ(state_.Settings.ShakeValue, 5);
    ASSERT_TRUE(LoadSettings(SettingsKey, stored));
    EXPECT_EQ(stored, (Settings{1, 5, 0}));
    {
        MoveRecorder moves(w);
        TurnHandCard(w);
        const int d = qRound(5 * 8 / 15.0);  // 40 twips in whole pixels
        const std::vector<int> expected{home + d, home, home - d, home,
                                        home + d, home, home - d, home};
        EXPECT_EQ(moves.Tops, expected);
        EXPECT_EQ(w.pos().y(), home);
    }
}

}  // namespace
}  // namespace tessary::e2e
