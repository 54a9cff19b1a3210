// The menu tree, the enabling of Retry and Undo, the commands and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include "tests/support/idle_host.h"
#include "tests/window/window_harness.h"

namespace tessary {
namespace {

using testing::DeckWith;
using testing::WindowHarness;

// One expected menu entry; an empty caption marks a separator, whose shortcut is then empty too.
struct Entry {
    const char* Name;
    const char* Caption;  // empty for a separator
    const char* Shortcut;
};

// Checks the menu's object name and caption, then its actions in order: the count must match
// exactly, each name must match, an action is a separator exactly when its caption is empty, and
// the text is compared only for the others.
void ExpectMenu(QAction* menuAction, const char* name, const char* caption,
                const std::vector<Entry>& entries) {
    ASSERT_NE(menuAction->menu(), nullptr);
    EXPECT_EQ(menuAction->menu()->objectName(), QString::fromUtf8(name));
    EXPECT_EQ(menuAction->text(), QString::fromUtf8(caption));
    const QList<QAction*> actions = menuAction->menu()->actions();
    // An ASSERT in a void helper returns from the helper alone, so the calling test goes on to
    // check the next menu.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(entries.size())) << name;
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].Name);
        QAction* a = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(a->objectName(), QString::fromUtf8(entries[i].Name));
        const bool separator = entries[i].Caption[0] == '\0';
        EXPECT_EQ(a->isSeparator(), separator);
        if (!separator) {
            EXPECT_EQ(a->text(), QString::fromUtf8(entries[i].Caption));
        }
        // An empty string gives an empty QKeySequence, so an entry written with "" must have no
        // shortcut.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(entries[i].Shortcut)));
    }
}

