/*
 * Claims daily rewards on a fixed clock and checks the saved coins, the running total and the
 * texts in the menu. The constructor saves 1000 coins before it opens the menu, and ClaimOn sets
 * the day and then claims. Coins and total are checked apart, because the total depends on a
 * listener that can be switched off while the coins are still paid.
 */
#include <gtest/gtest.h>

#include "game/menu/IntegrationDailyRewards.h"
#include "game/menu/MenuFixture.h"
#include "game/state/SavedKeys.h"
#include "platform/daily/DailyClock.h"
#include "platform/daily/DailyRewardKit.h"

namespace horde::test {
namespace {

class DailyRewardTest : public MenuFixture {
protected:
    DailyRewardTest() {
        SavedKeys::firstTime.Write(1);
        SavedKeys::coins.Write(1000);
        OpenMenu();
    }
    DailyRewardKit& Kit() const { return *Object("DailyRewards").GetComponent<DailyRewardKit>(); }
    void ClaimOn(int dayOffset) {
        // The clock is fixed before the claim, since the day decides whether a reward is available
        // and which one.
        DailyClock::In(world).Fix(today + dayOffset);
        Kit().Claim();
    }
};

TEST_F(DailyRewardTest, AClaimCreditsTheCoinsAtOnceAndKeepsTheRunningTotal) {
    ClaimOn(0);
    log.Clear();
    ClaimOn(1);  // day 2: 100
    // Day one pays 50 and day two 100, so 1000 becomes 1150, while the running total holds just
    // the rewards, 150.
    EXPECT_EQ(SavedKeys::coins.Read(), 1150);
    EXPECT_EQ(TextOf("Canvas/CoinsTop"), "1150") << "the coin texts change at once";
    EXPECT_EQ(SavedKeys::dailyRewardTotal.Read(), 150);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Coins", "100"}));
}

TEST_F(DailyRewardTest, NothingIsCreditedWhenNoRewardIsAvailable) {
    ClaimOn(0);
    // A second claim on the same day must change neither number.
    ClaimOn(0);
    EXPECT_EQ(SavedKeys::coins.Read(), 1050);
    EXPECT_EQ(SavedKeys::dailyRewardTotal.Read(), 50);
}

TEST_F(DailyRewardTest, ADisabledListenerCountsNothingButTheCoinsStillCome) {
    Object("DailyRewards").GetComponent<IntegrationDailyRewards>()->SetEnabled(false);
    ClaimOn(0);
    EXPECT_EQ(SavedKeys::coins.Read(), 1050);
    // The key must be missing altogether, which shows that nothing was written, not even a zero.
    EXPECT_FALSE(store.HasKey(SavedKeys::dailyRewardTotal.name));
}

TEST_F(DailyRewardTest, OutsideTheMenuTheCoinsAreCreditedWithoutTexts) {
    DailyRewardKit& kit = Kit();
    const Ref<DailyRewardKit> kept(kit);
    world.RegisterScene("Elsewhere", [](Scene&) { return true; });
    // A kit that outlives the menu (kept on a persistent object) still pays.
    world.DontDestroyOnLoad(Object("DailyRewards"));
    ASSERT_TRUE(world.LoadSceneNow("Elsewhere"));
    // Confirms that the menu is really gone, so the claim below has no coin texts to update.
    ASSERT_FALSE(MainMenuManager::instance);
    DailyClock::In(world).Fix(today);
    kept->Claim();
    EXPECT_EQ(SavedKeys::coins.Read(), 1050);
}

}  // namespace
}  // namespace horde::test
