/*
 * Builds the level list and the weapon shop of the menu in code, with fake ad networks behind
 * them, and offers helpers to load, step, click and read. LoadMenu creates the ad service on its
 * first call and reuses it later, while the scene is built anew from the fixture's weapon and
 * level settings on each load. Both managers sit on the one object "Menu", where Levels and Shop
 * look them up. LoadMenu must therefore run before the lookups and before the reward helpers,
 * which use the fake network it creates.
 */
#include "game/menu/MenuShopFixture.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "game/GameTypes.h"
#include "game/ads/AdManager.h"
#include "game/menu/WeaponRotatorZoneForWeaponPanel.h"
#include "game/state/CommonInfo.h"
#include "platform/uikit/FrameworkButton.h"
#include "services/ads/AdNetworkKit.h"

namespace horde::test {

namespace {

// Returns the parent and not the new text, so a button can be labelled and assigned in one
// expression.
GameObject& WithLabel(Scene& scene, GameObject& parent, std::string name = "Label") {
    scene.CreateObject(std::move(name), &parent).AddComponent<Text>();
    return parent;
}

}  // namespace

MenuShopFixture::MenuShopFixture() {
    GameTypes::Register();
    CommonInfo::ResetToProcessStart();
    for (int i = 0; i < 22; ++i) {
        // The first two entries get 0 and the others 100 times their index, so entry 2 gets 200
        // and entry 21 gets 2100. The flag is true for the last three, 19 to 21.
        weapons.push_back({"Gun" + std::to_string(i), i < 2 ? 0 : 100 * i, 0, i >= 19, i});
    }
    world.RegisterScene("MainMenu", [this](Scene& scene) { return BuildMenu(scene); });
    world.RegisterScene("Gameplay", [](Scene&) { return true; });
}

MenuShopFixture::~MenuShopFixture() {
    CommonInfo::ResetToProcessStart();
}

void MenuShopFixture::LoadMenu() {
    // A second load within a test skips this block, so the same fakes and their state carry over.
    if (!AdManager::instance) {
        AdNetworkKit& networks = world.GetSystem<AdNetworkKit>();
        auto primary = std::make_unique<FakePrimaryKit>(adJournal);
        adPrimary = primary.get();
        networks.Install(std::move(primary));
        networks.Install(std::make_unique<FakeSecondaryKit>(adJournal));
        GameObject& ads = world.CreateObject("Ads");
        ads.AddComponent<AdManager>();
        // Loading a scene would otherwise take the ad object away with the old one.
        world.DontDestroyOnLoad(ads);
    }
    ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
    Step();
}

bool MenuShopFixture::BuildMenu(Scene& scene) {
    GameObject& menu = scene.CreateObject("Menu");
    BuildLevels(scene, menu.AddComponent<LevelManager>());
    BuildShop(scene, menu.AddComponent<WeaponSelectionManager>());
    return true;
}

void MenuShopFixture::BuildLevels(Scene& scene, LevelManager& levels) {
    levels.loadingPanel = scene.CreateObject("Loading");
    GameObject& list = scene.CreateObject("Levels");
    // The explicit reference return type matters: without it the lambda would return by value and
    // not hand back the object in the scene.
    auto levelButton = [&](std::string name) -> GameObject& {
        GameObject& button = scene.CreateObject(std::move(name), &list);
        button.AddComponent<Button>();
        GameObject& panel = scene.CreateObject("infoPanel", &button);
        WithLabel(scene, panel, "titleText");
        WithLabel(scene, panel, "discriptionText");
        return button;
    };
    // The placeholder takes index 0, so story level i is entry i + 1: button L0 belongs to
    // levelUIInfos[1].
    levels.levelUIInfos.push_back({"placeholder", "never shown", levelButton("Placeholder")});
    for (int i = 0; i < storyLevels; ++i) {
        // Levels beyond the given descriptions fall back to a generated one; with two
        // descriptions, level 2 reads "Level 2".
        const std::string description = static_cast<std::size_t>(i) < levelDescriptions.size()
                                            ? levelDescriptions[i]
                                            : "Level " + std::to_string(i);
        levels.levelUIInfos.push_back(
            {"Title " + std::to_string(i), description, levelButton("L" + std::to_string(i))});
    }
    auto frameworkButton = [&](std::string name) -> GameObject& {
        GameObject& button = scene.CreateObject(std::move(name));
        button.AddComponent<Button>();
        button.AddComponent<Image>();
        // These buttons carry the engine's Button and a FrameworkButton side by side;
        // IsButtonEnabled checks that the two agree.
        button.AddComponent<FrameworkButton>();
        return button;
    };
    levels.continueButton = WithLabel(scene, frameworkButton("Continue"));
    for (int i = 0; i < 3; ++i) {
        GameObject& boss = frameworkButton("Boss" + std::to_string(i));
        // The label hangs below textBG, so its path is Boss0/textBG/Label, unlike Continue/Label.
        WithLabel(scene, scene.CreateObject("textBG", &boss));
        levels.bossesButtons.push_back(boss);
    }
}

void MenuShopFixture::BuildShop(Scene& scene, WeaponSelectionManager& shop) {
    GameObject& buttons = scene.CreateObject("Weapons");
    GameObject& models = scene.CreateObject("Models");
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        GameObject& button = scene.CreateObject("W" + std::to_string(i), &buttons);
        button.AddComponent<Button>();
        WithLabel(scene, button, "gunNameText");
        // A known starting sprite lets a test tell a replaced icon from an untouched one.
        scene.CreateObject("icon", &button).AddComponent<Image>().sprite = "default";
        scene.CreateObject("lock", &button);
        shop.weaponButtons.push_back(button);

        GameObject& model = scene.CreateObject(weapons[i].name, &models);
        model.SetActive(false);
        Weaponinfo info;
        // Differs on purpose from the name given to the model object, so the two can be told
        // apart.
        info.weaponName = "set at creation";
        info.model = model;
        info.weaponImage = i == 0 ? "gun0" : "";
        info.weaponGameplayIndex = weapons[i].weaponGameplayIndex;
        info.price = weapons[i].price;
        info.watchAdToUnlockTimes = weapons[i].watchAdToUnlockTimes;
        // Each weapon gets its own range, 10 for the first and 15 for weapon 5, so the slider
        // shows which one is selected; damage is the same for all.
        info.range = 10.0f + static_cast<float>(i);
        info.damage = 0.5f;
        info.isSniper = weapons[i].isSniper;
        shop.weapons.push_back(info);
    }
    auto slider = [&](std::string name) {
        Slider& control = scene.CreateObject(std::move(name)).AddComponent<Slider>();
        // The scale must hold the ranges above: the 22 default weapons reach 31.
        control.SetMaxValue(100.0f);
        return Ref<Slider>(control);
    };
    shop.rangeSlider = slider("Range");
    shop.stabilitySlider = slider("Stability");
    shop.zoomSlider = slider("Zoom");
    shop.damageSlider = slider("Damage");
    auto button = [&](std::string name, bool labelled) -> GameObject& {
        GameObject& object = scene.CreateObject(std::move(name));
        object.AddComponent<Button>();
        return labelled ? WithLabel(scene, object) : object;
    };
    shop.playButton = button("Play", false);
    shop.buyButton = button("Buy", true);
    shop.watchAdToUnlockButon = button("WatchAd", true);
    GameObject& zone = scene.CreateObject("DragZone");
    zone.AddComponent<DragArea>();
    zone.AddComponent<WeaponRotatorZoneForWeaponPanel>();
}

