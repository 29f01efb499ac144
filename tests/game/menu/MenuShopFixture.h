#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/ads/FakeAdKits.h"
#include "game/menu/LevelManager.h"
#include "game/menu/WeaponSelectionManager.h"

namespace horde::test {

/// One weapon of the test weapon panel; its model object is named `name`.
struct WeaponSetup {
    std::string name;
    int price = 0;
    int watchAdToUnlockTimes = 0;
    bool isSniper = false;
    int weaponGameplayIndex = 0;
};

/// The menu scene "MainMenu" built in code with the level selection and the weapon panel, and a
/// frame-by-frame driver for it.
///
/// Scene, by path:
///   /Menu          LevelManager (levelUIInfos: the placeholder /Levels/Placeholder, then
///                  /Levels/L0 ... ) and WeaponSelectionManager
///   /Loading       the loading panel
///   /Levels/Lk     Button; infoPanel (active until the manager hides it)/{titleText, discriptionText}
///   /Continue      Button, FrameworkButton, Image; Label (Text)
///   /BossK         Button, FrameworkButton; textBG/Label (Text), K = 0, 1, 2
///   /Weapons/Wk    Button; gunNameText, icon (Image), lock
///   /Models/<name> each weapon's model, inactive
///   /Play, /Buy/Label, /WatchAd/Label, /Range, /Stability, /Zoom, /Damage (Sliders)
///   /DragZone      DragArea, WeaponRotatorZoneForWeaponPanel
/// "Gameplay" is an empty scene. Ads: the real AdManager on fake networks, as in the match tests.
class MenuShopFixture : public ::testing::Test {
protected:
    MenuShopFixture();
    ~MenuShopFixture() override;

    /// Builds the menu and runs the first frame (the starts).
    void LoadMenu();
    void Step(float dt = 0.01f);
    void StepFor(float seconds, float dt = 0.01f);

    LevelManager& Levels() const;
    WeaponSelectionManager& Shop() const;
    GameObject& Object(std::string_view path) const;
    bool IsShown(std::string_view path) const;
    std::string TextOf(std::string_view path) const;
    bool IsButtonEnabled(std::string_view path) const;
    void Click(std::string_view path) const;
    void RewardReady(bool ready = true) const;
    void EarnReward() const;

    // What the scene holds; change before LoadMenu.
    int storyLevels = 12;
    std::vector<std::string> levelDescriptions;
    std::vector<WeaponSetup> weapons;

    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore currentStore{store};
    LogCapture log;
    // The fake networks write here until the world is gone, so it outlives the world.
    AdJournal adJournal;
    World world;
    FakePrimaryKit* adPrimary = nullptr;

private:
    bool BuildMenu(Scene& scene);
    void BuildLevels(Scene& scene, LevelManager& levels);
    void BuildShop(Scene& scene, WeaponSelectionManager& shop);
};

}  // namespace horde::test
