// How the help viewer reads a help file's markup: topics, their text and
// title, and the markup handed to the page with every element closed.
#include <gtest/gtest.h>

#include "app/helpviewer/help_markup.h"
#include "tests/app/helpviewer/markup_depth.h"
#include "tests/support/qstring_print.h"

namespace tessary {
namespace {

// Both arguments are filled in one arg call, so a '%1' inside the id is not replaced a second
// time.
QString Section(const QString& id, const QString& content) {
    return QStringLiteral("<section id=\"%1\">%2</section>").arg(id, content);
}

// The expected markup, plain text and title of a single topic, where an empty title means the
// topic has no heading.
struct TopicCase {
    const char* what;
    const char* content;  // of <section id="t">
    const char* html;     // the topic's markup as read
    const char* plain;
    const char* title;
};

TEST(ReadHelpMarkup, ClosesWhatTheTopicLeavesOpenAsHtmlImplies) {
    // A self-closed div gets an end tag because div is not a void element, while br stays as
    // written. Character references stay raw in the markup but are decoded in the text and title,
    // and an unknown one stays as written. A '<' followed by a blank or a digit is kept as text.
    const TopicCase cases[] = {
        {"paragraphs and list items", "<p>one<p>two<ul><li>x<li>y</ul>",
         "<p>one</p><p>two</p><ul><li>x</li><li>y</li></ul>", "one two x y", ""},
        {"table cells and rows", "<table><tr><td>30<td>15<tr><th>60</table>",
         "<table><tr><td>30</td><td>15</td></tr><tr><th>60</th></tr></table>", "30 15 60", ""},
        {"a heading at the next heading", "<h1>First <b>one</b><h2>Second</h2>rest",
         "<h1>First <b>one</b></h1><h2>Second</h2>rest", "First one Second rest", "First one"},
        {"any heading's end tag ends a heading", "<h2>T</h3>x", "<h2>T</h2>x", "T x", "T"},
        {"inline elements stay inline", "a<b>b<i>c</b>d", "a<b>b<i>c</i></b>d", "abcd", ""},
        {"end tags of nothing open are left out", "a</b>c</p>", "ac", "ac", ""},
        {"a self-closed element is closed", "<div/>x<br/>y", "<div/></div>x<br/>y", "x y", ""},
        {"comments, scripts and styles are no content",
         "a<!-- <h1>no</h1> --><script>if (a<b) x();</script><style>p{}</style>b", "ab", "ab", ""},
        {"character references in text and title", "<h1>A &amp; B&#x3042;&#12354;&bogus;</h1>",
         "<h1>A &amp; B&#x3042;&#12354;&bogus;</h1>", "A & B\u3042\u3042&bogus;",
         "A & B\u3042\u3042&bogus;"},
        {"a '>' within a quoted value", "<a title=\"1>2\" href=\"#t\">link</a>",
         "<a title=\"1>2\" href=\"#t\">link</a>", "link", ""},
        {"a section within the topic", "a<section id=\"i\">b</section>c",
         "a<section id=\"i\">b</section>c", "a b c", ""},
        {"a '<' that opens no tag", "1 < 2 <3", "1 < 2 <3", "1 < 2 <3", ""},
    };
    for (const TopicCase& c : cases) {
        const HelpMarkup markup =
            ReadHelpMarkup(Section(QStringLiteral("t"), QString::fromUtf8(c.content)));
        ASSERT_EQ(markup.Topics.size(), 1u) << c.what;
        const MarkupTopic& topic = markup.Topics[0];
        EXPECT_EQ(topic.Id, QStringLiteral("t")) << c.what;
        // The markup is compared whole, so each case fixes exactly which end tags are added and
        // which are dropped.
        EXPECT_EQ(topic.Html, QString::fromUtf8(c.html)) << c.what;
        EXPECT_EQ(topic.PlainText, QString::fromUtf8(c.plain)) << c.what;
        EXPECT_EQ(topic.Title, QString::fromUtf8(c.title)) << c.what;
    }
}

// The input covers a single-quoted upper-case ID, an unquoted id, a section with no id (dropped)
// and a section never ended (dropped). The style in the head and the style inside a section are
// joined in order into StyleSheet and taken out of the topic's markup.
TEST(ReadHelpMarkup, FindsTheTopicsTitleAndStyles) {
    const HelpMarkup markup = ReadHelpMarkup(
        QStringLiteral("<!DOCTYPE html><html><head><title>Help &amp; more</title>"
                       "<style>h1 { color: red; }</style></head><body>"
                       "<!-- <section id=\"hidden\"><h1>in a comment</h1></section> -->"
                       "<SECTION class=\"x\" ID='a'><h1>A</h1></SECTION>"
                       "<section id=b><style>p { margin: 0; }</style><p>B</section>"
                       "<section><p>no id</p></section>"
                       "<section id=\"c\"><p>never ended"));
    EXPECT_EQ(markup.Title, QStringLiteral("Help & more"));
    EXPECT_EQ(markup.StyleSheet, QStringLiteral("h1 { color: red; }p { margin: 0; }"));
    ASSERT_EQ(markup.Topics.size(), 2u);
    EXPECT_EQ(markup.Topics[0].Id, QStringLiteral("a"));
    EXPECT_EQ(markup.Topics[0].Title, QStringLiteral("A"));
    EXPECT_EQ(markup.Topics[1].Id, QStringLiteral("b"));
    EXPECT_EQ(markup.Topics[1].Html, QStringLiteral("<p>B</p>"));
}

TEST(ReadHelpMarkup, AConstructCutOffByTheEndLeavesItsTopicUnfinished) {
    // Each tail opens a construct that the end of the text cuts off. Section b therefore never
    // closes and is dropped, while section a keeps its content.
    for (const char* tail : {"<a href=\"", "<!-- x", "<p title='x", "<b", "</b", "<style>p{"}) {
        const HelpMarkup markup =
            ReadHelpMarkup(Section(QStringLiteral("a"), QStringLiteral("x")) +
                           QStringLiteral("<section id=\"b\">y") + QString::fromLatin1(tail));
        ASSERT_EQ(markup.Topics.size(), 1u) << tail;
        EXPECT_EQ(markup.Topics[0].Id, QStringLiteral("a")) << tail;
        EXPECT_EQ(markup.Topics[0].Html, QStringLiteral("x")) << tail;
    }
}

using test::Depth;

TEST(ReadHelpMarkup, KeepsTheNestingWithinTheBoundAndTheTextWithIt) {
    // A hundred nested divs, far past kMaxHelpNesting.
    const QString deep = QStringLiteral("<div>").repeated(100) + QStringLiteral("deep") +
                         QStringLiteral("</div>").repeated(100);
    const HelpMarkup markup = ReadHelpMarkup(Section(QStringLiteral("t"), deep));
    ASSERT_EQ(markup.Topics.size(), 1u);
    const QString& html = markup.Topics[0].Html;
    // Start and end tags beyond the bound are both left out, so the markup that is kept stays
    // balanced.
    EXPECT_EQ(html.count(QStringLiteral("<div>")), kMaxHelpNesting);
    EXPECT_EQ(html.count(QStringLiteral("</div>")), kMaxHelpNesting);
    EXPECT_EQ(Depth(html), kMaxHelpNesting);
    // The text inside the dropped tags is kept.
    EXPECT_EQ(markup.Topics[0].PlainText, QStringLiteral("deep"));
}

struct LimitCase {
    const char* what;
    QString content;
    const char* tag;  // counted in the topic's markup
    int kept;
};

TEST(ReadHelpMarkup, LeavesOutStartTagsPastTheLimitsAndKeepsTheirText) {
    // Twenty tables nested inside each other keep kMaxHelpTableNesting of them. The expected
    // counts show that the enclosing table and row take a share of kMaxHelpTableParts too: cells
    // keep the limit minus two, and rows keep it minus one.
    const LimitCase cases[] = {
        {"tables in tables",
         QStringLiteral("<table><tr><td>x").repeated(20) +
             QStringLiteral("</td></tr></table>").repeated(20),
         "<table", kMaxHelpTableNesting},
        {"table cells", QStringLiteral("<table><tr>") + QStringLiteral("<td>x").repeated(5000),
         "<td", kMaxHelpTableParts - 2},
        {"table rows", QStringLiteral("<table>") + QStringLiteral("<tr>x").repeated(5000), "<tr",
         kMaxHelpTableParts - 1},
        {"elements, void ones too", QStringLiteral("x<br>").repeated(kMaxHelpElements + 5000),
         "<br", kMaxHelpElements},
        {"elements in all", QStringLiteral("<p>x").repeated(kMaxHelpElements + 5000), "<p",
         kMaxHelpElements},
    };
    for (const LimitCase& c : cases) {
        const HelpMarkup markup = ReadHelpMarkup(Section(QStringLiteral("t"), c.content));
        ASSERT_EQ(markup.Topics.size(), 1u) << c.what;
        const MarkupTopic& topic = markup.Topics[0];
        EXPECT_EQ(topic.Html.count(QString::fromLatin1(c.tag)), c.kept) << c.what;
        // Every 'x' reaches the plain text, even where its start tag was dropped.
        EXPECT_EQ(topic.PlainText.count(u'x'), c.content.count(u'x')) << c.what;
    }
    // Tables side by side are not nested.
    const HelpMarkup sideBySide = ReadHelpMarkup(
        Section(QStringLiteral("t"), QStringLiteral("<table><tr><td>x</table>").repeated(10)));
    ASSERT_EQ(sideBySide.Topics.size(), 1u);
    EXPECT_EQ(sideBySide.Topics[0].Html.count(QStringLiteral("<table>")), 10);
}

TEST(DecodeCharacterReferences, ReplacesKnownReferencesAndKeepsTheRest) {
    // A null reference, a surrogate and a value past U+10FFFF each become U+FFFD. A reference
    // missing its ';', an unknown name, and hex with no digits are all kept as written.
    const std::pair<const char*, const char*> cases[] = {
        {"a &lt;b&gt; &quot;c&quot; &apos;", "a <b> \"c\" '"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#0;&#xD800;&#x110000;", "\uFFFD\uFFFD\uFFFD"},
        {"&#x1F600;", "\U0001F600"},
        {"&nbsp;&copy;", "\u00A0\u00A9"},
        {"& &amp &unknown; &#xZZ; &;", "& &amp &unknown; &#xZZ; &;"},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(DecodeCharacterReferences(QString::fromUtf8(text)), QString::fromUtf8(decoded))
            << text;
    }
}

}  // namespace
}  // namespace tessary
