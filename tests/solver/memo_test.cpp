/*
 * Checks the hash memo through the pair of Memo and MemoBudget: two memos of different record
 * types draw on one shared budget, grow as keys are stored, and still find every record
 * afterwards. When growing would take more than the budget allows, Store returns false and the
 * records already stored stay readable.
 */
#include <gtest/gtest.h>

#include "engine/solver/memo.h"

namespace tessary::solver {
namespace {

TEST(Memo, KeepsWhatIsStoredThroughGrowth) {
    MemoBudget budget(size_t{64} << 20);
    Memo<int32_t> values(budget);
    Memo<bool> flags(budget);
    constexpr uint64_t kCount = 200'000;  // many times the first size
    for (uint64_t i = 0; i < kCount; ++i) {
        const uint64_t key = i * 0x9e3779b97f4a7c15ULL >> 4;  // spread, below 2^61
        ASSERT_TRUE(values.Store(key, static_cast<int32_t>(i) - 1000));
        ASSERT_TRUE(flags.Store(key, i % 3 == 0));
    }
    // The count equals kCount only if all 200,000 spread keys are distinct, since storing a key
    // again replaces its record.
    EXPECT_EQ(values.Count(), kCount);
    for (uint64_t i = 0; i < kCount; ++i) {
        const uint64_t key = i * 0x9e3779b97f4a7c15ULL >> 4;
        ASSERT_EQ(values.Find(key), static_cast<int32_t>(i) - 1000);
        ASSERT_EQ(flags.Find(key), i % 3 == 0);
    }
    EXPECT_FALSE(values.Find(12345678901ULL * 7).has_value());
    // Storing a key again replaces its record.
    ASSERT_TRUE(flags.Store(0, false));
    EXPECT_EQ(flags.Find(0), false);
    EXPECT_EQ(flags.Count(), kCount);
}

TEST(Memo, RefusesToGrowBeyondItsBudgetAndKeepsWhatItHas) {
    // Room for the first table (16384 slots of 16 bytes) and no more.
    MemoBudget budget(size_t{16384} * 16 + 100);
    Memo<int32_t> values(budget);
    uint64_t stored = 0;
    bool refused = false;
    for (uint64_t key = 1; key < 20'000; ++key) {
        if (!values.Store(key, static_cast<int32_t>(key))) {
            refused = true;
            break;
        }
        ++stored;
    }
    EXPECT_TRUE(refused);
    // The refusal comes only when the table needs to grow, after more than 10,000 keys have fit in
    // the first table.
    EXPECT_GT(stored, 10'000u);
    for (uint64_t key = 1; key <= stored; ++key)
        ASSERT_EQ(values.Find(key), static_cast<int32_t>(key));
}

}  // namespace
}  // namespace tessary::solver
