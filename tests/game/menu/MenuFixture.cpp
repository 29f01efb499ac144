/*
 * Builds a complete main menu scene in code and gives tests short ways to open, read and drive it.
 * The constructor registers the scene builder, fixes the daily date and creates the ad service on
 * fake networks; the scene itself is made when OpenMenu loads it. BuildMenu reads the fixture's
 * counts at that moment, so changes to them count from the next OpenMenu. Lookups go through the
 * active scene, so they follow each reload.
 */
#include "game/menu/MenuFixture.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/GameTypes.h"
#include "game/ads/AdManager.h"
#include "game/menu/IntegrationDailyRewards.h"
#include "game/state/CommonInfo.h"
#include "platform/daily/DailyClock.h"
#include "platform/daily/DailyRewardKit.h"
#include "services/ads/AdNetworkKit.h"

namespace horde::test {

namespace {

Text& AddText(Scene& scene, std::string name, GameObject* parent) {
    return scene.CreateObject(std::move(name), parent).AddComponent<Text>();
}

GameObject& AddButton(Scene& scene, std::string name, GameObject* parent) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    object.AddComponent<Button>();
    return object;
}

}  // namespace

MenuFixture::MenuFixture() {
    // CommonInfo is static and shared by the tests of one process, so it is reset both here and in
    // the destructor to keep one test's values out of the next.
    CommonInfo::ResetToProcessStart();
    GameTypes::Register();
    world.RegisterScene("MainMenu", [this](Scene& scene) { return BuildMenu(scene); });
    DailyClock::In(world).Fix(today);
    CreateAds();
}

MenuFixture::~MenuFixture() {
    CommonInfo::ResetToProcessStart();
}

void MenuFixture::CreateAds() {
    AdNetworkKit& networks = world.GetSystem<AdNetworkKit>();
    auto primary = std::make_unique<FakePrimaryKit>(adJournal);
    // The raw pointer is taken before ownership moves to the network kit; RewardReady and
    // EarnReward reach the rewarded ad through it.
    adPrimary = primary.get();
    networks.Install(std::move(primary));
    networks.Install(std::make_unique<FakeSecondaryKit>(adJournal));
    world.CreateObject("Ads").AddComponent<AdManager>();
    // Drops the calls made while the service started, so a test's first TakeAdCalls holds only
    // what came after construction.
    adJournal.clear();
}

void MenuFixture::OpenMenu() {
    // A failed ASSERT leaves this function only; the test body goes on unless it checks for fatal
    // failures itself.
    ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
    Step();
}

MainMenuManager& MenuFixture::Menu() const {
    MainMenuManager* menu = MainMenuManager::instance.Get();
    EXPECT_NE(menu, nullptr) << "no menu controller is registered";
    return *menu;
}

GameObject& MenuFixture::Object(std::string_view path) const {
    GameObject* object = world.ActiveScene() ? world.ActiveScene()->FindByPath(path) : nullptr;
    EXPECT_NE(object, nullptr) << "no object at " << path;
    return *object;
}

std::string MenuFixture::TextOf(std::string_view path) const {
    const Text* text = Object(path).GetComponent<Text>();
    EXPECT_NE(text, nullptr) << "no Text at " << path;
    // A missing component is reported as a failure and yields an empty string, so the test can
    // carry on.
    return text ? text->text : std::string();
}

std::string MenuFixture::SpriteOf(std::string_view path) const {
    const Image* image = Object(path).GetComponent<Image>();
    EXPECT_NE(image, nullptr) << "no Image at " << path;
    return image ? image->sprite : std::string();
}

bool MenuFixture::BuildMenu(Scene& scene) {
    MainMenuManager& menu = scene.CreateObject("Menu").AddComponent<MainMenuManager>();
    GameObject& daily = scene.CreateObject("DailyRewards");
    DailyRewardKit& kit = daily.AddComponent<DailyRewardKit>();
    for (int amount : dailyAmounts) {
        kit.rewards.push_back(DailyReward{"Coins", amount});
    }
    daily.AddComponent<IntegrationDailyRewards>().dailyRewards = kit;

    GameObject& canvas = scene.CreateObject("Canvas");
    menu.coinTexts = {AddText(scene, "CoinsTop", &canvas), AddText(scene, "CoinsPanel", &canvas)};
    menu.volSlider = scene.CreateObject("Volume", &canvas).AddComponent<Slider>();
    menu.autoShootToggle = scene.CreateObject("AutoShoot", &canvas).AddComponent<Toggle>();
    GameObject& profile = scene.CreateObject("Profile", &canvas);
    // The profile's image and name go into the lists first and the info panel's copies follow
    // below; tests expect both places to change together.
    menu.avatarIconImages.push_back(profile.AddComponent<Image>());
    menu.playerNamesTexts.push_back(AddText(scene, "Name", &profile));

    GameObject& dailyPanel = scene.CreateObject("DailyPanel", &canvas);
    kit.panel = dailyPanel;
    kit.rewardText = AddText(scene, "RewardText", &dailyPanel);

    GameObject& info = scene.CreateObject("InfoPanel", &canvas);
    // Starts inactive so that a test can tell whether the menu opened it.
    info.SetActive(false);
    menu.playerInfoPanel = info;
    menu.avatarIconImages.push_back(scene.CreateObject("Avatar", &info).AddComponent<Image>());
    menu.playerNamesTexts.push_back(AddText(scene, "Name", &info));
    menu.nameInput = scene.CreateObject("NameInput", &info).AddComponent<InputField>();
    menu.setNameButton = AddButton(scene, "SetName", &info);
    menu.setNameButtonByReward = AddButton(scene, "SetNameReward", &info);
    GameObject& avatars = scene.CreateObject("Avatars", &info);
    // Pictures and buttons are counted separately, so a test can ask for more buttons than there
    // are pictures.
    for (int i = 0; i < avatarPictures; ++i) {
        menu.playerProfileImages.push_back(fmt::format("avatar{}", i));
    }
    for (int i = 0; i < avatarButtons; ++i) {
        GameObject& button = AddButton(scene, fmt::format("A{}", i), &avatars);
        button.AddComponent<Image>();
        // Hidden and named A0, A1 and so on, so that the menu's own renaming and showing can be
        // observed.
        button.SetActive(false);
        menu.avatarButtons.push_back(button);
    }

    GameObject& ranking = scene.CreateObject("Ranking", &canvas);
    // The row count comes from the controller's own constant, so the scene follows if that
    // changes.
    for (int row = 0; row < MainMenuManager::rankingRows; ++row) {
        GameObject& panel = scene.CreateObject("Row" + std::to_string(row), &ranking);
        // The trailing blank in "WinsText " is part of the object's name.
        for (const char* cell : {"SRText", "NameText", "coinsText", "WinsText ", "TottelText"}) {
            AddText(scene, cell, &panel);
        }
        panel.SetActive(false);
        menu.rankingPanels.push_back(panel);
    }
    menu.playerRankingText = AddText(scene, "Place", &ranking);
    return true;
}

}  // namespace horde::test
