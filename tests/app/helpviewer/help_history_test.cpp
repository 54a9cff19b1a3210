/*
 * Checks HelpHistory, the back-and-forward list of HelpPlace entries that the help window keeps.
 * Visit adds a place and drops any entries ahead of the current one. Visiting the current topic
 * again updates it in place. A run of topics chosen from the search list shares a single entry,
 * which ends when a page not reached by search is visited. SetCurrentScroll stores the scroll
 * position of the current entry, so that GoBack and GoForward can restore it.
 */
#include <gtest/gtest.h>

#include "app/helpviewer/help_history.h"

namespace tessary {
namespace {

// The fields are set in the order topic id, scroll (always 0 here), highlight, then whether the
// topic was chosen from the search list.
HelpPlace Page(const char* id, bool fromSearch = false, const char* highlight = "") {
    return {QString::fromLatin1(id), 0, QString::fromUtf8(highlight), fromSearch};
}

TEST(HelpHistory, BackAndForwardWalkThePagesSeen) {
    HelpHistory history;
    EXPECT_TRUE(history.Empty());
    EXPECT_FALSE(history.CanGoBack());
    // On an empty history both moves fail.
    EXPECT_FALSE(history.GoBack());
    EXPECT_FALSE(history.GoForward());

    history.Visit(Page("contents"));
    history.Visit(Page("rules"));
    history.Visit(Page("pairs"));
    EXPECT_EQ(history.Current().TopicId, QStringLiteral("pairs"));
    EXPECT_FALSE(history.CanGoForward());

    ASSERT_TRUE(history.GoBack());
    EXPECT_EQ(history.Current().TopicId, QStringLiteral("rules"));
    ASSERT_TRUE(history.GoBack());
    EXPECT_EQ(history.Current().TopicId, QStringLiteral("contents"));
    // At the first entry GoBack returns false and stays where it is.
    EXPECT_FALSE(history.GoBack());
    EXPECT_EQ(history.Current().TopicId, QStringLiteral("contents"));

    ASSERT_TRUE(history.GoForward());
    ASSERT_TRUE(history.GoForward());
    EXPECT_EQ(history.Current().TopicId, QStringLiteral("pairs"));
    EXPECT_FALSE(history.GoForward());
}

TEST(HelpHistory, ANewPageAfterGoingBackDropsThePagesAhead) {
    HelpHistory history;
    history.Visit(Page("contents"));
    history.Visit(Page("rules"));
    history.Visit(Page("pairs"));
    history.GoBack();
    history.GoBack();
    // Visiting after going back twice drops rules and pairs, leaving contents then scoring.
    history.Visit(Page("scoring"));
    EXPECT_FALSE(history.CanGoForward());
    ASSERT_TRUE(history.GoBack());
    EXPECT_EQ(history.Current().TopicId, QStringLiteral("contents"));
    EXPECT_FALSE(history.CanGoBack());
}

TEST(HelpHistory, EachPageKeepsItsScrollPosition) {
    HelpHistory history;
    history.Visit(Page("contents"));
    history.SetCurrentScroll(120);
    history.Visit(Page("rules"));
    history.SetCurrentScroll(45);
    history.GoBack();
    EXPECT_EQ(history.Current().Scroll, 120);
    history.GoForward();
    EXPECT_EQ(history.Current().Scroll, 45);
}

TEST(HelpHistory, TheSamePageAgainIsNoNewPlace) {
    HelpHistory history;
    history.Visit(Page("contents"));
    history.Visit(Page("rules"));
    // The same topic with a new highlight replaces the current entry's highlight instead of adding
    // an entry.
    history.Visit(Page("rules", false, "ピラミッド"));
    EXPECT_EQ(history.Current().Highlight, QStringLiteral("ピラミッド"));
    ASSERT_TRUE(history.GoBack());
    EXPECT_EQ(history.Current().TopicId, QStringLiteral("contents"));
    EXPECT_FALSE(history.CanGoBack());
}

TEST(HelpHistory, TopicsChosenOneAfterAnotherInTheSearchListAreOnePlace) {
    HelpHistory history;
    history.Visit(Page("contents"));
    // The three search picks make one entry, which holds the last topic shown.
    history.Visit(Page("scoring", true, "パス"));
    history.Visit(Page("hand", true, "パス"));
    history.Visit(Page("ending", true, "パス"));
    EXPECT_EQ(history.Current().TopicId, QStringLiteral("ending"));
    ASSERT_TRUE(history.GoBack());
    EXPECT_EQ(history.Current().TopicId, QStringLiteral("contents"));

    // A link followed from a found topic is a page of its own.
    history.GoForward();
    history.Visit(Page("scores"));
    // A search pick made after a page not reached by search starts a new entry, and the run before
    // it stays one entry.
    history.Visit(Page("tips", true, "コツ"));
    ASSERT_TRUE(history.GoBack());
    EXPECT_EQ(history.Current().TopicId, QStringLiteral("scores"));
    ASSERT_TRUE(history.GoBack());
    EXPECT_EQ(history.Current().TopicId, QStringLiteral("ending"));
}

}  // namespace
}  // namespace tessary
