/*
 * Widget tests for the score dialog FrmScore, opened by a fixture over its own ScoreTable and
 * pending-result index. The fixture supplies ScoreDialogServices callbacks that count beeps,
 * answer the clear question with answerYes_ while noting its parent, and collect each reported
 * ScoreChange. The dialog changes table_ and pending_ in place, so the tests read the results
 * straight from the fixture. Those members outlive every dialog, which is local to a test body.
 * The cases cover layout positions, the painted grid, how rows are shown, entering and naming a
 * pending result, character filtering checked by a save and reload, and how OK, close, Escape and
 * Clear behave. The OpenScoreDialog cases run the dialog modally and reach it from a zero-delay
 * timer, since the call blocks until the dialog closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "scores/frm_score.h"
#include "scores/open_score_dialog.h"
#include "scores/score_file.h"
#include "tests/scores/score_test_util.h"

namespace tessary {
namespace {

using test::Row;

// An unused row shows hyphens: 12 for the name, 17 for the date, 7 for the points and 6 for the
// status.
const QString kName12 = QStringLiteral("------------");
const QString kDate17 = QStringLiteral("-----------------");
const QString kPoint7 = QStringLiteral("-------");
const QString kStatus6 = QStringLiteral("------");

// A result of 16:23:25 on 2000-06-30.
constexpr double kDate = 36707;
// The time is a fraction of a day: 16·3600 + 23·60 + 25 = 59005 seconds.
constexpr double kTime = 59005.0 / 86400.0;

// Fills rows 0, 1, … in the order given, with No = i + 1, the name "P<points>" and one fixed date
// and time. It doesn't sort, so callers list points best first.
ScoreTable TableWith(std::initializer_list<int32_t> points) {
    ScoreTable table;
    int i = 0;
    for (int32_t p : points) {
        table[i] = Row(static_cast<int16_t>(i + 1), QStringLiteral("P%1").arg(p), p, 36000, 0.25);
        ++i;
    }
    return table;
}

class FrmScoreTest : public testing::Test {
  protected:
    // Shows the dialog so that its geometry, focus and visibility are those of a widget on screen.
    // pending is kept in pending_, where the dialog can reset it.
    std::unique_ptr<FrmScore> Open(int16_t pending, int32_t score) {
        pending_ = pending;
        ScoreDialogServices services;
        services.Beep = [this] { ++beeps_; };
        // Counts each question and records its parent. The answer is whatever the test put in
        // answerYes_ beforehand.
        services.ConfirmClear = [this](QWidget* parent) {
            ++questions_;
            questionParent_ = parent;
            return answerYes_;
        };
        services.TableChanged = [this](const ScoreChange& change) { changes_.push_back(change); };
        auto dialog =
            std::make_unique<FrmScore>(nullptr, table_, pending_, score, kDate, kTime, services);
        dialog->show();
        return dialog;
    }

    ScoreTable table_;
    // -1 means no result waits to be entered.
    int16_t pending_ = -1;
    int beeps_ = 0;
    int questions_ = 0;
    bool answerYes_ = false;
    QWidget* questionParent_ = nullptr;
    std::vector<ScoreChange> changes_;
};

TEST_F(FrmScoreTest, EmptyTableShowsTenRowsOfHyphens) {
    auto dialog = Open(-1, 0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("成績表"));
    EXPECT_EQ(dialog->size(), QSize(358, 297));
    EXPECT_EQ(dialog->NewRank(), -1);
    for (int i = 0; i < kScoreRows; ++i) {
        EXPECT_EQ(dialog->lblNo(i)->text(), QString::number(i + 1));
        EXPECT_EQ(dialog->lblName(i)->text(), kName12);
        EXPECT_EQ(dialog->lblDate(i)->text(), kDate17);
        EXPECT_EQ(dialog->lblPoint(i)->text(), kPoint7);
        EXPECT_EQ(dialog->lblStatus(i)->text(), kStatus6);
    }
    EXPECT_TRUE(dialog->txtName()->isHidden());
    EXPECT_TRUE(dialog->cmdClear()->isEnabled());
    // With no name to type, focus starts on OK.
    EXPECT_EQ(dialog->focusWidget(), dialog->cmdOK());
    EXPECT_EQ(pending_, -1);
}

TEST_F(FrmScoreTest, ControlsSitWhereTheLayoutPutsThem) {
    table_ = TableWith({5000});
    auto dialog = Open(-1, 0);
    const QStringList titles = {QStringLiteral("順位"), QStringLiteral("氏名"),
                                QStringLiteral("得点"), QStringLiteral("ｽﾃｰﾀｽ"),
                                QStringLiteral("日付・時刻")};
    // Left edges of the five column titles, in the order of titles. The date/time title sits at
    // 162, between the name and points columns.
    const int titleLeft[] = {16, 74, 264, 308, 162};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(dialog->lblTitle(k)->text(), titles[k]);
        EXPECT_EQ(dialog->lblTitle(k)->pos(), QPoint(titleLeft[k], 14)) << k;
        EXPECT_TRUE(dialog->lblTitle(k)->alignment() & Qt::AlignHCenter) << k;
    }
    for (int i : {0, 9}) {
        // Rows start at y = 38 and step 23 pixels, so row 9 starts at 38 + 207 = 245.
        const int top = 38 + 23 * i;
        EXPECT_EQ(dialog->lblName(i)->pos(), QPoint(52, top));
        EXPECT_EQ(dialog->lblDate(i)->pos(), QPoint(137, top));
        EXPECT_EQ(dialog->lblStatus(i)->pos(), QPoint(308, top));
        // Numbers end at one right edge inside their cells and start no
        // further right than their column's label edge.
        EXPECT_EQ(dialog->lblNo(i)->y(), top);
        // `geometry().right()` is x + width − 1, so the numbers end 3 pixels inside the column
        // line at 46, at x = 42. The points end at 304 − 3 − 1 = 300 in the same way.
        EXPECT_EQ(dialog->lblNo(i)->geometry().right(), 46 - 3 - 1);
        EXPECT_LE(dialog->lblNo(i)->x(), 33);
        EXPECT_EQ(dialog->lblPoint(i)->y(), top);
        EXPECT_EQ(dialog->lblPoint(i)->geometry().right(), 304 - 3 - 1);
        EXPECT_LE(dialog->lblPoint(i)->x(), 271);
        EXPECT_GE(dialog->lblPoint(i)->x(), 247 + 3);
        EXPECT_TRUE(dialog->lblNo(i)->alignment() & Qt::AlignRight);
        EXPECT_TRUE(dialog->lblPoint(i)->alignment() & Qt::AlignRight);
        EXPECT_TRUE(dialog->lblName(i)->alignment() & Qt::AlignLeft);
    }
    // Everything in a row stays inside its cell, the longest date included.
    for (QLabel* label :
         {dialog->lblNo(0), dialog->lblName(0), dialog->lblDate(0), dialog->lblPoint(0)}) {
        // The end of the drawn text, measured with the label's own font, must not pass the next
        // column's line.
        const int right = label->x() + label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LE(right, label == dialog->lblNo(0)     ? 46
                         : label == dialog->lblName(0) ? 130
                         : label == dialog->lblDate(0) ? 248
                                                       : 304)
            << label->objectName().toStdString();
    }
    // Labels fit their text.
    EXPECT_EQ(dialog->lblName(0)->size(), dialog->lblName(0)->sizeHint());
    // The status text is drawn in red, while the other labels keep the dialog's text colour.
    EXPECT_EQ(dialog->lblStatus(0)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(dialog->lblName(0)->palette().color(QPalette::WindowText),
              dialog->palette().color(QPalette::WindowText));
    EXPECT_EQ(dialog->cmdOK()->geometry(), QRect(120, 267, 56, 26));
    EXPECT_EQ(dialog->cmdClear()->geometry(), QRect(183, 267, 56, 26));
    EXPECT_EQ(dialog->cmdOK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog->cmdClear()->text(), QStringLiteral("クリア"));
    EXPECT_TRUE(dialog->cmdOK()->isDefault());

    const Qt::WindowFlags flags = dialog->windowFlags();
    // A tool window with a close button but no minimize or maximize button.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(FrmScoreTest, PaintsTheGridWithSharedBorders) {
    auto dialog = Open(-1, 0);
    // Renders the dialog into an image at its own 358 × 297 size, so pixels can be read back by
    // coordinate.
    const QImage image = dialog->grab().toImage();
    ASSERT_EQ(image.size(), QSize(358, 297));
    const QColor ink = dialog->palette().color(QPalette::WindowText);
    auto at = [&](int x, int y) { return image.pixelColor(x, y); };

    // Header cells, row 0 and the dialog background each have their own fill. Row 3 is not filled,
    // so it shows the background colour.
    EXPECT_EQ(at(11, 12), QColor(255, 255, 192));        // header cell
    EXPECT_EQ(at(12, 45), QColor(192, 255, 192));        // row 0 cell
    EXPECT_EQ(at(12, 100 + 10), QColor(192, 192, 255));  // row 3: no fill
    EXPECT_EQ(at(5, 5), QColor(192, 192, 255));          // dialog background
    // One line between header and row 0, between rows 0 and 1, between columns.
    EXPECT_EQ(at(20, 31), ink);
    EXPECT_EQ(at(20, 30), QColor(255, 255, 192));
    EXPECT_EQ(at(20, 32), QColor(192, 255, 192));
    EXPECT_EQ(at(20, 54), ink);
    EXPECT_EQ(at(20, 53), QColor(192, 255, 192));
    EXPECT_EQ(at(45, 48), ink);
    EXPECT_EQ(at(44, 48), QColor(192, 255, 192));
    EXPECT_EQ(at(46, 48), QColor(192, 255, 192));
    // The frame around the grid is two pixels wide.
    EXPECT_EQ(at(8, 120), ink);
    EXPECT_EQ(at(9, 120), ink);
    EXPECT_EQ(at(10, 120), QColor(192, 192, 255));
    EXPECT_EQ(at(351, 120), ink);
    EXPECT_EQ(at(350, 120), ink);
    EXPECT_EQ(at(349, 120), QColor(192, 192, 255));
    EXPECT_EQ(at(352, 120), QColor(192, 192, 255));
    EXPECT_EQ(at(200, 262), ink);
    EXPECT_EQ(at(200, 261), ink);
    EXPECT_EQ(at(200, 263), QColor(192, 192, 255));
}

TEST_F(FrmScoreTest, ShowsDatesPointsAndStatus) {
    // A name with non-ASCII characters and points above a million, to check grouping and the name
    // shown as it is.
    table_[0] = Row(1, QStringLiteral("山田①～"), 1234567, kDate, kTime, QStringLiteral("Perfect"));
    // The largest day count with the last second of a day, and negative points, which show no
    // grouping below 1,000.
    table_[1] = Row(2, QString(), -50, 2958465, 86399.0 / 86400.0, QStringLiteral("ｸﾘｱ"));
    // No = 0 marks a row as unused, so it shows hyphens even though it holds a name and points.
    table_[2] = Row(0, QStringLiteral("unused"), 10);
    auto dialog = Open(-1, 0);
    EXPECT_EQ(dialog->lblName(0)->text(), QStringLiteral("山田①～"));
    EXPECT_EQ(dialog->lblDate(0)->text(), QStringLiteral("2000/06/30 16:23:25"));
    EXPECT_EQ(dialog->lblPoint(0)->text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(dialog->lblStatus(0)->text(), QStringLiteral("Perfect"));
    EXPECT_EQ(dialog->lblName(1)->text(), QString());  // an empty name is not hyphens
    EXPECT_EQ(dialog->lblDate(1)->text(), QStringLiteral("9999/12/31 23:59:59"));
    EXPECT_EQ(dialog->lblPoint(1)->text(), QStringLiteral("-50"));
    EXPECT_EQ(dialog->lblStatus(1)->text(), QStringLiteral("ｸﾘｱ"));
    EXPECT_EQ(dialog->lblName(2)->text(), kName12);
}

TEST_F(FrmScoreTest, NamesAreShownAsTextNotMarkup) {
    table_[0] = Row(1, QStringLiteral("<b>x</b>"), 10);
    auto dialog = Open(-1, 0);
    // Plain text keeps markup in a name from being rendered.
    EXPECT_EQ(dialog->lblName(0)->textFormat(), Qt::PlainText);
}

TEST_F(FrmScoreTest, LongNamesAreShortenedOnScreenOnly) {
    table_ = TableWith({900});
    // Only the label is shortened, with a trailing ellipsis. The tooltip and the table keep the
    // full name.
    const QString longName = QStringLiteral("寿限無寿限無五劫の擦り切れ海砂利水魚の水行末");
    table_[0].Name = longName;
    auto dialog = Open(-1, 0);
    EXPECT_TRUE(dialog->lblName(0)->text().endsWith(QStringLiteral("…")));
    EXPECT_LE(dialog->lblName(0)->x() + dialog->lblName(0)->width(), 130);
    EXPECT_EQ(dialog->lblName(0)->toolTip(), longName);
    EXPECT_EQ(table_[0].Name, longName);
}

TEST_F(FrmScoreTest, PerfectResultAboveAllEntersRowZeroForNaming) {
    table_ = TableWith({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    // 5000 beats every row, so it goes into row 0 and the rest move down one. The tenth row falls
    // off the table.
    auto dialog = Open(2, 5000);
    ASSERT_EQ(dialog->NewRank(), 0);
    EXPECT_EQ(table_[0].Point, 5000);
    EXPECT_EQ(dialog->lblStatus(0)->text(), QStringLiteral("Perfect"));
    EXPECT_EQ(dialog->lblName(0)->text(), QString());
    EXPECT_EQ(dialog->lblDate(0)->text(), QStringLiteral("2000/06/30 16:23:25"));
    EXPECT_EQ(dialog->lblPoint(0)->text(), QStringLiteral("5,000"));
    EXPECT_EQ(dialog->lblName(1)->text(), QStringLiteral("P1000"));
    EXPECT_EQ(dialog->lblName(9)->text(), QStringLiteral("P200"));  // P100 dropped out
    EXPECT_FALSE(dialog->txtName()->isHidden());
    // The name field covers the new row's name cell: x = 46, 83 × 18, at y = 34 + 23 · rank, which
    // is 4 pixels above the row's label top.
    EXPECT_EQ(dialog->txtName()->geometry(), QRect(46, 34, 83, 18));
    EXPECT_EQ(dialog->txtName()->text(), QString());
    EXPECT_FALSE(dialog->cmdClear()->isEnabled());
    EXPECT_EQ(dialog->focusWidget(), dialog->txtName());
    EXPECT_EQ(pending_, 2);  // reset only when the dialog closes
}

TEST_F(FrmScoreTest, EqualScoreEntersBelowAndFieldFollowsTheRow) {
    table_ = TableWith({900, 800, 800, 700});
    // 800 ties rows 1 and 2, so the new result goes below both, at row 3, and the 700 row moves to
    // 4.
    auto dialog = Open(1, 800);
    ASSERT_EQ(dialog->NewRank(), 3);
    EXPECT_EQ(dialog->txtName()->geometry(), QRect(46, 34 + 23 * 3, 83, 18));
    EXPECT_EQ(dialog->lblPoint(3)->text(), QStringLiteral("800"));
    EXPECT_EQ(dialog->lblStatus(3)->text(), QString());
    EXPECT_EQ(dialog->lblPoint(4)->text(), QStringLiteral("700"));
    EXPECT_EQ(dialog->lblName(5)->text(), kName12);
}

TEST_F(FrmScoreTest, TypingNamesTheRowAtOnce) {
    table_ = TableWith({900});
    auto dialog = Open(1, 500);
    ASSERT_EQ(dialog->NewRank(), 1);
    // Each key updates the table row and its label at once, not only when the dialog closes.
    QTest::keyClicks(dialog->txtName(), QStringLiteral("Ann"));
    EXPECT_EQ(table_[1].Name, QStringLiteral("Ann"));
    EXPECT_EQ(dialog->lblName(1)->text(), QStringLiteral("Ann"));
    QTest::keyClick(dialog->txtName(), Qt::Key_Backspace);
    EXPECT_EQ(table_[1].Name, QStringLiteral("An"));
    // Text inserted without key events still reaches the table.
    dialog->txtName()->insert(QStringLiteral("山田"));
    EXPECT_EQ(table_[1].Name, QStringLiteral("An山田"));
    EXPECT_EQ(table_[0].Name, QStringLiteral("P900"));
    EXPECT_EQ(beeps_, 0);
}

TEST_F(FrmScoreTest, RefusesCharactersTheFileCannotGiveBack) {
    table_ = TableWith({900});
    auto dialog = Open(1, 500);
    QLineEdit* field = dialog->txtName();
    // The double quote is dropped and beeps once, while the characters around it are kept.
    QTest::keyClicks(field, QStringLiteral("A\"B"));
    EXPECT_EQ(field->text(), QStringLiteral("AB"));
    EXPECT_EQ(beeps_, 1);

    // A paste with line breaks, a tab and characters the file can't hold keeps only x, y and z.
    // The insert beeps once in total, and the cursor ends after the kept text.
    field->insert(QStringLiteral("x\r\ny\t〜😀z"));  // a paste
    EXPECT_EQ(field->text(), QStringLiteral("ABxyz"));
    EXPECT_EQ(field->cursorPosition(), 5);
    EXPECT_EQ(beeps_, 2);

    field->setCursorPosition(1);
    // Of the two characters inserted at position 1, only the circled one is kept, so the cursor
    // moves by one.
    field->insert(QStringLiteral("¥①"));
    EXPECT_EQ(field->text(), QStringLiteral("A①Bxyz"));
    EXPECT_EQ(field->cursorPosition(), 2);
    EXPECT_EQ(table_[1].Name, QStringLiteral("A①Bxyz"));
    EXPECT_EQ(dialog->lblName(1)->text(), QStringLiteral("A①Bxyz"));
    dialog->cmdOK()->click();

    // What the player saw is what comes back after a restart.
    QTemporaryDir dir;
    // Saves to a temporary directory, passed with a trailing slash, and reloads from it, to show
    // that the filtered name survives the file's encoding.
    ASSERT_TRUE(SaveScores(table_, dir.path() + u'/', QStringLiteral("TVKSCR.DAT")));
    ScoreTable reloaded;
    ASSERT_TRUE(LoadScores(reloaded, dir.path() + u'/', QStringLiteral("TVKSCR.DAT")));
    EXPECT_EQ(reloaded[1].Name, QStringLiteral("A①Bxyz"));
}

TEST_F(FrmScoreTest, OkEndsTheNamingAndResetsThePendingResult) {
    auto dialog = Open(1, 500);
    QTest::keyClicks(dialog->txtName(), QStringLiteral("Bo"));
    // Return in the field triggers the default OK. This hides the dialog and resets pending_ to
    // -1.
    QTest::keyClick(dialog->txtName(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(pending_, -1);
    EXPECT_EQ(table_[0].Name, QStringLiteral("Bo"));
}

TEST_F(FrmScoreTest, CloseButtonActsLikeOk) {
    auto dialog = Open(2, 500);
    QTest::keyClicks(dialog->txtName(), QStringLiteral("Cy"));
    // close() returns true: the close button is accepted and ends naming as OK does.
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(pending_, -1);
    EXPECT_EQ(table_[0].Name, QStringLiteral("Cy"));
}

TEST_F(FrmScoreTest, EscapeDoesNothing) {
    auto dialog = Open(1, 500);
    QTest::keyClick(dialog->txtName(), Qt::Key_Escape);
    // Escape is pressed both in the field and on the dialog itself. Neither one closes the dialog
    // or ends naming.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(pending_, 1);
    EXPECT_FALSE(dialog->txtName()->isHidden());
}

TEST_F(FrmScoreTest, ClearAnsweredNoKeepsTheTable) {
    table_ = TableWith({900, 800});
    const ScoreTable before = table_;
    auto dialog = Open(-1, 0);
    answerYes_ = false;
    dialog->cmdClear()->click();
    EXPECT_EQ(questions_, 1);
    // The question is asked with the score dialog as its parent.
    EXPECT_EQ(questionParent_, dialog.get());
    for (int i = 0; i < kScoreRows; ++i) EXPECT_TRUE(test::SameEntry(table_[i], before[i])) << i;
    EXPECT_EQ(dialog->lblName(0)->text(), QStringLiteral("P900"));
}

TEST_F(FrmScoreTest, ClearAnsweredYesEmptiesEveryRow) {
    table_ = TableWith({900, 800});
    // A row with No = 0 that still holds data is reset to a default entry by the clear as well.
    table_[5] = Row(0, QStringLiteral("stale"), 77);
    auto dialog = Open(-1, 0);
    answerYes_ = true;
    dialog->cmdClear()->click();
    EXPECT_EQ(questions_, 1);
    for (int i = 0; i < kScoreRows; ++i) {
        EXPECT_TRUE(test::SameEntry(table_[i], ScoreEntry{})) << i;
        EXPECT_EQ(dialog->lblName(i)->text(), kName12);
        EXPECT_EQ(dialog->lblPoint(i)->text(), kPoint7);
    }
    EXPECT_TRUE(dialog->cmdClear()->isEnabled());
    EXPECT_TRUE(dialog->txtName()->isHidden());
}

// What the dialog reports of each change, so that the program can make
// the same change to the score file as another copy of the game left it.
TEST_F(FrmScoreTest, ReportsEveryChangeItMakes) {
    // The first dialog lives only in this block, so it is destroyed before the second Open.
    table_ = TableWith({900, 800, 700});
    {
        auto dialog = Open(1, 800);
        // The result is reported while the dialog is being built. 800 ties row 1, so it goes in at
        // row 2.
        ASSERT_EQ(changes_.size(), 1u) << "the result entered at once";
        EXPECT_EQ(changes_[0].Kind, ScoreChangeKind::Entered);
        EXPECT_EQ(changes_[0].Row, 2);
        QTest::keyClicks(dialog->txtName(), QStringLiteral("Ann"));
        // Typing reports nothing. Only ending the naming with Return adds a Named change.
        EXPECT_EQ(changes_.size(), 1u) << "each key reported";
        QTest::keyClick(dialog->txtName(), Qt::Key_Return);
        ASSERT_EQ(changes_.size(), 2u);
        EXPECT_EQ(changes_[1].Kind, ScoreChangeKind::Named);
        EXPECT_EQ(changes_[1].Row, 2);
    }
    changes_.clear();
    // A copy of the table as the second dialog shows it. A Cleared change must carry it in Before.
    const ScoreTable shown = table_;
    auto dialog = Open(-1, 0);
    answerYes_ = false;
    dialog->cmdClear()->click();
    EXPECT_TRUE(changes_.empty()) << "a clear answered No reported";
    answerYes_ = true;
    dialog->cmdClear()->click();
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_[0].Kind, ScoreChangeKind::Cleared);
    for (int i = 0; i < kScoreRows; ++i) {
        EXPECT_TRUE(test::SameEntry(changes_[0].Before[i], shown[i])) << i;
    }
    // OK with no result being named adds no change.
    dialog->cmdOK()->click();
    EXPECT_EQ(changes_.size(), 1u) << "OK without a name reported a change";
}

TEST_F(FrmScoreTest, ClearIsOffWhileNaming) {
    table_ = TableWith({900});
    auto dialog = Open(1, 500);
    answerYes_ = true;
    dialog->cmdClear()->click();  // a disabled button ignores the click
    EXPECT_EQ(questions_, 0);
    // The pending result is still in row 1, so nothing was cleared.
    EXPECT_EQ(table_[1].Point, 500);
}

TEST_F(FrmScoreTest, PlacedATenthOfTheMainWindowFromItsCorner) {
    QWidget main;
    main.setGeometry(100, 50, 800, 600);
    main.show();
    // Make the outer size, frame included, 805 x 600.
    const QSize frame = main.frameGeometry().size() - main.size();
    // Sizes the client area so that the outer frame is 805 × 600, whatever frame the window system
    // adds.
    main.resize(QSize(805, 600) - frame);
    const QRect outer = main.frameGeometry();
    ASSERT_EQ(outer.size(), QSize(805, 600));
    int16_t pending = -1;
    FrmScore dialog(&main, table_, pending, 0, 0, 0);
    // The offset is a tenth of the outer size: 805 / 10 gives 80 and 600 / 10 gives 60.
    EXPECT_EQ(dialog.pos(), outer.topLeft() + QPoint(80, 60));  // 80.5 rounds to even
}

// The score dialog on screen, found among the top-level windows so that a
// test never waits on a modal loop it cannot reach.
FrmScore* ShownScoreDialog() {
    // Returns the first visible FrmScore among the top-level windows, or nullptr if there is none.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<FrmScore*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The menu command: a new dialog each time, modal, gone afterwards.
TEST(OpenScoreDialog, NamesOnceAndShowsTheNameNextTime) {
    ScoreTable table = TableWith({900, 800});
    int16_t pending = 1;
    QWidget main;
    main.setGeometry(100, 100, 640, 480);
    main.show();

    bool sawDialog = false;
    // A zero-delay timer fires once the modal loop inside OpenScoreDialog processes events, while
    // that call is still blocked.
    QTimer::singleShot(0, [&] {
        FrmScore* dialog = ShownScoreDialog();
        // A failed ASSERT here only leaves the lambda. sawDialog then stays false, and the ASSERT
        // after the call reports it.
        ASSERT_NE(dialog, nullptr);
        sawDialog = true;
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        EXPECT_EQ(dialog->parentWidget(), &main);
        EXPECT_EQ(dialog->NewRank(), 1);
        QLineEdit* field = dialog->txtName();
        QTest::keyClicks(field, QStringLiteral("Dee"));
        // The keypad Enter key also ends the naming and closes the dialog.
        QTest::keyClick(field, Qt::Key_Enter);
        if (dialog->isVisible()) dialog->done(0);  // never leave the test hanging
    });
    OpenScoreDialog(&main, table, pending, 850, kDate, kTime);
    ASSERT_TRUE(sawDialog);
    EXPECT_EQ(pending, -1);
    EXPECT_EQ(table[1].Name, QStringLiteral("Dee"));
    EXPECT_EQ(table[1].Point, 850);
    // No FrmScore is left under main, so the dialog was destroyed when the call returned.
    EXPECT_EQ(main.findChildren<FrmScore*>().size(), 0);

    // From the menu right afterwards: the result is not entered again.
    bool sawSecond = false;
    QTimer::singleShot(0, [&] {
        FrmScore* dialog = ShownScoreDialog();
        ASSERT_NE(dialog, nullptr);
        sawSecond = true;
        EXPECT_EQ(dialog->NewRank(), -1);
        EXPECT_TRUE(dialog->txtName()->isHidden());
        EXPECT_EQ(dialog->lblName(1)->text(), QStringLiteral("Dee"));
        dialog->close();
        if (dialog->isVisible()) dialog->done(0);
    });
    // pending is -1 now, so this second call shows the table without entering 850 again.
    OpenScoreDialog(&main, table, pending, 850, kDate, kTime);
    ASSERT_TRUE(sawSecond);
    EXPECT_EQ(table[2].Point, 800);
    // Row 3 stays unused (No = 0), which shows that 850 was not inserted a second time.
    EXPECT_EQ(table[3].No, 0);
}

}  // namespace
}  // namespace tessary
