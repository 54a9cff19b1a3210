#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

TEST(Cards, RankAndSuitAreReadFromTheCode) {
    EXPECT_EQ(Rank("C01"), 1);
    EXPECT_EQ(Rank("D10"), 10);
    EXPECT_EQ(Rank("S13"), 13);
    EXPECT_EQ(Rank(""), 0);
    EXPECT_EQ(Suit("H12"), 'H');
    EXPECT_TRUE(IsKing("D13"));
    EXPECT_FALSE(IsKing("D12"));
}

TEST(Cards, ShuffleNumbersMapToCodes) {
    const std::vector<std::pair<int, const char*>> cases = {
        {1, "C01"},  {9, "C09"},  {10, "C10"}, {13, "C13"}, {14, "D01"},
        {26, "D13"}, {27, "H01"}, {39, "H13"}, {40, "S01"}, {52, "S13"}};
    for (const auto& [n, code] : cases) EXPECT_EQ(CardFromNumber(n), code) << n;
}

// Plays back a fixed list of draws, then walks every value so the shuffle ends.
class ListedDraws : public DrawSource {
  public:
    explicit ListedDraws(std::deque<float> draws) : draws_(std::move(draws)) {}
    float Next() override {
        if (!draws_.empty()) {
            const float u = draws_.front();
            draws_.pop_front();
            return u;
        }
        const float u = (static_cast<float>(sweep_ % 52) + 0.5f) / 52.0f;
        ++sweep_;
        return u;
    }
    int reseeds = 0;
    void Reseed() override { ++reseeds; }

  private:
    std::deque<float> draws_;
    int sweep_ = 0;
};

TEST(Shuffle, FirstDrawsDecideTheFirstSlotsAndDuplicatesAreDropped) {
    HeadlessWindow window;
    const float justBelowOne = std::nextafter(1.0f, 0.0f);
    auto draws = std::make_unique<ListedDraws>(std::deque<float>{0.0f, 0.0f, justBelowOne, 0.0f});
    ListedDraws* source = draws.get();
    Game game(window, std::move(draws));
    game.ShuffleDeck();
    EXPECT_EQ(game.State().Deck[0], "C01");
    EXPECT_EQ(game.State().Deck[1], "S13");  // the repeated C01 was dropped
    EXPECT_EQ(source->reseeds, 1);
    std::set<CardCode> distinct(game.State().Deck.begin(), game.State().Deck.end());
    EXPECT_EQ(distinct.size(), 52u);
}

TEST(Shuffle, DeckHoldsEveryCodeOnceAndResetsTheGame) {
    testing::TableFixture t;
    t.SetUp(testing::PositionBuilder().Score(500).Retried());
    ASSERT_EQ(t.state.Retried, true);
    t.game.ShuffleDeck();
    std::set<CardCode> distinct;
    for (const CardCode& code : t.state.Deck) {
        ASSERT_EQ(code.size(), 3u);
        EXPECT_NE(std::string("CDHS").find(code[0]), std::string::npos);
        EXPECT_GE(Rank(code), 1);
        EXPECT_LE(Rank(code), 13);
        EXPECT_NE(code.view().substr(1), "00");
        distinct.insert(code);
    }
    EXPECT_EQ(distinct.size(), 52u);
    for (const char* king : {"C13", "D13", "H13", "S13"}) EXPECT_EQ(distinct.count(king), 1u);
    EXPECT_EQ(t.state.Score, 0);
    EXPECT_EQ(t.state.Retried, false);
}

TEST(Shuffle, ClockSeededGamesDoNotRepeat) {
    HeadlessWindow window;
    Game game(window);
    game.ShuffleDeck();
    const auto first = game.State().Deck;
    game.ShuffleDeck();
    EXPECT_NE(first, game.State().Deck);
}

}  // namespace
}  // namespace tessary