TEST(WindowMenu, TreeHasTheCaptionsShortcutsAndNamesInOrder) {
    WindowHarness h;
    h.Open();
    const QList<QAction*> top = h.Window().menuBar()->actions();
    // Exactly two top menus, Game first and Help second.
    ASSERT_EQ(top.size(), 2);
    ExpectMenu(top[0], "mnuGame", "ｹﾞｰﾑ(&G)",
               {{"mnuGameNew", "新しいｹﾞｰﾑ(&N)", "Ctrl+N"},
                {"mnuGameBar1", "", ""},
                {"mnuGameRetry", "最初からやり直し(&R)", "Ctrl+R"},
                {"mnuGameUndo", "一手戻る(&Z)", "Ctrl+Z"},
                {"mnuGameBar2", "", ""},
                {"mnuGameScore", "成績表", ""},
                {"mnuGameBar3", "", ""},
                {"mnuGameOptions", "ｵﾌﾟｼｮﾝ(&O)", ""},
                {"mnuGameBar4", "", ""},
                {"mnuGameExit", "終了(&X)", ""}});
    ExpectMenu(top[1], "mnuHelp", "ﾍﾙﾌﾟ(&H)",
               {{"mnuHelpContents", "目次(&C)...", ""},
                {"mnuHelpTopic", "ﾄﾋﾟｯｸの検索(&T)...", ""},
                {"mnuHelpBar", "", ""},
                {"mnuHelpAbout", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", ""}});
}

class WindowMenuEnabling : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Open();
        // A king on slot 21 and a pair (6 + 7) on slots 22 and 23.
        h.Deal(DeckWith({{21, "S13"}, {22, "H06"}, {23, "C07"}}));
    }
    QAction* Retry() { return h.Window().Menu().GameRetry; }
    QAction* Undo() { return h.Window().Menu().GameUndo; }
    WindowHarness h;
};

TEST_F(WindowMenuEnabling, DealLeavesRetryAndUndoDisabledAndNewEnabled) {
    EXPECT_TRUE(h.Window().Menu().GameNew->isEnabled());
    EXPECT_FALSE(Retry()->isEnabled());
    EXPECT_FALSE(Undo()->isEnabled());
}

// Each button gets a fresh deal, so Retry starts disabled every time; slot 5 is a field card the
// deal leaves face down.
TEST_F(WindowMenuEnabling, FirstPressWithAnyButtonEnablesRetryOnly) {
    for (Qt::MouseButton button : {Qt::MiddleButton, Qt::RightButton, Qt::LeftButton}) {
        h.Deal(DeckWith({{21, "S13"}}));
        ASSERT_FALSE(Retry()->isEnabled());
        h.Press(5, button);  // a face-down field card
        EXPECT_TRUE(Retry()->isEnabled()) << button;
        EXPECT_FALSE(Undo()->isEnabled()) << button;
    }
}

// A king is removed on its own by the double press, which is a move; the later single press only
// picks a card.
TEST_F(WindowMenuEnabling, MoveEnablesUndoAndTheNextPickDisablesIt) {
    h.DoublePress(21);  // the king goes
    ASSERT_FALSE(h.Model().Sprites()[21].Shown);
    EXPECT_TRUE(Undo()->isEnabled());
    h.Press(22);  // a pick makes no move and takes the undo away
    EXPECT_FALSE(Undo()->isEnabled());
    EXPECT_TRUE(Retry()->isEnabled());
}

TEST_F(WindowMenuEnabling, UndoCommandTakesTheMoveBack) {
    h.TurnHand();
    ASSERT_TRUE(Undo()->isEnabled());
    // Turning the hand moves card 28 off the hand spot, so after the undo it must lie there again.
    ASSERT_NE(h.Model().SpriteAt(h.HandSpotPoint().x(), h.HandSpotPoint().y()), 28);
    Undo()->trigger();
    EXPECT_FALSE(Undo()->isEnabled());
    // The turned card lies on the hand again.
    EXPECT_EQ(h.Model().SpriteAt(h.HandSpotPoint().x(), h.HandSpotPoint().y()), 28);
}

TEST_F(WindowMenuEnabling, CtrlRAndCtrlZReachTheirCommandsOnlyWhileEnabled) {
    // Shortcuts are matched against the active window, so the window must be active before the key
    // clicks.
    h.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.Window()));
    // The spies count triggered signals; a disabled action's shortcut triggers nothing, so a count
    // that stays the same shows the key was refused.
    QSignalSpy retries(Retry(), &QAction::triggered);
    QSignalSpy undos(Undo(), &QAction::triggered);
    // Right after the deal both keys reach nothing.
    QTest::keyClick(&h.Window(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(&h.Window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(retries.count(), 0);
    EXPECT_EQ(undos.count(), 0);
    EXPECT_EQ(h.State().Retried, false);

    h.DoublePress(21);  // the king goes: Retry and Undo are offered
    ASSERT_FALSE(h.Model().Sprites()[21].Shown);
    QTest::keyClick(&h.Window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undos.count(), 1);
    EXPECT_TRUE(h.Model().Sprites()[21].Shown);
    EXPECT_FALSE(Undo()->isEnabled());
    // Ctrl+R deals the same cards again; right after that deal it reaches
    // nothing again.
    h.DoublePress(21);
    QTest::keyClick(&h.Window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(retries.count(), 1);
    EXPECT_TRUE(h.Model().Sprites()[21].Shown);
    EXPECT_EQ(h.State().Retried, true);
    EXPECT_FALSE(Retry()->isEnabled());
    EXPECT_FALSE(Undo()->isEnabled());
    // Retry is disabled right after its own deal, so this second Ctrl+R adds nothing to the count.
    QTest::keyClick(&h.Window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(retries.count(), 1);
}

TEST_F(WindowMenuEnabling, CtrlNDealsANewGame) {
    h.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.Window()));
    h.DoublePress(21);
    ASSERT_FALSE(h.Model().Sprites()[21].Shown);
    QTest::keyClick(&h.Window(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(h.Model().Sprites()[21].Shown);
    // 28 field cards, as after any fresh deal; the removed king is back on the table.
    EXPECT_EQ(h.State().FieldCount, 28);
    EXPECT_FALSE(Retry()->isEnabled());
    EXPECT_FALSE(Undo()->isEnabled());
}

TEST(WindowMenuGameEnd, GameOverDisablesUndoAndKeepsRetry) {
    WindowHarness h;
    h.Open();
    // One field card, the current card and the last card of the last pass,
    // none of which pair: turning that card ends the game.
    h.SetUp(testing::PositionBuilder({{21, "C02"}, {28, "D05"}, {29, "D06"}})
                .FieldOnly({21})
                .HandLeft(2, 0)
                .PassesLeft(1));
    // Pressing slot 29 turns the last card of the last pass, and since no two of the three cards
    // pair, the game ends.
    h.Press(29);
    ASSERT_EQ(h.State().GameOverFlag, true);
    EXPECT_TRUE(h.Model().GameOverMessage().Shown);
    EXPECT_FALSE(h.Window().Menu().GameUndo->isEnabled());
    EXPECT_TRUE(h.Window().Menu().GameRetry->isEnabled());
    EXPECT_GE(h.Beeps, 1);

    // The table takes no more presses; Retry still deals again.
    h.Press(21);
    // After game over a press picks nothing.
    EXPECT_EQ(h.State().Picked[21], false);
    h.Window().Menu().GameRetry->trigger();
    EXPECT_EQ(h.State().GameOverFlag, false);
    EXPECT_FALSE(h.Model().GameOverMessage().Shown);
    EXPECT_FALSE(h.Window().Menu().GameRetry->isEnabled());
}

TEST(WindowMenuGameEnd, ClearOpensTheScoresWithThePendingResultAndDisablesUndo) {
    WindowHarness h;
    h.Open();
    h.SetUp(testing::PositionBuilder({{0, "S13"}}).FieldOnly({0}));
    h.Tenth = 10;
    // The lone king is the only field card, so removing it clears the field and the score dialog
    // opens with the cleared result pending.
    h.DoublePress(0);
    EXPECT_TRUE(h.Model().ClearMessage().Shown);
    EXPECT_EQ(h.ScoreOpens, 1);
    EXPECT_EQ(h.ScorePendingSeen, PendingResult::Cleared);
    EXPECT_EQ(h.ScoreSeen, h.State().Score);
    // The dialog has entered the result.
    EXPECT_EQ(h.State().PendingResult, PendingResult::None);
    EXPECT_FALSE(h.Window().Menu().GameUndo->isEnabled());
    EXPECT_TRUE(h.Window().Menu().GameRetry->isEnabled());
}

TEST(WindowMenuCommands, DialogAndHelpEntriesReachTheHost) {
    WindowHarness h;
    h.Open();
    const MainMenu& m = h.Window().Menu();
    m.GameScore->trigger();
    EXPECT_EQ(h.ScoreOpens, 1);
    EXPECT_EQ(h.ScorePendingSeen, PendingResult::None);  // nothing to enter from the menu
    m.GameOptions->trigger();
    EXPECT_EQ(h.OptionsOpens, 1);
    m.HelpContents->trigger();
    m.HelpTopic->trigger();
    EXPECT_EQ(h.HelpCommands,
              (std::vector<HelpCommand>{HelpCommand::Contents, HelpCommand::Finder}));
    m.HelpAbout->trigger();
    EXPECT_EQ(h.AboutOpens, 1);
    // Every dialog opened from the menu is given the main window as its owner.
    EXPECT_EQ(h.LastOwner, &h.Window());
    EXPECT_TRUE(h.Window().isVisible());
}

TEST(WindowMenuCommands, WithAHostThatOpensNothingEveryEntryButExitDoesNothing) {
    WindowHarness h;
    testing::IdleHost idle;
    // With a host that opens nothing, the entries change no game state: the deal keeps its 28
    // field cards.
    h.Open(idle);
    const MainMenu& m = h.Window().Menu();
    for (QAction* a : {m.GameScore, m.GameOptions, m.HelpContents, m.HelpTopic, m.HelpAbout}) {
        a->trigger();
    }
    EXPECT_TRUE(h.Window().isVisible());
    EXPECT_EQ(h.State().FieldCount, 28);
    // Exit still hides the window.
    m.GameExit->trigger();
    EXPECT_FALSE(h.Window().isVisible());
}

TEST(WindowClose, ExitAndFrameCloseRequestOnceAndAreNeverRefused) {
    WindowHarness h;
    h.Open();
    h.Window().Menu().GameExit->trigger();
    EXPECT_FALSE(h.Window().isVisible());
    // The exit entry makes one close request; closing the window again after it is shown is
    // accepted without a second request.
    EXPECT_EQ(h.CloseRequests, 1);
    h.Window().show();
    EXPECT_TRUE(h.Window().close());
    EXPECT_EQ(h.CloseRequests, 1);
}

TEST(WindowKeys, EscapeMinimisesAndLeavesTheGameAlone) {
    WindowHarness h;
    h.Open();
    h.Deal(DeckWith({{21, "S13"}}));
    h.Press(21);
    const GameState before = h.State();
    // Escape minimises the window while the pick and the deck stay as they were.
    QTest::keyClick(&h.Window(), Qt::Key_Escape);
    EXPECT_TRUE(h.Window().isMinimized());
    EXPECT_EQ(h.State().Picked, before.Picked);
    EXPECT_EQ(h.State().Deck, before.Deck);
    // Other keys do nothing of their own.
    h.Window().showNormal();
    QTest::keyClick(&h.Window(), Qt::Key_Space);
    QTest::keyClick(&h.Window(), Qt::Key_Return);
    EXPECT_FALSE(h.Window().isMinimized());
    EXPECT_EQ(h.State().Picked, before.Picked);
}

}  // namespace
}  // namespace tessary
