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
    EXPECT_EQ(game.State.Deck[0], "C01");
    EXPECT_EQ(game.State.Deck[1], "S13");  // the repeated C01 was dropped
    EXPECT_EQ(source->reseeds, 1);
    std::set<CardCode> distinct(game.State.Deck.begin(), game.State.Deck.end());
    EXPECT_EQ(distinct.size(), 52u);
}

TEST(Shuffle, DeckHoldsEveryCodeOnceAndResetsTheGame) {
    testing::TableFixture t;
    t.state.Score = 500;
    t.state.Retried = true;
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
    const auto first = game.State.Deck;
    game.ShuffleDeck();
    EXPECT_NE(first, game.State.Deck);
}

// A fixed stream that counts how often the game reseeds it.
class CountedSeeds : public SeededDraws {
  public:
    using SeededDraws::SeededDraws;
    int reseeds = 0;
    void Reseed() override { ++reseeds; }
};

using Deck = std::array<CardCode, kSlotCount>;

// The decks a stream seeded `seed` makes one after another.
std::vector<Deck> StreamDecks(uint32_t seed, int count) {
    HeadlessWindow window;
    Game game(window, std::make_unique<SeededDraws>(seed));
    std::vector<Deck> decks;
    for (int i = 0; i < count; ++i) {
        game.ShuffleDeck();
        decks.push_back(game.State.Deck);
    }
    return decks;
}

// A deck the host does not deal is set aside, and the next one comes from
// the same stream: the stream is reseeded once per shuffle, not per deck, so
// the deck dealt depends on the seed alone.
TEST(Shuffle, DecksTheHostRefusesGiveWayToTheNextOfTheSameStream) {
    for (const int refused : {0, 1, 5}) {
        SCOPED_TRACE(refused);
        const std::vector<Deck> stream = StreamDecks(77, refused + 1);
        HeadlessWindow window;
        std::vector<Deck> asked;
        window.DealsDeck = [&](const Deck& deck) {
            asked.push_back(deck);
            return static_cast<int>(asked.size()) > refused;
        };
        auto draws = std::make_unique<CountedSeeds>(77);
        const CountedSeeds* source = draws.get();
        Game game(window, std::move(draws));
        game.State.Score = 400;
        game.NewGame();
        EXPECT_EQ(asked, stream);
        EXPECT_EQ(game.State.Deck, stream.back());
        EXPECT_EQ(source->reseeds, 1);
        // A fresh deal of the deck dealt, whatever came before it.
        EXPECT_EQ(game.State.Score, 0);
        EXPECT_EQ(game.State.FieldCount, kFieldSlots);
        for (int k = 0; k < kHandSlots; ++k) EXPECT_EQ(game.State.Hand[k], stream.back()[28 + k]);
    }
}

// Retry and the redeal for the window's final size deal the deck as it is:
// they ask nothing of the host.
TEST(Shuffle, RetryAndTheRedealKeepTheDeckWithoutAskingTheHost) {
    testing::TableFixture t;
    int asked = 0;
    t.window.DealsDeck = [&](const Deck&) { return ++asked % 3 == 0; };
    t.table.DealNew();
    ASSERT_EQ(asked, 3);
    const Deck dealt = t.state.Deck;
    t.window.Width = 11400;
    t.Run([](Game& g) { return g.RedealIfUntouched(); });
    t.Press(21);
    t.input.Command(TableCommand::Retry);
    EXPECT_TRUE(t.state.Retried);
    EXPECT_EQ(t.state.Deck, dealt);
    EXPECT_EQ(asked, 3);
    t.input.Command(TableCommand::NewGame);
    EXPECT_EQ(asked, 6);
    EXPECT_NE(t.state.Deck, dealt);
}

}  // namespace
}  // namespace tessary
