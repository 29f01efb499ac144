/*
 * Plays through the weapon panel of the menu: selecting, buying, unlocking by rewarded ads,
 * switching modes, and showing and turning the weapon models. Each test adjusts the weapons or the
 * saved values, calls LoadMenu, then clicks objects of the scene and steps frames. Outcomes are
 * read from the preference store, the visible objects and the labels. Changes to the weapon list
 * have to come before LoadMenu, which builds the scene from it.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/menu/MenuShopFixture.h"
#include "game/menu/WeaponRotatorZoneForWeaponPanel.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"

namespace horde::test {
namespace {

class WeaponSelectionManagerTest : public MenuShopFixture {
protected:
    // Goes through the button of the weapon's row, as a player would, and not through the manager.
    void Select(int index) { Click("Weapons/" + std::to_string(index)); }
    bool ModelShown(int index) const {
        return IsShown("Models/" + weapons[static_cast<std::size_t>(index)].name);
    }
    // Ownership is saved under the weapon's own name, with 1 for owned; a missing key reads as not
    // owned.
    bool Owned(int index) const {
        return store.GetInt(weapons[static_cast<std::size_t>(index)].name, 0) == 1;
    }
};

TEST_F(WeaponSelectionManagerTest, AFirstStartOwnsTheFreeWeaponsAndNormalModeSelectsWeaponZero) {
    LoadMenu();
    EXPECT_EQ(Shop().weapons[3].weaponName, "Gun3") << "names come from the models";
    EXPECT_TRUE(Owned(0));
    EXPECT_TRUE(Owned(1));
    EXPECT_FALSE(Owned(2));
    EXPECT_FALSE(IsShown("Weapons/0/lock"));
    EXPECT_TRUE(IsShown("Weapons/2/lock"));
    EXPECT_EQ(TextOf("Weapons/2/gunNameText"), "Gun2");
    EXPECT_EQ(Object("Weapons/0/icon").GetComponent<Image>()->sprite, "gun0");
    EXPECT_EQ(Object("Weapons/1/icon").GetComponent<Image>()->sprite, "default")
        << "no picture keeps the scene's";
    EXPECT_FALSE(ModelShown(0)) << "no weapon is shown at start";

    Shop().BonusModeButtonClick();
    EXPECT_TRUE(IsShown("Play"));
    EXPECT_FALSE(IsShown("Buy"));
    EXPECT_EQ(store.GetInt("selectedWeapon", -1), 0);
    EXPECT_EQ(store.GetInt("weaponGameplayIndex", -1), 0);
    EXPECT_FLOAT_EQ(Object("Range").GetComponent<Slider>()->GetValue(), 10.0f);
    // The model appears a moment after the selection, not at once, so some frames must pass before
    // it is checked.
    StepFor(0.1f);
    EXPECT_TRUE(ModelShown(0));
}

TEST_F(WeaponSelectionManagerTest, ABalanceEqualToThePriceBuysTheWeaponAndOneCoinLessDoesNothing) {
    LoadMenu();
    Shop().BonusModeButtonClick();
    store.SetInt("Coins", 299);
    Select(3);
    EXPECT_EQ(TextOf("Buy/Label"), "buy (300)");
    EXPECT_FALSE(IsShown("Play"));
    Click("Buy");
    EXPECT_EQ(store.GetInt("Coins", 0), 299);
    EXPECT_FALSE(Owned(3));

    // The weapon is not selected again: the balance is compared with the price at the click on
    // Buy, so the same button now succeeds.
    store.SetInt("Coins", 300);
    Click("Buy");
    // The fallback of -1 tells a saved balance of 0 from a missing key.
    EXPECT_EQ(store.GetInt("Coins", -1), 0);
    EXPECT_TRUE(Owned(3));
    EXPECT_FALSE(IsShown("Weapons/3/lock"));
    EXPECT_TRUE(IsShown("Play"));
    EXPECT_EQ(store.GetInt("selectedWeapon", -1), 3);
    EXPECT_EQ(store.GetInt("weaponGameplayIndex", -1), 3);
}

TEST_F(WeaponSelectionManagerTest, RewardedAdsCountDownAcrossVisitsAndTheLastOneUnlocks) {
    weapons[4].watchAdToUnlockTimes = 3;
    LoadMenu();
    RewardReady();
    Shop().BonusModeButtonClick();
    Select(4);
    EXPECT_TRUE(IsShown("WatchAd"));
    // The label reads ads left/ads needed: 3/3, then 2/3 after one reward. The two further ads
    // below bring the count to zero and unlock the weapon.
    EXPECT_EQ(TextOf("WatchAd/Label"), "watch ad to unlock3/3");

    Click("WatchAd");
    EXPECT_EQ(CommonInfo::rewardType, RewardType::UnlockWeapon);
    EXPECT_EQ(adJournal.back(), "rewarded.Show");
    EarnReward();
    Step();
    EXPECT_EQ(TextOf("WatchAd/Label"), "watch ad to unlock2/3");
    EXPECT_FALSE(Owned(4));

    LoadMenu();  // a later visit keeps the count
    Shop().BonusModeButtonClick();
    Select(4);
    EXPECT_EQ(TextOf("WatchAd/Label"), "watch ad to unlock2/3");
    for (int ad = 0; ad < 2; ++ad) {
        Click("WatchAd");
        EarnReward();
        Step();
    }
    EXPECT_TRUE(Owned(4));
    EXPECT_FALSE(IsShown("Weapons/4/lock"));
    EXPECT_TRUE(IsShown("Play"));
    EXPECT_FALSE(IsShown("WatchAd"));
}

TEST_F(WeaponSelectionManagerTest, AWeaponNeedingNoAdsIsUnlockedByASingleOne) {
    LoadMenu();
    RewardReady();
    Select(5);
    EXPECT_EQ(TextOf("WatchAd/Label"), "watch ad to unlock0/0");
    // Hands over the reward directly, with no ad shown. The count is already 0, so a single reward
    // is enough.
    Shop().GiveWeaponReward();
    EXPECT_TRUE(Owned(5));
}

TEST_F(WeaponSelectionManagerTest, TheWatchAdButtonShowsOnlyWhenAnAdIsReady) {
    LoadMenu();
    RewardReady(false);
    Select(6);
    EXPECT_FALSE(IsShown("WatchAd"));
    EXPECT_TRUE(IsShown("Buy"));
    RewardReady(true);
    // An ad that becomes ready later does not bring the button up; the weapon has to be selected
    // again for that.
    Step();
    EXPECT_FALSE(IsShown("WatchAd")) << "tested only when the weapon is set";
}

TEST_F(WeaponSelectionManagerTest, SniperModeShowsSniperWeaponsAndOpensOnTwentyOne) {
    store.SetInt("Gun19", 1);
    // The saved choice is itself a sniper weapon, which shows that sniper mode opens on 21
    // regardless of it. Opening 21 does not overwrite the saved 19, so the other mode returns to
    // 19 below.
    store.SetInt("selectedWeapon", 19);
    LoadMenu();
    Shop().SniperModeButtonClick();
    EXPECT_EQ(Shop().currentWeaponIndex, 21);
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(IsShown("Weapons/" + std::to_string(i)), i >= 19) << i;
    }
    Shop().BonusModeButtonClick();
    EXPECT_EQ(Shop().currentWeaponIndex, 19);
    EXPECT_TRUE(IsShown("Weapons/0"));
}

TEST_F(WeaponSelectionManagerTest, SelectingALockedWeaponKeepsTheSavedChoice) {
    LoadMenu();
    // Weapon 1 is free and therefore owned, so this selection is saved; weapon 7 is locked and
    // changes neither key.
    Select(1);
    Select(7);
    EXPECT_EQ(store.GetInt("selectedWeapon", -1), 1);
    EXPECT_EQ(store.GetInt("weaponGameplayIndex", -1), 1);
}

TEST_F(WeaponSelectionManagerTest, QuickTapsHideAtOnceAndShowTheNewestSelection) {
    // Makes weapon 2 free, so that it is owned from the start like 0 and 1.
    weapons[2].price = 0;
    LoadMenu();
    Select(0);
    StepFor(0.1f);
    EXPECT_TRUE(ModelShown(0));
    Select(1);
    EXPECT_FALSE(ModelShown(0)) << "hidden at once";
    Step(0.05f);
    Select(2);
    // Now 0.11 s after the tap on weapon 1 but only 0.06 s after the tap on weapon 2: the show
    // that the first tap asked for has come due and finds weapon 2 selected.
    StepFor(0.06f);
    EXPECT_FALSE(ModelShown(1));
    EXPECT_TRUE(ModelShown(2)) << "the pending show acts on the newest selection";
    // Lets the second tap's own show come due too; it must not bring weapon 1 back.
    StepFor(0.1f);
    EXPECT_FALSE(ModelShown(1));

    Click("Play");
    // Waits as long as a show takes, so a model returning after Play would be noticed.
    StepFor(0.1f);
    EXPECT_FALSE(ModelShown(2));
}

TEST_F(WeaponSelectionManagerTest, DraggingTurnsTheModelAndHoldsRotatorsStill) {
    LoadMenu();
    Select(0);
    DragArea& area = *Object("DragZone").GetComponent<DragArea>();
    EXPECT_FALSE(WeaponRotatorZoneForWeaponPanel::IsDragging());
    ASSERT_TRUE(area.BeginDrag({0, 0}));
    EXPECT_TRUE(WeaponRotatorZoneForWeaponPanel::IsDragging());
    // Sets the frame time of 0.1 s that the turn is computed with. The drag below happens between
    // frames and uses the time of this last one.
    Step(0.1f);
    Input::Current().SetAxis("Mouse X", 2.0f);
    // The angle comes from the "Mouse X" axis, not from the 10 units the pointer moves here.
    ASSERT_TRUE(area.DragTo({10, 0}));
    // -(2 x 100 x 0.1) degrees about the vertical axis.
    const glm::vec3 forward = Object("Models/Gun0").transform().Forward();
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), -20.0f, 1e-3f);
    ASSERT_TRUE(area.EndDrag({10, 0}));
    EXPECT_FALSE(WeaponRotatorZoneForWeaponPanel::IsDragging());
}

TEST_F(WeaponSelectionManagerTest, AWeaponRewardGoesToTheRegisteredShopNotToALaterOne) {
    weapons[4].watchAdToUnlockTimes = 2;
    LoadMenu();
    // A second manager on a bare object; the step below runs its start, which must not replace the
    // first as the receiver of rewards.
    world.CreateObject("SecondShop").AddComponent<WeaponSelectionManager>();
    Step();
    RewardReady();
    Select(4);
    Click("WatchAd");
    EarnReward();
    Step();
    EXPECT_EQ(store.GetInt("Gun4watchAdToUnlockWeapon", -1), 1);
    EXPECT_EQ(TextOf("WatchAd/Label"), "watch ad to unlock1/2");
}

TEST_F(WeaponSelectionManagerTest, ARewardArrivingAfterTheMenuWasUnloadedIsDropped) {
    weapons[4].watchAdToUnlockTimes = 2;
    LoadMenu();
    RewardReady();
    Select(4);
    Click("WatchAd");
    // The scene changes while the ad is still open, so its reward finds no shop to go to.
    ASSERT_TRUE(world.LoadScene("Gameplay"));
    Step();
    EarnReward();
    Step();
    EXPECT_FALSE(store.HasKey("Gun4watchAdToUnlockWeapon"));
    // The pending reward type is cleared although nothing was given, so it cannot attach to a
    // later ad.
    EXPECT_EQ(CommonInfo::rewardType, RewardType::None);
    EXPECT_EQ(log.Count("the UnlockWeapon reward is dropped"), 1);
}

}  // namespace
}  // namespace horde::test
