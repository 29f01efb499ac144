// The coin mend: "read, add, write" of the 32-bit balance saturates instead of wrapping.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/state/CoinBalance.h"

namespace horde {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(CoinBalance, AddsAndWritesBack) {
    MemoryPreferenceStore store;
    EXPECT_EQ(CoinBalance::Add(store, 1200), 1200);
    EXPECT_EQ(CoinBalance::Add(store, 500), 1700);
    // The raw key is read as well, so a sum that was returned but not stored would fail.
    EXPECT_EQ(store.GetInt("Coins", 0), 1700);
    EXPECT_EQ(CoinBalance::Read(store), 1700);
}

TEST(CoinBalance, HoldingQForeverStopsAtTheLargestBalanceInsteadOfWrappingNegative) {
    MemoryPreferenceStore store;
    // Starting 1200 below the top, steps of 500 leave 700, then 200; the third would overshoot by
    // 300 and is cut to kMax.
    store.SetInt("Coins", kMax - 1200);
    EXPECT_EQ(CoinBalance::Add(store, 500), kMax - 700);
    EXPECT_EQ(CoinBalance::Add(store, 500), kMax - 200);
    EXPECT_EQ(CoinBalance::Add(store, 500), kMax);
    for (int frame = 0; frame < 100; ++frame) {
        CoinBalance::Add(store, 500);
    }
    EXPECT_EQ(store.GetInt("Coins", 0), kMax);
    EXPECT_EQ(CoinBalance::Add(store, kMax), kMax);
}

TEST(CoinBalance, SubtractingSaturatesAtTheLowestBalance) {
    MemoryPreferenceStore store;
    store.SetInt("Coins", kMin + 10);
    EXPECT_EQ(CoinBalance::Subtract(store, 100), kMin);
    EXPECT_EQ(CoinBalance::Add(store, kMin), kMin);
    EXPECT_EQ(CoinBalance::Subtract(store, kMin), 0) << "-INT32_MIN does not overflow";
    EXPECT_EQ(CoinBalance::Subtract(store, kMin), kMax);
}

TEST(CoinBalance, SaturatingSumCoversTheWholeRange) {
    // Checked by the compiler, where signed overflow in a constant expression is an error, so a
    // sum that overflowed could not pass by luck.
    static_assert(CoinBalance::SaturatingSum(kMax, 1) == kMax);
    static_assert(CoinBalance::SaturatingSum(kMin, -1) == kMin);
    // The amount is 64-bit. With opposite signs the sum still fits in 64 bits, and the clamp to 32
    // bits does the rest.
    static_assert(CoinBalance::SaturatingSum(kMax, std::numeric_limits<std::int64_t>::min()) == kMin);
    static_assert(CoinBalance::SaturatingSum(kMin, std::numeric_limits<std::int64_t>::max()) == kMax);
    static_assert(CoinBalance::SaturatingSum(-5, 5) == 0);
    static_assert(CoinBalance::SaturatingSum(kMax, -kMax) == 0);
    SUCCEED();
}

TEST(CoinBalance, APurchaseSubtractsOnlyWhenTheBalanceIsAtLeastThePrice) {
    MemoryPreferenceStore store;
    store.SetInt("Coins", 1000);
    // One coin short is refused and leaves the 1000 untouched; a price equal to the balance is
    // paid.
    EXPECT_FALSE(CoinBalance::TrySpend(store, 1001));
    EXPECT_EQ(CoinBalance::Read(store), 1000);
    EXPECT_TRUE(CoinBalance::TrySpend(store, 1000));
    EXPECT_EQ(CoinBalance::Read(store), 0);
    EXPECT_FALSE(CoinBalance::TrySpend(store, 1));
}

TEST(CoinBalance, ANonIntegerCoinsValueCountsAsZero) {
    MemoryPreferenceStore store;
    store.SetFloat("Coins", 99.0f);
    EXPECT_EQ(CoinBalance::Read(store), 0);
    // The sum starts from 0, not 99, and the integer 10 replaces the float under the key.
    EXPECT_EQ(CoinBalance::Add(store, 10), 10);
    EXPECT_EQ(store.GetInt("Coins", 0), 10);
}

TEST(CoinBalance, ReachesTheCurrentStore) {
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore use(store);
    CoinBalance::Add(250);
    EXPECT_EQ(store.GetInt("Coins", 0), 250);
    EXPECT_TRUE(CoinBalance::TrySpend(50));
    EXPECT_EQ(CoinBalance::Read(), 200);
}

}  // namespace
}  // namespace horde
