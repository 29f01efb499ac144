/*
 * Checks the daily reward run against a clock fixed to chosen days and a preference store held in
 * memory. The fixture creates a kit with three rewards, a panel and a text, and notes both the
 * claim event and the global hook in one journal, so their order can be compared. Tests move the
 * date with GoTo, then ask for the offered day or claim it. The panel is a separate matter: after
 * a change of date or rewards it is checked only once Refresh has run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Text.h"
#include "platform/PlatformTypes.h"
#include "platform/daily/DailyClock.h"
#include "platform/daily/DailyRewardHooks.h"
#include "platform/daily/DailyRewardKit.h"

namespace horde::test {
namespace {

constexpr std::int32_t firstDay = 20100;

class DailyRewardKitTest : public ::testing::Test {
protected:
    DailyRewardKitTest() {
        PlatformTypes::Register();
        // The hooks are shared by the whole process, so anything left by another test is cleared
        // before this one installs its own.
        DailyRewardHooks::Get().Reset();
        // The date is fixed before the kit exists, so the kit never works from the real date.
        DailyClock::In(world).Fix(firstDay);
        GameObject& object = world.CreateObject("Daily");
        kit = &object.AddComponent<DailyRewardKit>();
        kit->rewards = {{"Coins", 50}, {"Coins", 100}, {"Gems", 3}};
        GameObject& panel = world.CreateObject("Panel");
        kit->panel = panel;
        kit->rewardText = panel.AddComponent<Text>();
        kit->onClaim.AddListener([this](int day) { journal.push_back("event " + std::to_string(day)); });
        DailyRewardHooks::Get().onClaimed = [this](DailyRewardKit&, int day, const DailyReward& reward) {
            journal.push_back("hook " + std::to_string(day) + " " + std::to_string(reward.amount));
        };
        // The first step lets the kit open its panel, which the panel test expects without calling
        // Refresh.
        world.Step(0.1f);
    }
    // The installed hook captures this fixture, so it must be removed before the fixture's members
    // are gone.
    ~DailyRewardKitTest() override { DailyRewardHooks::Get().Reset(); }

    void GoTo(int dayOffset) { DailyClock::In(world).Fix(firstDay + dayOffset); }
    bool PanelShown() const { return kit->panel->IsActiveSelf(); }

    // Members are destroyed in reverse order, so the store and its registration outlive the world
    // and the kit in it.
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore currentStore{store};
    World world;
    DailyRewardKit* kit = nullptr;
    std::vector<std::string> journal;
};

TEST_F(DailyRewardKitTest, ARunGoesOnDayByDayRestartsAfterItsLastDayOrAMissedDayAndNeverPaysTwice) {
    struct Step {
        int dayOffset;
        int available;
    };
    // Each step moves the date, checks the offer, and claims it.
    const std::vector<Step> steps{
        {0, 1}, {0, 0},  // one claim a day
        {1, 2}, {2, 3},  // the run goes on
        {3, 1},          // after the last day it starts over
        {5, 1},          // a missed day restarts the run
        {6, 2}, {4, 0},  // the clock put back before the last claim offers nothing
        {6, 0}, {7, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dayOffset);
        GoTo(step.dayOffset);
        // No Refresh comes before this, so the offer must be worked out from the clock at the time
        // of the call.
        EXPECT_EQ(kit->AvailableDay(), step.available);
        journal.clear();
        kit->Claim();
        // For the entry {1, 2} this is "event 2" then "hook 2 100". Day 0 needs its own branch,
        // because GetReward returns null for it.
        const std::vector<std::string> expected =
            step.available == 0
                ? std::vector<std::string>{}
                : std::vector<std::string>{"event " + std::to_string(step.available),
                                           "hook " + std::to_string(step.available) + " " +
                                               std::to_string(kit->GetReward(step.available)->amount)};
        EXPECT_EQ(journal, expected) << "the claim event comes before the game's hook";
    }
}

TEST_F(DailyRewardKitTest, ThePanelOffersTodaysRewardAndClosesWhenClaimed) {
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(kit->rewardText->text, "Day 1: 50 Coins");
    kit->Claim();
    EXPECT_FALSE(PanelShown());

    GoTo(1);
    // Changing the date does not touch the panel here; Refresh is what opens it again with the new
    // day's text.
    kit->Refresh();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(kit->rewardText->text, "Day 2: 100 Coins");
}

TEST_F(DailyRewardKitTest, TheClaimIsSavedUnderTheKitsOwnKeys) {
    // A first claim at offset 2 is still day 1 of the run, so the saved date and the saved day
    // cannot be mistaken for each other.
    GoTo(2);
    kit->Claim();
    EXPECT_EQ(store.GetInt(DailyRewardKit::DAILY_REWARD_LAST_CLAIM_DATE, 0), firstDay + 2);
    EXPECT_EQ(store.GetInt(DailyRewardKit::DAILY_REWARD_LAST_CLAIM_DAY, 0), 1);
}

TEST_F(DailyRewardKitTest, TheLookupAnswersOnlyForTheDaysOfTheList) {
    // Days count from 1 to the size of the list. The assertion ends the test on null, before the
    // pointer is used.
    ASSERT_NE(kit->GetReward(3), nullptr);
    EXPECT_EQ(kit->GetReward(3)->unit, "Gems");
    EXPECT_EQ(kit->GetReward(0), nullptr);
    EXPECT_EQ(kit->GetReward(4), nullptr);
}

TEST_F(DailyRewardKitTest, AKitWithoutRewardsOffersNothing) {
    kit->rewards.clear();
    // The fixture's step has already opened the panel, so Refresh is needed to close it once the
    // list is empty.
    kit->Refresh();
    EXPECT_EQ(kit->AvailableDay(), 0);
    EXPECT_FALSE(PanelShown());
    kit->Claim();
    EXPECT_TRUE(journal.empty());
}

TEST(DailyClock, CountsDaysFromTheEpochAndCanBeFixed) {
    World world;
    DailyClock& clock = DailyClock::In(world);
    const std::int32_t today = clock.Today();
    EXPECT_GT(today, 19000) << "after 2022";
    clock.Fix(42);
    EXPECT_EQ(clock.Today(), 42);
    // Fix holds until Release, after which the same clock object follows the system date again.
    clock.Release();
    EXPECT_EQ(clock.Today(), DailyClock::SystemToday());
}

}  // namespace
}  // namespace horde::test
