/*
 * Checks the help window end to end with the help file at the path given by HELP_FILE. The first
 * tests repeat the load, parse, search and window checks as plain calls. The ShownHelp fixture
 * then shows and activates a window and drives it with key clicks sent to the widget holding the
 * focus, with characters typed one at a time, and with mouse clicks on links. Through it the tests
 * check history and scroll restoring, access keys, search folding and highlighting, text size and
 * its bounds, and the ViewerLook carried to a later window. The unnamed namespace is reopened in
 * the same file for colour and picture tests, which reuse ShippedHelp and the fixture.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>
#include <cmath>

#include "app/helpviewer/help_document.h"
#include "app/helpviewer/help_window.h"
#include "app/helpviewer/search_folding.h"
#include "assets/card_art.h"
#include "tests/support/desktop_look.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tessary {
namespace {

// EXPECT_EQ is used because ASSERT cannot appear in a function that returns a value. A failed load
// still hands back a document.
HelpDocument ShippedHelp() {
    HelpDocument document;
    EXPECT_EQ(LoadHelpFile(QStringLiteral(HELP_FILE), document), HelpLoadResult::Loaded);
    return document;
}

// The file's raw text, so links are scanned as written in the markup.
QString ReadShippedText() {
    QFile file(QStringLiteral(HELP_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

TEST(ShippedHelpFile, HasTheContentsPageAndEveryTopic) {
    const HelpDocument help = ShippedHelp();
    ASSERT_NE(help.Contents(), nullptr);
    EXPECT_EQ(help.Contents()->Id, QStringLiteral("contents"));
    // Every topic id the shipped file must define, named in the message when missing.
    for (const char* id : {"overview", "table", "rules", "pairs", "hand", "scoring", "ending",
                           "undo", "scores", "options", "controls", "tips", "viewer"}) {
        EXPECT_NE(help.Find(QString::fromLatin1(id)), nullptr) << id;
    }
    for (const HelpTopic& topic : help.Topics) {
        EXPECT_FALSE(topic.Title.isEmpty()) << topic.Id.toStdString();
        EXPECT_FALSE(topic.Title.contains(QLatin1Char('<'))) << topic.Id.toStdString();
    }
}

TEST(ShippedHelpFile, EveryLinkLeadsToATopic) {
    const HelpDocument help = ShippedHelp();
    // Group 1 captures the id after '#' in each in-file link.
    static const QRegularExpression link(QStringLiteral(R"re(href="#([^"]+)")re"));
    int links = 0;
    for (const QRegularExpressionMatch& match : link.globalMatch(ReadShippedText())) {
        ++links;
        EXPECT_NE(help.Find(match.captured(1)), nullptr) << match.captured(1).toStdString();
    }
    // Keeps the loop from passing when the pattern finds nothing.
    EXPECT_GE(links, 10) << "the contents page links every topic";
}

TEST(ShippedHelpFile, StatesThePointsOfTheGame) {
    const HelpDocument help = ShippedHelp();
    const HelpTopic* scoring = help.Find(QStringLiteral("scoring"));
    ASSERT_NE(scoring, nullptr);
    // Removal points, on a fresh and on a retried deal, and the bonus rule.
    for (const char* fact : {"キング 1 枚 30 15", "同じスートの 2 枚 150 75", "90 45", "60 30",
                             "10 点", "(残りのパス数 + 1) × 300 − 残った手札の枚数 × 30"}) {
        // PlainText separates table cells with single blanks, so a table row reads as one line of
        // words.
        EXPECT_TRUE(scoring->PlainText.contains(QString::fromUtf8(fact))) << fact;
    }
    const HelpTopic* pairs = help.Find(QStringLiteral("pairs"));
    ASSERT_NE(pairs, nullptr);
    for (const char* pair : {"A (1) Q (12)", "2 J (11)", "3 10", "4 9", "5 8", "6 7"}) {
        EXPECT_TRUE(pairs->PlainText.contains(QString::fromUtf8(pair))) << pair;
    }
}

TEST(ParseHelpDocument, SplitsSectionsTakingTheFirstHeadingAsTitle) {
    const HelpDocument help = ParseHelpDocument(QStringLiteral(
        "<html><head><title>T &amp; H</title></head><body>"
        "<!-- <section id=\"hidden\"><h1>in a comment</h1></section> -->"
        "<section id=\"a\"><h1>First <b>one</b></h1><p>alpha</p><h2>not the title</h2></section>"
        "<SECTION id=\"b\">\n<p>no heading</p>\n</SECTION>"
        "</body></html>"));
    // The head's &amp; is decoded in the document title.
    EXPECT_EQ(help.Title, QStringLiteral("T & H"));
    ASSERT_EQ(help.Topics.size(), 2u);
    EXPECT_EQ(help.Topics[0].Id, QStringLiteral("a"));
    // Inline tags are dropped, and a later heading does not replace the first.
    EXPECT_EQ(help.Topics[0].Title, QStringLiteral("First one"));
    EXPECT_TRUE(help.Topics[0].PlainText.contains(QStringLiteral("alpha")));
    // With no heading, the id serves as the title.
    EXPECT_EQ(help.Topics[1].Title, QStringLiteral("b"));
    // Without a "contents" section the first topic is the contents page.
    EXPECT_EQ(help.Contents(), &help.Topics[0]);
}

struct BadFile {
    const char* name;
    QByteArray bytes;
    bool makeFolder;
    HelpLoadResult result;
};

TEST(LoadHelpFile, ReportsWhatIsWrongWithTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A missing file (no bytes, no folder), a folder, bytes that are not valid UTF-8, and text
    // with no section.
    const std::vector<BadFile> cases = {
        {"missing.hlp", {}, false, HelpLoadResult::Missing},
        {"folder.hlp", {}, true, HelpLoadResult::Unreadable},
        {"latin1.hlp", QByteArray("<section id=\"a\"><h1>caf\xe9</h1></section>"), false,
         HelpLoadResult::Unreadable},
        {"plain.hlp", QByteArray("just text"), false, HelpLoadResult::NoTopics},
    };
    for (const BadFile& bad : cases) {
        const QString path = folder.filePath(QString::fromLatin1(bad.name));
        if (bad.makeFolder) {
            ASSERT_TRUE(QDir().mkdir(path));
        } else if (!bad.bytes.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bad.bytes);
        }
        HelpDocument document;
        // A sentinel shows that a failed load leaves the caller's document untouched.
        document.Title = QStringLiteral("untouched");
        EXPECT_EQ(LoadHelpFile(path, document), bad.result) << bad.name;
        EXPECT_EQ(document.Title, QStringLiteral("untouched")) << bad.name;
    }
}

TEST(SearchTopics, EveryWordMustMatchCaseIgnored) {
    const HelpDocument help = ShippedHelp();
    const auto all = SearchTopics(help, QString());
    // An empty query returns all topics except the contents page.
    EXPECT_EQ(all.size(), help.Topics.size() - 1) << "everything but the contents page";

    const auto clear = SearchTopics(help, QStringLiteral("game clear"));
    ASSERT_FALSE(clear.empty());
    for (const HelpTopic* topic : clear) {
        EXPECT_TRUE(topic->PlainText.contains(QStringLiteral("Game Clear"), Qt::CaseInsensitive));
    }
    // A full-width blank separates words as well.
    const auto both = SearchTopics(help, QStringLiteral("ボーナス\u3000パス"));
    ASSERT_FALSE(both.empty());
    // Two words narrow the result, and a word found nowhere empties it.
    EXPECT_LT(both.size(), all.size());
    EXPECT_TRUE(SearchTopics(help, QStringLiteral("ボーナス zzzz")).empty());
}

TEST(HelpWindow, ContentsCommandShowsTheContentsPageOnly) {
    HelpWindow window(ShippedHelp());
    window.ShowContents();
    window.show();
    EXPECT_EQ(window.CurrentTopicId(), QStringLiteral("contents"));
    EXPECT_FALSE(window.IsSearchShown());
    EXPECT_TRUE(window.Page()->toPlainText().contains(QStringLiteral("目次")));
}

TEST(HelpWindow, TopicSearchFiltersTheListAndShowsTheChosenTopic) {
    HelpWindow window(ShippedHelp());
    window.ShowSearch();
    window.show();
    window.activateWindow();
    EXPECT_TRUE(window.IsSearchShown());
    const int everything = window.TopicList()->count();
    ASSERT_GT(everything, 5);

    // The list is filtered again before setText returns.
    window.FilterBox()->setText(QStringLiteral("揺れ具合"));
    ASSERT_GE(window.TopicList()->count(), 1);
    EXPECT_LT(window.TopicList()->count(), everything);
    int optionsRow = -1;
    for (int row = 0; row < window.TopicList()->count(); ++row) {
        if (window.TopicList()->item(row)->text() == QStringLiteral("オプション")) optionsRow = row;
    }
    ASSERT_GE(optionsRow, 0);
    // Making a row current opens its topic at once.
    window.TopicList()->setCurrentRow(optionsRow);
    EXPECT_EQ(window.CurrentTopicId(), QStringLiteral("options"));
    EXPECT_TRUE(window.Page()->toPlainText().contains(QStringLiteral("1 から 200")));

    window.FilterBox()->clear();
    EXPECT_EQ(window.TopicList()->count(), everything);
}

TEST(HelpWindow, LinksLeadToTheirTopics) {
    HelpWindow window(ShippedHelp());
    // Emitting the signal stands in for a click on the link.
    emit window.Page()->anchorClicked(QUrl(QStringLiteral("#scoring")));
    EXPECT_EQ(window.CurrentTopicId(), QStringLiteral("scoring"));
    // An unknown id returns false and leaves the current page showing.
    EXPECT_FALSE(window.ShowTopic(QStringLiteral("nowhere")));
    EXPECT_EQ(window.CurrentTopicId(), QStringLiteral("scoring"));
}

// A window as the player has it: shown, active, at a size where long pages
// scroll.
class ShownHelp : public ::testing::Test {
  protected:
    void SetUp() override {
        // At 700×420 the long pages scroll, which the scroll and history tests need.
        window_.resize(700, 420);
        window_.show();
        window_.activateWindow();
        // Key clicks go to the focus widget, and a window gets the focus only once it is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    // A key as the player presses it: to the widget that has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Falls back to the window when nothing holds the focus, so a key is never sent to a null
        // widget.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : &window_, key, modifiers);
    }
    // Typed text, one character (as an input method commits it) at a time.
    void Type(const QString& text) {
        // toUcs4 keeps a character outside the BMP whole instead of splitting it into two
        // surrogate halves.
        for (const char32_t c : text.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            // Key_unknown with text is how committed input-method text arrives: the widget sees
            // the text but no key code.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, one,
                                Qt::NoModifier);
        }
    }

    QString Title() const { return window_.windowTitle(); }
    int Scroll() const { return window_.Page()->verticalScrollBar()->value(); }

    // Where a link to href stands on the page, in the page's viewport.
    QPoint LinkPoint(const QString& href) const {
        QTextDocument* document = window_.Page()->document();
        // Walks every fragment of every block and stops at the first whose anchor is href.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.charFormat().anchorHref() != href) continue;
                QTextCursor cursor(document);
                // Position + 1 puts the cursor after the link's first character, so its rectangle
                // lies on the link text.
                cursor.setPosition(fragment.position() + 1);
                return window_.Page()->cursorRect(cursor).center();
            }
        }
        // (-1, -1) lies outside any viewport, so the caller's contains check fails.
        return {-1, -1};
    }

    // Built before SetUp runs, so each test starts on the contents page.
    HelpWindow window_{ShippedHelp()};
};

TEST_F(ShownHelp, BackAfterFollowingALinkReturnsToTheSamePlaceOfTheSamePage) {
    // Showing a topic after the contents page enables Back.
    ASSERT_TRUE(window_.ShowTopic(QStringLiteral("scoring")));
    EXPECT_TRUE(window_.BackAction()->isEnabled());
    QScrollBar* bar = window_.Page()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100) << "the page must scroll at this size";
    bar->setValue(bar->maximum());
    const int bottom = Scroll();

    // The #undo link must be visible with the page scrolled to the bottom, or the click would land
    // somewhere else.
    const QPoint link = LinkPoint(QStringLiteral("#undo"));
    ASSERT_TRUE(window_.Page()->viewport()->rect().contains(link));
    QTest::mouseClick(window_.Page()->viewport(), Qt::LeftButton, {}, link);
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("undo"));
    // The page opens at its top, and the window title starts with the topic's title followed by "
    // - ".
    EXPECT_EQ(Scroll(), 0) << "a new page opens at its top";
    EXPECT_TRUE(Title().startsWith(QStringLiteral("一手戻る・最初からやり直し・新しいゲーム - ")));

    // The page takes the focus, so Alt+Left is sent through it.
    window_.Page()->setFocus();
    Press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("scoring"));
    // Back restores the scroll position the page had when it was left.
    EXPECT_EQ(Scroll(), bottom);
    EXPECT_TRUE(window_.ForwardAction()->isEnabled());

    Press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("undo"));
    EXPECT_FALSE(window_.ForwardAction()->isEnabled());

    // Backspace on the page goes back as well.
    Press(Qt::Key_Backspace);
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("scoring"));
    EXPECT_EQ(Scroll(), bottom);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("contents"));
    EXPECT_FALSE(window_.BackAction()->isEnabled());
    // At the start of the history Back does nothing.
    Press(Qt::Key_Backspace);
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("contents"));
}

TEST_F(ShownHelp, HomeAndEndGoToTheTopAndTheEndOfThePage) {
    window_.ShowTopic(QStringLiteral("scoring"));
    window_.Page()->setFocus();
    QScrollBar* bar = window_.Page()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (const auto modifiers : {Qt::NoModifier, Qt::ControlModifier}) {
        Press(Qt::Key_End, modifiers);
        EXPECT_EQ(Scroll(), bar->maximum());
        Press(Qt::Key_Home, modifiers);
        EXPECT_EQ(Scroll(), 0);
    }
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("scoring"));
}

TEST_F(ShownHelp, BackspaceInTheSearchBoxDeletesAndDoesNotGoBack) {
    window_.ShowTopic(QStringLiteral("rules"));
    window_.ShowSearch();
    Type(QStringLiteral("パスx"));
    Press(Qt::Key_Backspace);
    EXPECT_EQ(window_.FilterBox()->text(), QStringLiteral("パス"));
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("rules"));
}

struct AccessKey {
    Qt::Key key;
    const char* caption;  // the caption that shows the access key
};

TEST_F(ShownHelp, EveryAccessKeyAnswers) {
    // Two pages behind, so that Back and Forward have somewhere to go.
    window_.ShowTopic(QStringLiteral("rules"));
    window_.ShowTopic(QStringLiteral("pairs"));
    // The labels are found by their exact captions, including the access-key marker.
    QLabel* keywordLabel = nullptr;
    QLabel* topicsLabel = nullptr;
    for (QLabel* label : window_.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("キーワード(&K):")) keywordLabel = label;
        if (label->text() == QStringLiteral("項目(&T):")) topicsLabel = label;
    }
    ASSERT_NE(keywordLabel, nullptr);
    ASSERT_NE(topicsLabel, nullptr);

    // Alt+B and Alt+F step through the two pages visited above.
    Press(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("rules")) << "戻る(&B)";
    Press(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("pairs")) << "進む(&F)";

    // Alt+S opens the search pane and puts the focus in its box.
    Press(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(window_.IsSearchShown()) << "検索(&S)";
    EXPECT_EQ(QApplication::focusWidget(), window_.FilterBox());

    // The labels' access keys move the focus to the list and to the box.
    Press(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window_.TopicList()) << "項目(&T)";
    Press(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window_.FilterBox()) << "キーワード(&K)";

    // Alt+C returns to the contents page, closes the search pane and gives the page the focus.
    Press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("contents")) << "目次(&C)";
    EXPECT_FALSE(window_.IsSearchShown());
    EXPECT_EQ(QApplication::focusWidget(), window_.Page());

    // Every caption with an access key in the window was tried above.
    QStringList captions;
    // Every caption holding '&' on an action or a label is collected. Because the sorted lists
    // must be equal, a new access key has to be added to this test and tried.
    for (QAction* action : window_.findChildren<QAction*>()) {
        if (action->text().contains(u'&')) captions << action->text();
    }
    for (QLabel* label : window_.findChildren<QLabel*>()) {
        if (label->text().contains(u'&')) captions << label->text();
    }
    QStringList tried = {QStringLiteral("キーワード(&K):"), QStringLiteral("検索(&S)"),
                         QStringLiteral("戻る(&B)"),        QStringLiteral("目次(&C)"),
                         QStringLiteral("進む(&F)"),        QStringLiteral("項目(&T):")};
    captions.sort();
    tried.sort();
    EXPECT_EQ(captions, tried);
}

TEST_F(ShownHelp, TypingSelectsTheFirstTopicFoundAndEnterOpensIt) {
    window_.ShowSearch();
    // Half-width katakana, which still finds the full-width titles.
    Type(QStringLiteral("ｹﾞｰﾑ"));
    ASSERT_GT(window_.TopicList()->count(), 1);
    const QList<QListWidgetItem*> chosen = window_.TopicList()->selectedItems();
    ASSERT_EQ(chosen.size(), 1);
    // Typing selects the first row on its own.
    EXPECT_EQ(window_.TopicList()->row(chosen.first()), 0);
    // Titles holding the word come first.
    EXPECT_TRUE(chosen.first()->text().contains(QStringLiteral("ゲーム")));
    // Selecting by typing does not open the topic. The page stays on contents until Enter is
    // pressed.
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("contents")) << "nothing opened yet";
    EXPECT_FALSE(window_.NotFoundLabel()->isVisible());

    Press(Qt::Key_Return);
    // Enter opens the selected topic and moves the focus to the page.
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("overview"));
    EXPECT_EQ(QApplication::focusWidget(), window_.Page());

    // The words found are marked on the page, each one a whole "ゲーム".
    const QList<QTextEdit::ExtraSelection> marks = window_.Page()->extraSelections();
    ASSERT_GE(marks.size(), 3);
    for (const QTextEdit::ExtraSelection& mark : marks) {
        EXPECT_EQ(mark.cursor.selectedText(), QStringLiteral("ゲーム"));
        EXPECT_NE(mark.format.background(), QBrush());
    }
    // A link followed from there opens a page without marks.
    emit window_.Page()->anchorClicked(QUrl(QStringLiteral("#rules")));
    EXPECT_TRUE(window_.Page()->extraSelections().isEmpty());
    // Back to the found page: marked again.
    Press(Qt::Key_Left, Qt::AltModifier);
    // Going back restores the marks, because the history entry kept its highlight.
    EXPECT_EQ(window_.Page()->extraSelections().size(), marks.size());
}

TEST_F(ShownHelp, TheFirstWordFoundIsScrolledIntoView) {
    window_.ShowSearch();
    // Only on the options page, far down in a long page at this size.
    Type(QStringLiteral("ｷｬﾝｾﾙ"));
    Press(Qt::Key_Return);
    ASSERT_EQ(window_.CurrentTopicId(), QStringLiteral("options"));
    const QList<QTextEdit::ExtraSelection> marks = window_.Page()->extraSelections();
    ASSERT_FALSE(marks.isEmpty());
    EXPECT_EQ(marks.first().cursor.selectedText(), QStringLiteral("ｷｬﾝｾﾙ"));
    // The first mark's rectangle lies inside the viewport, so the page was scrolled down to it.
    const QRect first = window_.Page()->cursorRect(marks.first().cursor);
    EXPECT_TRUE(window_.Page()->viewport()->rect().contains(first)) << first.y();
}

TEST_F(ShownHelp, NothingFoundSaysSoAndEnterOpensNothing) {
    window_.ShowTopic(QStringLiteral("tips"));
    window_.ShowSearch();
    Type(QStringLiteral("ぞぞぞ"));
    // A query found nowhere empties the list and shows the not-found label.
    EXPECT_EQ(window_.TopicList()->count(), 0);
    EXPECT_TRUE(window_.NotFoundLabel()->isVisible());
    EXPECT_EQ(window_.NotFoundLabel()->text(), QStringLiteral("見つかりません。"));
    // Enter on an empty list opens nothing and leaves the focus in the box.
    Press(Qt::Key_Return);
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("tips"));
    EXPECT_EQ(QApplication::focusWidget(), window_.FilterBox());

    // Clearing the box hides the label and brings back the full list.
    window_.FilterBox()->clear();
    EXPECT_FALSE(window_.NotFoundLabel()->isVisible());
    EXPECT_GT(window_.TopicList()->count(), 5);
}

struct FoldedQuery {
    const char* query;
    const char* firstTitle;
};

TEST_F(ShownHelp, SearchIgnoresWidthCaseAndKana) {
    // The queries use half-width katakana, hiragana for katakana, upper case for lower case,
    // full-width Latin letters, and full-width text for a page written in half-width. Each must
    // select the given title first.
    const std::vector<FoldedQuery> queries = {
        {"ｵﾌﾟｼｮﾝ", "オプション"},
        {"すてーたす", "成績表"},
        {"GAMEOVER", "ゲームの終わり"},
        {"ＮＥＸＴ", "テーブルの見方"},
        {"こつ", "上手に遊ぶコツ"},
        // Written only in half-width, "ｶｰﾄﾞの移動を表示する".
        {"カードの移動", "オプション"},
    };
    window_.ShowSearch();
    for (const FoldedQuery& q : queries) {
        // Selecting the box's text makes the typed query replace the previous one.
        window_.FilterBox()->selectAll();
        Type(QString::fromUtf8(q.query));
        ASSERT_GT(window_.TopicList()->count(), 0) << q.query;
        EXPECT_EQ(window_.TopicList()->selectedItems().value(0)->text(),
                  QString::fromUtf8(q.firstTitle))
            << q.query;
    }
}

TEST_F(ShownHelp, DownInTheSearchBoxOpensTheNextTopicFound) {
    window_.ShowSearch();
    Type(QStringLiteral("パス"));
    ASSERT_GT(window_.TopicList()->count(), 2);
    // Each list item keeps its topic id under Qt::UserRole.
    const QString second = window_.TopicList()->item(1)->data(Qt::UserRole).toString();
    // Down in the box opens the next topic found, and the focus stays in the box.
    Press(Qt::Key_Down);
    EXPECT_EQ(window_.CurrentTopicId(), second);
    EXPECT_EQ(QApplication::focusWidget(), window_.FilterBox());
    // Up opens the topic in the first row again.
    Press(Qt::Key_Up);
    EXPECT_EQ(window_.CurrentTopicId(),
              window_.TopicList()->item(0)->data(Qt::UserRole).toString());
    // Browsing the list was one step of the history.
    Press(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(window_.CurrentTopicId(), QStringLiteral("contents"));
}

TEST_F(ShownHelp, TextSizeFollowsCtrlPlusAndCtrlMinus) {
    const double normal = window_.Page()->font().pointSizeF();
    window_.Page()->setFocus();
    // Each Ctrl+Plus or Ctrl+= raises the size by one step and enlarges the page font.
    Press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(window_.TextSize(), 1);
    EXPECT_GT(window_.Page()->font().pointSizeF(), normal);
    Press(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(window_.TextSize(), 2);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    // 2 − 3 steps gives −1, and the font is now below normal.
    EXPECT_EQ(window_.TextSize(), -1);
    EXPECT_LT(window_.Page()->font().pointSizeF(), normal);
    // Twenty presses stop at kMinTextSize and thirty stop at kMaxTextSize: the size is held within
    // those bounds and never wraps.
    for (int i = 0; i < 20; ++i) Press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(window_.TextSize(), HelpWindow::kMinTextSize);
    for (int i = 0; i < 30; ++i) Press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(window_.TextSize(), HelpWindow::kMaxTextSize);
    // Ctrl+0 returns to step 0 and to exactly the original point size.
    Press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(window_.TextSize(), 0);
    EXPECT_DOUBLE_EQ(window_.Page()->font().pointSizeF(), normal);

    // Ctrl with the wheel takes the same steps.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window_.Page()->viewport(), &wheel);
    EXPECT_EQ(window_.TextSize(), 1);
}

TEST_F(ShownHelp, SizePlaceAndTextSizeComeBackInTheNextWindow) {
    window_.resize(640, 470);
    window_.SetTextSize(3);
    // The look holds the window size and the text size, as read back below.
    const ViewerLook look = window_.Look();
    EXPECT_EQ(look.TextSize, 3);

    HelpWindow next(ShippedHelp());
    // The look is applied before show, so the window opens at the saved size.
    next.ApplyLook(look);
    next.show();
    EXPECT_EQ(next.size(), QSize(640, 470));
    EXPECT_EQ(next.TextSize(), 3);
    EXPECT_DOUBLE_EQ(next.Page()->font().pointSizeF(), window_.Page()->font().pointSizeF());
}

TEST_F(ShownHelp, TheWindowCarriesTheGamesIcon) {
    // Both images are converted to ARGB32, so a difference in pixel format does not break the
    // equality.
    const QImage icon = LoadProgramIcon(32).convertToFormat(QImage::Format_ARGB32);
    const QImage shown =
        window_.windowIcon().pixmap(icon.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, icon);
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// The background a fragment of the page is drawn on: its own, its table
// cell's, or the page's.
QColor BackgroundOf(const QTextDocument& document, const QTextFragment& fragment,
                    const QPalette& page) {
    // The colour is chosen in order: the fragment's own background, then its table cell's, then
    // its block's, then the page's Base colour.
    if (fragment.charFormat().background().style() != Qt::NoBrush) {
        return fragment.charFormat().background().color();
    }
    // QTextCursor needs a non-const document. The cursor is only used for reading here.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(fragment.position());
    // currentTable is null outside a table, so the cell step is skipped there.
    if (const QTextTable* table = cursor.currentTable()) {
        const QBrush cell = table->cellAt(cursor).format().background();
        if (cell.style() != Qt::NoBrush) return cell.color();
    }
    if (cursor.blockFormat().background().style() != Qt::NoBrush) {
        return cursor.blockFormat().background().color();
    }
    return page.color(QPalette::Base);
}

// Under a dark desktop palette every topic keeps the page's own colours:
// every piece of text, headings, links and table headers included, reads
// against what it is drawn on.
TEST(HelpPageColours, EveryTextOfEveryTopicReadsUnderADarkPalette) {
    // The desktop palette is saved and put back after the inner block has destroyed the window.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(testing::DarkDesktopPalette());
    {
        // A second copy of the document to iterate over, since the window took the first.
        const HelpDocument shipped = ShippedHelp();
        HelpWindow window{ShippedHelp()};
        const QPalette page = window.Page()->palette();
        // The page keeps a white base and black text whatever the desktop palette is.
        EXPECT_EQ(page.color(QPalette::Base), QColor(255, 255, 255));
        EXPECT_EQ(page.color(QPalette::Text), QColor(0, 0, 0));
        int checked = 0;
        for (const HelpTopic& topic : shipped.Topics) {
            ASSERT_TRUE(window.ShowTopic(topic.Id));
            const QTextDocument& document = *window.Page()->document();
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    // Blank fragments and pictures are skipped: they have no text to read.
                    if (fragment.text().trimmed().isEmpty() ||
                        fragment.charFormat().isImageFormat()) {
                        continue;
                    }
                    const QBrush ink = fragment.charFormat().foreground();
                    // A fragment with no foreground brush is drawn in the page's Text colour.
                    const QColor text =
                        ink.style() != Qt::NoBrush ? ink.color() : page.color(QPalette::Text);
                    const QColor back = BackgroundOf(document, fragment, page);
                    EXPECT_GE(testing::ContrastRatio(text, back), testing::kLeastTextContrast)
                        << topic.Id.toStdString() << ": \"" << fragment.text().toStdString()
                        << "\" " << text.name().toStdString() << " on "
                        << back.name().toStdString();
                    ++checked;
                }
            }
        }
        // The total guards against passing without checking any text.
        EXPECT_GT(checked, 100);
    }
    QApplication::setPalette(before);
}

// The width a picture of the page is drawn at, or 0 when there is none.
double PictureWidth(const QTextDocument& document) {
    // Takes the drawn width of the first picture found on the page.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat()) {
                return it.fragment().charFormat().toImageFormat().width();
            }
        }
    }
    // Returning 0 makes the ASSERT_GT below fail on a page with no picture.
    return 0;
}

TEST_F(ShownHelp, PicturesGrowAndShrinkWithTheText) {
    // The topic with the picture of the table.
    ASSERT_TRUE(window_.ShowTopic(QStringLiteral("table")));
    const double own = PictureWidth(*window_.Page()->document());
    ASSERT_GT(own, 100);
    window_.Page()->setFocus();
    Press(Qt::Key_Plus, Qt::ControlModifier);
    Press(Qt::Key_Plus, Qt::ControlModifier);
    // Each step scales by 1.15, so two steps give 1.3225 times the width: 400 pixels would become
    // 529.
    EXPECT_NEAR(PictureWidth(*window_.Page()->document()), own * 1.15 * 1.15, 0.01);
    // Another page and back: the size holds for every page shown.
    ASSERT_TRUE(window_.ShowTopic(QStringLiteral("contents")));
    // Leaving the page and coming back applies the same size again.
    ASSERT_TRUE(window_.ShowTopic(QStringLiteral("table")));
    EXPECT_NEAR(PictureWidth(*window_.Page()->document()), own * 1.15 * 1.15, 0.01);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    // One step down leaves one factor of 1.15.
    EXPECT_NEAR(PictureWidth(*window_.Page()->document()), own * 1.15, 0.01);
    Press(Qt::Key_0, Qt::ControlModifier);
    // Ctrl+0 brings back the picture's own width.
    EXPECT_NEAR(PictureWidth(*window_.Page()->document()), own, 0.01);
}

TEST_F(ShownHelp, TheSearchListShowsEveryTitleWhole) {
    window_.resize(900, 680);
    Press(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(window_.IsSearchShown());
    // Processing the pending events lets the layout settle, so the viewport has its final width.
    QApplication::processEvents();
    QListWidget* list = window_.TopicList();
    // The widest title fits the list's viewport, and no horizontal scroll bar is shown.
    EXPECT_LE(list->sizeHintForColumn(0), list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

}  // namespace
}  // namespace tessary
