// `clearable` after `seed N` deals as `tessary --clearable` does: of the
// decks the seed's stream makes one after another, the first the solver
// proves clearable, and after `new` the next one.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <vector>

#include "engine/solver/clearable_deal.h"
#include "engine/solver/solver.h"
#include "replay/replay_session.h"

namespace tessary {
namespace {

using Deck = std::array<CardCode, kSlotCount>;

// The game state at the end of a replay script.
GameState StateAfter(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream err;
    ReplaySession session;
    EXPECT_EQ(session.Run(in, nullptr, err), 0) << script << err.str();
    return session.Table() != nullptr ? session.Table()->State() : GameState{};
}

// Of the decks that plain `seed N` and each `new` after it deal, the first
// `wanted` that the solver proves clearable; `passedOver` counts the others.
std::vector<Deck> ProvenInStream(uint32_t seed, size_t wanted, int& passedOver) {
    std::vector<Deck> proven;
    std::string script = "seed " + std::to_string(seed) + "\n";
    for (int tries = 0; proven.size() < wanted && tries < 100; ++tries) {
        const Deck deck = StateAfter(script).Deck;
        if (solver::ProvenClearable(deck)) {
            proven.push_back(deck);
        } else {
            ++passedOver;
        }
        script += "new\n";
    }
    return proven;
}

TEST(ClearableDeals, EachIsClearableAndTheFirstTheSolverProvesInItsSeedsStream) {
    int passedOver = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const std::string clearable = "seed " + std::to_string(seed) + "\nclearable\n";
        const GameState first = StateAfter(clearable);
        const GameState second = StateAfter(clearable + "new\n");
        const std::vector<Deck> proven = ProvenInStream(seed, 2, passedOver);
        ASSERT_EQ(proven.size(), 2u);
        EXPECT_EQ(first.Deck, proven[0]);
        EXPECT_EQ(second.Deck, proven[1]);
        // Both deals can be cleared, the solver says with no bound on its
        // search.
        for (const GameState* dealt : {&first, &second}) {
            EXPECT_EQ(dealt->FieldCount, kFieldSlots);
            EXPECT_EQ(solver::ClearVerdict(*dealt, std::numeric_limits<uint64_t>::max()),
                      std::optional<bool>(true));
        }
    }
    EXPECT_GT(passedOver, 0) << "no deck of any stream was set aside";
}

// Retry deals the clearable deck again, as in the game.
TEST(ClearableDeals, RetryDealsTheSameDeck) {
    const GameState dealt = StateAfter("seed 6\nclearable\n");
    const GameState retried = StateAfter("seed 6\nclearable\npress 21 1\nretry\n");
    EXPECT_TRUE(retried.Retried);
    EXPECT_EQ(retried.Deck, dealt.Deck);
}

}  // namespace
}  // namespace tessary
