/*
 * Checks the help viewer against the help file at the path given by HELP_FILE and against small
 * markup written inline. ShippedHelp parses that file into a HelpDocument, and ReadShippedText
 * returns its raw text, which the link test scans. Parsing, load failures and SearchTopics are
 * tested as plain functions. The window tests drive a HelpWindow built from the shipped document
 * through ShowContents, ShowSearch, the filter box, the topic list and the page's anchorClicked
 * signal, then read back CurrentTopicId and the page text.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "help_document.h"
#include "help_window.h"

namespace tessary {
namespace {

// A failed load is reported with EXPECT_EQ rather than ASSERT_EQ, because ASSERT cannot be used in
// a function that returns a value. The test then carries on with whatever document came back.
HelpDocument ShippedHelp() {
    HelpDocument document;
    EXPECT_EQ(LoadHelpFile(QStringLiteral(HELP_FILE), document), HelpLoadResult::Loaded);
    return document;
}

// The raw text is needed so that link targets are scanned as written in the markup, not as the
// parser kept them.
QString ReadShippedText() {
    QFile file(QStringLiteral(HELP_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

TEST(ShippedHelpFile, HasTheContentsPageAndEveryTopic) {
    const HelpDocument help = ShippedHelp();
    ASSERT_NE(help.Contents(), nullptr);
    EXPECT_EQ(help.Contents()->Id, QStringLiteral("contents"));
    // Every topic id the shipped file must define. A missing one is named in the failure message.
    for (const char* id : {"overview", "rules", "pairs", "hand", "scoring", "ending", "undo",
                           "scores", "options", "controls"}) {
        EXPECT_NE(help.Find(QString::fromLatin1(id)), nullptr) << id;
    }
    for (const HelpTopic& topic : help.Topics) {
        EXPECT_FALSE(topic.Title.isEmpty()) << topic.Id.toStdString();
        // A '<' in a title would mean markup was left in the text taken from the heading.
        EXPECT_FALSE(topic.Title.contains(QLatin1Char('<'))) << topic.Id.toStdString();
    }
}

TEST(ShippedHelpFile, EveryLinkLeadsToATopic) {
    const HelpDocument help = ShippedHelp();
    // Group 1 captures the id after '#' in each in-file link. The pattern is static, so it is
    // compiled only once.
    static const QRegularExpression link(QStringLiteral(R"re(href="#([^"]+)")re"));
    int links = 0;
    for (const QRegularExpressionMatch& match : link.globalMatch(ReadShippedText())) {
        ++links;
        EXPECT_NE(help.Find(match.captured(1)), nullptr) << match.captured(1).toStdString();
    }
    // Without this floor, a pattern that matched nothing would let the loop above pass without
    // checking anything.
    EXPECT_GE(links, 10) << "the contents page links every topic";
}

TEST(ShippedHelpFile, StatesThePointsOfTheGame) {
    const HelpDocument help = ShippedHelp();
    const HelpTopic* scoring = help.Find(QStringLiteral("scoring"));
    ASSERT_NE(scoring, nullptr);
    // Removal points, on a fresh and on a retried deal, and the bonus rule.
    for (const char* fact : {"キング 1 枚 30 15", "同じスートの 2 枚 150 75", "90 45", "60 30",
                             "10 点", "(残りのパス数 + 1) × 300 − 残った手札の枚数 × 30"}) {
        // The facts are matched against PlainText, where table cells come out separated by single
        // blanks, so one table row reads as a single space-separated line.
        EXPECT_TRUE(scoring->PlainText.contains(QString::fromUtf8(fact))) << fact;
    }
    const HelpTopic* pairs = help.Find(QStringLiteral("pairs"));
    ASSERT_NE(pairs, nullptr);
    for (const char* pair : {"A (1) Q (12)", "2 J (11)", "3 10", "4 9", "5 8", "6 7"}) {
        EXPECT_TRUE(pairs->PlainText.contains(QString::fromUtf8(pair))) << pair;
    }
}

TEST(ParseHelpDocument, SplitsSectionsTakingTheFirstHeadingAsTitle) {
    // The input holds a section inside a comment, a heading with inline markup followed by a
    // second heading, and an upper-case SECTION with no heading.
    const HelpDocument help = ParseHelpDocument(QStringLiteral(
        "<html><head><title>T &amp; H</title></head><body>"
        "<!-- <section id=\"hidden\"><h1>in a comment</h1></section> -->"
        "<section id=\"a\"><h1>First <b>one</b></h1><p>alpha</p><h2>not the title</h2></section>"
        "<SECTION id=\"b\">\n<p>no heading</p>\n</SECTION>"
        "</body></html>"));
    // The &amp; reference in the head's title is decoded.
    EXPECT_EQ(help.Title, QStringLiteral("T & H"));
    ASSERT_EQ(help.Topics.size(), 2u);
    EXPECT_EQ(help.Topics[0].Id, QStringLiteral("a"));
    // Inline tags are dropped from the title, and only the first heading counts.
    EXPECT_EQ(help.Topics[0].Title, QStringLiteral("First one"));
    EXPECT_TRUE(help.Topics[0].PlainText.contains(QStringLiteral("alpha")));
    // A topic with no heading takes its id as its title.
    EXPECT_EQ(help.Topics[1].Title, QStringLiteral("b"));
    // Without a "contents" section the first topic is the contents page.
    EXPECT_EQ(help.Contents(), &help.Topics[0]);
}

// One broken-file case: the file name, the bytes to write, whether to make a folder instead, and
// the result expected.
struct BadFile {
    const char* name;
    QByteArray bytes;
    bool makeFolder;
    HelpLoadResult result;
};

TEST(LoadHelpFile, ReportsWhatIsWrongWithTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The byte 0xE9 on its own is not valid UTF-8, so that file is Unreadable. "just text" decodes
    // but holds no section, so it gives NoTopics.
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
        // A sentinel title shows that a failed load leaves the caller's document as it was.
        document.Title = QStringLiteral("untouched");
        EXPECT_EQ(LoadHelpFile(path, document), bad.result) << bad.name;
        EXPECT_EQ(document.Title, QStringLiteral("untouched")) << bad.name;
    }
}

TEST(SearchTopics, EveryWordMustMatchCaseIgnored) {
    const HelpDocument help = ShippedHelp();
    // An empty query matches every topic except the contents page.
    const auto all = SearchTopics(help, QString());
    EXPECT_EQ(all.size(), help.Topics.size() - 1) << "everything but the contents page";

    const auto clear = SearchTopics(help, QStringLiteral("game clear"));
    ASSERT_FALSE(clear.empty());
    for (const HelpTopic* topic : clear) {
        // Both words must be found. The check uses the whole phrase, which holds for the shipped
        // text.
        EXPECT_TRUE(topic->PlainText.contains(QStringLiteral("Game Clear"), Qt::CaseInsensitive));
    }
    // A full-width blank separates words as well.
    const auto both = SearchTopics(help, QStringLiteral("ボーナス\u3000パス"));
    ASSERT_FALSE(both.empty());
    // Requiring both words narrows the result below the full list. A second word found nowhere
    // empties it.
    EXPECT_LT(both.size(), all.size());
    EXPECT_TRUE(SearchTopics(help, QStringLiteral("ボーナス zzzz")).empty());
}

TEST(HelpWindow, ContentsCommandShowsTheContentsPageOnly) {
    HelpWindow window(ShippedHelp());
    window.ShowContents();
    window.show();
    EXPECT_EQ(window.CurrentTopicId(), QStringLiteral("contents"));
    EXPECT_FALSE(window.IsSearchShown());
    // "目次" appears on the contents page.
    EXPECT_TRUE(window.Page()->toPlainText().contains(QStringLiteral("目次")));
}

TEST(HelpWindow, TopicSearchFiltersTheListAndShowsTheChosenTopic) {
    HelpWindow window(ShippedHelp());
    window.ShowSearch();
    window.show();
    window.activateWindow();
    EXPECT_TRUE(window.IsSearchShown());
    // The count with an empty filter, which every later count is compared against.
    const int everything = window.TopicList()->count();
    ASSERT_GT(everything, 5);

    // The list is filtered again before setText returns, so the count can be read straight away.
    window.FilterBox()->setText(QStringLiteral("揺れ具合"));
    ASSERT_GE(window.TopicList()->count(), 1);
    EXPECT_LT(window.TopicList()->count(), everything);
    int optionsRow = -1;
    // The row is found by its title rather than assumed from its position in the list.
    for (int row = 0; row < window.TopicList()->count(); ++row) {
        if (window.TopicList()->item(row)->text() == QStringLiteral("オプション")) optionsRow = row;
    }
    ASSERT_GE(optionsRow, 0);
    // Making a row current opens its topic without any Enter press.
    window.TopicList()->setCurrentRow(optionsRow);
    EXPECT_EQ(window.CurrentTopicId(), QStringLiteral("options"));
    EXPECT_TRUE(window.Page()->toPlainText().contains(QStringLiteral("1 から 200")));

    // Clearing the box brings back the full list.
    window.FilterBox()->clear();
    EXPECT_EQ(window.TopicList()->count(), everything);
}

TEST(HelpWindow, LinksLeadToTheirTopics) {
    HelpWindow window(ShippedHelp());
    // Emitting the signal directly stands in for a click without the window being shown or laid
    // out.
    emit window.Page()->anchorClicked(QUrl(QStringLiteral("#scoring")));
    EXPECT_EQ(window.CurrentTopicId(), QStringLiteral("scoring"));
    // An unknown id returns false and leaves the current topic as it was.
    EXPECT_FALSE(window.ShowTopic(QStringLiteral("nowhere")));
    EXPECT_EQ(window.CurrentTopicId(), QStringLiteral("scoring"));
}

}  // namespace
}  // namespace tessary
