#pragma once

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "table/window/frm_main.h"
#include "table/window/table_view.h"
#include "tests/support/deck.h"
#include "tests/support/position_builder.h"

namespace tessary::testing {

// A shown main window whose host records what the window and the game ask
// of it. Options start with animation and shake off, so moves finish at once
// unless a test turns them on.
class WindowHarness : public MainWindowHost {
  public:
    int16_t Shake = 0;
    int16_t ShakeValue = 2;
    int16_t Action = 0;
    int32_t Tenth = 0;

    int Beeps = 0;
    int CloseRequests = 0;
    int ScoreOpens = 0;
    PendingResult ScorePendingSeen = PendingResult::None;
    int32_t ScoreSeen = 0;
    int OptionsOpens = 0;
    int AboutOpens = 0;
    std::vector<HelpCommand> HelpCommands;
    QWidget* LastOwner = nullptr;

    WindowHarness() = default;
    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;
    ~WindowHarness() override { window.reset(); }

    void Beep() override { ++Beeps; }
    Settings CurrentSettings() const override { return {Shake, ShakeValue, Action}; }
    ResultStamp Now() const override { return {45000, 0.5}; }
    int32_t TenthScore() const override { return Tenth; }
    void OpenScoreDialog(const GameState& state) override {
        ++ScoreOpens;
        ScorePendingSeen = state.PendingResult;
        ScoreSeen = state.Score;
    }
    void OpenOptions(QWidget* owner) override {
        ++OptionsOpens;
        LastOwner = owner;
    }
    void ShowHelp(QWidget* owner, HelpCommand command) override {
        HelpCommands.push_back(command);
        LastOwner = owner;
    }
    void OpenAbout(QWidget* owner) override {
        ++AboutOpens;
        LastOwner = owner;
    }
    void CloseRequested() override { ++CloseRequests; }

    // Opens the window with another host than this one.
    void Open(MainWindowHost& host) {
        window = std::make_unique<FrmMain>(host);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }
    void Open() { Open(*this); }

    FrmMain& Window() { return *window; }
    const Game& Play() { return window->CurrentGame(); }
    const GameState& State() { return window->CurrentGame().State(); }
    TableInput& Input() { return window->Input(); }
    const TableModel& Model() { return window->Model(); }
    TableView& Table() { return *window->Table(); }

    // Deals the given deck as a new game would.
    void Deal(const std::array<CardCode, kSlotCount>& deck) {
        Input().DealDeck(deck);
        Window().ShowInput();
        QApplication::processEvents();
    }
    // Sets the game to a built position.
    void SetUp(const PositionBuilder& position) {
        if (const auto built = position.Build()) Input().SetUpPosition(*built);
        Window().ShowInput();
        QApplication::processEvents();
    }

    // A point of the table where the slot's sprite is the topmost one.
    QPoint PointOn(int16_t slot) {
        const PixelRect r = Model().SpritePixels(slot);
        for (int y = r.Y + r.Height - 2; y > r.Y; y -= 3) {
            for (int x = r.X + r.Width / 2; x < r.X + r.Width - 1; x += 3) {
                if (Model().SpriteAt(x, y) == slot) return {x, y};
            }
        }
        ADD_FAILURE() << "slot " << slot << " cannot be reached";
        return {};
    }
    // The middle of the hand spot: the top of the hand stack lies there.
    QPoint HandSpotPoint() {
        const PixelRect r = Model().HandSpotPixels();
        return {r.X + r.Width / 2 + 7, r.Y + r.Height / 2};
    }

    void Press(int16_t slot, Qt::MouseButton button = Qt::LeftButton) {
        PressAt(PointOn(slot), button);
    }
    void PressAt(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(&Table(), button, {}, p);
        QTest::mouseRelease(&Table(), button, {}, p);
    }
    // The two presses of a double press: the first one as a press, the
    // second one only as a double-click event, as the toolkit delivers it.
    void DoublePress(int16_t slot) {
        const QPoint p = PointOn(slot);
        QTest::mousePress(&Table(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(&Table(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(&Table(), Qt::LeftButton, {}, p);
    }
    // Turns the top card of the hand.
    void TurnHand() { PressAt(HandSpotPoint()); }

    QImage Render() {
        QImage image(Table().size(), QImage::Format_RGB32);
        Table().render(&image);
        return image;
    }

    std::unique_ptr<FrmMain> window;
};

}  // namespace tessary::testing