void MenuShopFixture::Step(float dt) {
    world.Step(dt);
}

void MenuShopFixture::StepFor(float seconds, float dt) {
    // The small tolerance absorbs float rounding: if ten steps of 0.1 add up to 0.99999, no
    // eleventh frame runs for 1.0 second. A span that is no multiple of dt is rounded up, so 0.25
    // takes three frames. dt must be above zero or the loop does not end.
    for (float elapsed = 0.0f; elapsed < seconds - 1e-4f; elapsed += dt) {
        Step(dt);
    }
}

LevelManager& MenuShopFixture::Levels() const {
    // Looked up anew on each call, so a reference kept from before another LoadMenu belongs to the
    // old scene.
    return *Object("Menu").GetComponent<LevelManager>();
}

WeaponSelectionManager& MenuShopFixture::Shop() const {
    return *Object("Menu").GetComponent<WeaponSelectionManager>();
}

GameObject& MenuShopFixture::Object(std::string_view path) const {
    // The leading slash is added here and in Click, so callers pass paths without one.
    GameObject* object = world.ActiveScene()->FindByPath("/" + std::string(path));
    EXPECT_NE(object, nullptr) << path;
    return *object;
}

bool MenuShopFixture::IsShown(std::string_view path) const {
    return Object(path).IsActiveInHierarchy();
}

std::string MenuShopFixture::TextOf(std::string_view path) const {
    const Text* text = Object(path).GetComponent<Text>();
    EXPECT_NE(text, nullptr) << path;
    return text != nullptr ? text->text : std::string();
}

bool MenuShopFixture::IsButtonEnabled(std::string_view path) const {
    const GameObject& object = Object(path);
    const FrameworkButton* framework = object.GetComponent<FrameworkButton>();
    const bool engine = object.GetComponent<Button>()->IsEnabled();
    // Shop and level buttons have no FrameworkButton and pass this check; where both exist, a
    // mismatch fails the test and the engine's state is returned.
    EXPECT_TRUE(framework == nullptr || framework->IsEnabled() == engine)
        << path << ": the two button components disagree";
    return engine;
}

void MenuShopFixture::Click(std::string_view path) const {
    // UiDriver needs a mutable world while this helper is const, hence the cast. A refused click
    // is recorded as a failure, but the test continues.
    const UiResult result = UiDriver(const_cast<World&>(world)).Click("/" + std::string(path));
    EXPECT_TRUE(result.ok) << result.message;
}

void MenuShopFixture::RewardReady(bool ready) const {
    adPrimary->rewarded->loaded = ready;
}

void MenuShopFixture::EarnReward() const {
    adPrimary->rewarded->Earn();
}

}  // namespace horde::test
