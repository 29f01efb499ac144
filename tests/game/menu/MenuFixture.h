#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/UiDriver.h"
#include "game/ads/FakeAdKits.h"
#include "game/menu/MainMenuManager.h"

namespace horde::test {

/// The menu scene "MainMenu" built in code, on the real ad service with fake networks.
///
/// Scene, by path:
///   /Menu            MainMenuManager (every field set to the objects below)
///   /DailyRewards    DailyRewardKit (rewards: `dailyAmounts` of "Coins"; panel /Canvas/DailyPanel)
///                    and IntegrationDailyRewards
///   /Canvas          CoinsTop, CoinsPanel (the coin texts), Volume (Slider), AutoShoot (Toggle),
///                    Profile (Image) with Name (Text), DailyPanel/RewardText,
///                    InfoPanel (inactive): Avatar (Image), Name (Text), NameInput, SetName and
///                    SetNameReward (Buttons), Avatars/A0.. (`avatarButtons` buttons with images),
///                    Ranking/Row0..Row29 (the five child texts each, inactive), Ranking/Place
/// Pictures: "avatar0" .. (`avatarPictures` of them).
/// Ads: created once in the persistent scene; "BottomLeft" is the big banner, "BottomRight" the exit
/// banner, "TopLeft"/"TopRight" the two small ones. RewardReady() makes a rewarded ad ready.
class MenuFixture : public ::testing::Test {
protected:
    MenuFixture();
    ~MenuFixture() override;

    /// Loads the menu scene (again) and runs its first frame.
    void OpenMenu();
    void Step(float dt = 0.1f) { world.Step(dt); }

    MainMenuManager& Menu() const;
    GameObject& Object(std::string_view path) const;
    bool IsShown(std::string_view path) const { return Object(path).IsActiveInHierarchy(); }
    std::string TextOf(std::string_view path) const;
    std::string SpriteOf(std::string_view path) const;
    void Click(std::string_view path) {
        const UiResult result = ui.Click(path);
        ASSERT_TRUE(result.ok) << result.message;
    }
    void Type(std::string_view path, std::string_view text) {
        const UiResult result = ui.Type(path, text);
        ASSERT_TRUE(result.ok) << result.message;
    }
    void RewardReady(bool ready = true) const { adPrimary->rewarded->loaded = ready; }
    void EarnReward() const { adPrimary->rewarded->Earn(); }
    AdJournal TakeAdCalls() { return std::exchange(adJournal, {}); }

    // What the scene holds; change before OpenMenu.
    int avatarPictures = 4;
    int avatarButtons = 4;
    std::vector<int> dailyAmounts{50, 100, 150};
    /// The daily-reward kit's date (a day number); move it with DailyClock::In(world).Fix.
    static constexpr std::int32_t today = 20000;

    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore currentStore{store};
    LogCapture log;
    // The fake networks write here until the world is gone, so it outlives the world.
    AdJournal adJournal;
    World world;
    UiDriver ui{world};
    FakePrimaryKit* adPrimary = nullptr;

private:
    void CreateAds();
    bool BuildMenu(Scene& scene);
};

}  // namespace horde::test
