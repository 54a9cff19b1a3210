#include "engine/solver/clearable_deal.h"

#include "engine/game.h"
#include "engine/solver/solver.h"

namespace tessary::solver {
namespace {

// The fresh deal is laid out by the game's own rules, which ask nothing of
// the program before the first move.
class DealOnlyHost final : public GameHost {
  public:
    ResultStamp Now() const override { return {}; }
    int32_t TenthScore() const override { return 0; }
};

}  // namespace

bool ProvenClearable(const std::array<CardCode, kSlotCount>& deck) {
    DealOnlyHost host;
    Game game(host, std::make_unique<SeededDraws>(0));
    game.DealDeck(deck);
    return ClearVerdict(game.State, kClearableDealPositions).value_or(false);
}

}  // namespace tessary::solver
