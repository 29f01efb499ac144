/*
 * Runs scene changes in a whole World and checks the splash's wait, the banners around a loading
 * panel, the progress bar and the trip from splash to match and back. SceneFlowTest registers
 * small scenes built in code, while ShippedSceneFlowTest mounts the content folder and presses its
 * buttons through UiDriver. The fake ad kits record calls as text in adJournal, so banner
 * behaviour is checked by comparing lists. A requested load is in flight first and becomes the
 * active scene in a later step, so the tests step the world between asking and checking.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "game/GameTypes.h"
#include "game/ads/AdManager.h"
#include "game/ads/FakeAdKits.h"
#include "game/hud/UIManager.h"
#include "game/match/GameManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/state/CommonInfo.h"
#include "game/state/LoadingPanelScript.h"
#include "game/state/SavedKeys.h"
#include "game/state/Splash.h"
#include "platform/daily/DailyClock.h"
#include "platform/player/PlayerKitHooks.h"
#include "services/ads/AdNetworkKit.h"

namespace horde::test {
namespace {

// Seconds per step. The splash's wait of 3 s is thus 30 steps, and a tolerance of half a frame
// tells one step from the next.
constexpr float frame = 0.1f;

/// Asks for a scene load from its update, as a button listener does in the middle of a frame.
class LoadRequester final : public Component {
public:
    void OnUpdate() override {
        if (!scene.empty()) {
            // The exchange empties `scene` as it passes the name on, so one assignment gives one
            // request and not one in each frame.
            gameObject().GetWorld().LoadScene(std::exchange(scene, {}));
        }
    }
    std::string scene;
};

/// A world on fake ad networks whose calls go to `adJournal`.
class SceneFlowTest : public ::testing::Test {
protected:
    // CommonInfo and PlayerKitHooks outlive a single test, so they are reset before anything reads
    // them. The fake kits are installed before a test can create an AdManager, so the service
    // finds them when it starts.
    SceneFlowTest() {
        CommonInfo::ResetToProcessStart();
        PlayerKitHooks::Get().Reset();
        GameTypes::Register();
        AdNetworkKit& networks = world.GetSystem<AdNetworkKit>();
        networks.Install(std::make_unique<FakePrimaryKit>(adJournal));
        networks.Install(std::make_unique<FakeSecondaryKit>(adJournal));
    }
    // The body runs before the members are destroyed, so the world still exists while the shared
    // state is put back for the next test.
    ~SceneFlowTest() override {
        PlayerKitHooks::Get().Reset();
        CommonInfo::ResetToProcessStart();
    }

    void CreateAds() {
        world.CreateObject("Ads").AddComponent<AdManager>();
        // Drops the calls made while the service starts, so a test's first list holds what the
        // test itself caused.
        adJournal.clear();
    }
    /// A scene of that name with a loading panel (inactive) at /LoadingPanel.
    void RegisterSceneWithPanel(const std::string& name) {
        world.RegisterScene(name, [](Scene& scene) {
            GameObject& panel = scene.CreateObject("LoadingPanel");
            // Made inactive before the script is added, so the script is first activated by the
            // test's own SetActive(true) and not by the scene load.
            panel.SetActive(false);
            panel.AddComponent<LoadingPanelScript>();
            return true;
        });
    }
    GameObject& Object(std::string_view path) const {
        GameObject* object = world.ActiveScene()->FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Hands over the calls so far and empties the journal, so each check sees what happened since
    // the one before.
    AdJournal TakeAdCalls() { return std::exchange(adJournal, {}); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(adJournal.begin(), adJournal.end(), call));
    }

    // Members are destroyed from the last to the first. The world goes first, while the store is
    // still alive and still the current one, so an object that reads or writes a preference as it
    // is torn down still reaches it.
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore currentStore{store};
    LogCapture log;
    // The fake networks write here until the world is gone, so it outlives the world.
    AdJournal adJournal;
    World world;
};

TEST_F(SceneFlowTest, TheSplashStartsLoadingTheMenuAfterThreeSeconds) {
    world.RegisterScene("Splash", [](Scene& scene) {
        scene.CreateObject("Splash").AddComponent<Splash>();
        return true;
    });
    world.RegisterScene("MainMenu", [](Scene&) { return true; });
    ASSERT_TRUE(world.LoadSceneNow("Splash"));
    world.Step(frame);  // the splash starts
    // Taken after the first step because the splash's wait begins in that step and not at the
    // load.
    const double started = world.time.time;
    double requested = -1.0;
    // The limit of 40 steps, 4 s, ends the loop if no load is asked for; `requested` then stays at
    // -1 and fails the check below.
    for (int i = 0; i < 40 && requested < 0.0; ++i) {
        world.Step(frame);
        if (world.LoadingSceneName() == "MainMenu") {
            requested = world.time.time;
        }
    }
    EXPECT_NEAR(requested - started, 3.0, frame / 2);
    EXPECT_EQ(world.ActiveSceneName(), "Splash") << "the splash runs while the menu is read";
    world.Step(frame);
    EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
}

TEST_F(SceneFlowTest, TheSplashWaitsInScaledTime) {
    world.RegisterScene("Splash", [](Scene& scene) {
        scene.CreateObject("Splash").AddComponent<Splash>();
        return true;
    });
    world.RegisterScene("MainMenu", [](Scene&) { return true; });
    ASSERT_TRUE(world.LoadSceneNow("Splash"));
    // At half speed 50 steps of 0.1 s give 2.5 s of scaled time, short of the 3 s wait, so no load
    // may have been asked for. Twelve more bring it to 3.1 s, enough for the frame the splash
    // starts in, the wait and the frame of the load.
    world.SetTimeScale(0.5f);
    for (int i = 0; i < 50; ++i) {  // five real seconds: two and a half of scaled time
        world.Step(frame);
    }
    EXPECT_EQ(world.LoadingSceneName(), "");
    EXPECT_EQ(world.ActiveSceneName(), "Splash");
    for (int i = 0; i < 12; ++i) {
        world.Step(frame);
    }
    EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
}

TEST_F(SceneFlowTest, ALoadingPanelKeepsTheStandardBannersUpOnlyInTheMenu) {
    CreateAds();
    struct Case {
        const char* scene;
        AdJournal onHide;
    };
    for (const Case& c : {Case{"MainMenu", {"BottomLeft.Hide"}},
                          Case{"Gameplay", {"TopLeft.Hide", "TopRight.Hide", "BottomLeft.Hide"}}}) {
        SCOPED_TRACE(c.scene);
        RegisterSceneWithPanel(c.scene);
        ASSERT_TRUE(world.LoadSceneNow(c.scene));
        // Drops what the load caused, including the end of the previous case's scene, so the lists
        // below come from the panel alone.
        TakeAdCalls();
        Object("LoadingPanel").SetActive(true);
        EXPECT_EQ(TakeAdCalls(), (AdJournal{"TopLeft.Show", "TopRight.Show", "BottomLeft.Show"}));
        Object("LoadingPanel").SetActive(false);
        EXPECT_EQ(TakeAdCalls(), c.onHide);
    }
}

TEST_F(SceneFlowTest, AShownMenuPanelThatGoesWithItsSceneHidesBothBanners) {
    CreateAds();
    RegisterSceneWithPanel("MainMenu");
    world.RegisterScene("Gameplay", [](Scene&) { return true; });
    ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
    Object("LoadingPanel").SetActive(true);
    TakeAdCalls();
    // LoadScene only asks; the step after it takes the old scene down with its panel still shown.
    // Hiding the panel in the menu would leave the two top banners up, as the test above shows,
    // but here there is no menu left to show them in, so all three are hidden.
    ASSERT_TRUE(world.LoadScene("Gameplay"));
    world.Step(frame);
    EXPECT_EQ(TakeAdCalls(), (AdJournal{"TopLeft.Hide", "TopRight.Hide", "BottomLeft.Hide"}));
}

// The fake kits are installed but CreateAds is not called, so the panel finds no service. The
// empty log shows that this is treated as a normal case, without even a warning.
TEST_F(SceneFlowTest, WithoutAnAdServiceALoadingPanelJustShowsAndHides) {
    RegisterSceneWithPanel("Gameplay");
    ASSERT_TRUE(world.LoadSceneNow("Gameplay"));
    Object("LoadingPanel").SetActive(true);
    Object("LoadingPanel").SetActive(false);
    EXPECT_TRUE(adJournal.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SceneFlowTest, ALoadingPanelsBarShowsTheLoadInFlight) {
    world.RegisterScene("Gameplay", [](Scene& scene) {
        scene.CreateObject("Requester").AddComponent<LoadRequester>();
        GameObject& panel = scene.CreateObject("LoadingPanel");
        Slider& bar = scene.CreateObject("Progress", &panel).AddComponent<Slider>();
        panel.AddComponent<LoadingPanelScript>().progressBar = bar;
        return true;
    });
    world.RegisterScene("MainMenu", [](Scene&) { return true; });
    ASSERT_TRUE(world.LoadSceneNow("Gameplay"));
    // The slider belongs to the Gameplay scene, so the pointer holds only while that scene is
    // loaded. The test ends before the step that would replace it.
    const Slider* bar = Object("LoadingPanel/Progress").GetComponent<Slider>();
    ASSERT_NE(bar, nullptr);
    world.Step(frame);
    EXPECT_EQ(bar->GetValue(), 1.0f) << "no load is in flight";
    // The request is made from an update inside the next step. By the end of that step the bar
    // must already have gone from 1 to 0, with the old scene still active.
    Object("Requester").GetComponent<LoadRequester>()->scene = "MainMenu";
    world.Step(frame);
    EXPECT_EQ(world.ActiveSceneName(), "Gameplay");
    EXPECT_EQ(bar->GetValue(), 0.0f) << "the menu is being read";
}

/// The shipped scenes, from the splash to a match and back to the menu.
class ShippedSceneFlowTest : public SceneFlowTest {
protected:
    // The clips and the mounted content are in place before a test loads its first shipped scene.
    ShippedSceneFlowTest() {
        AudioSystem& audio = AudioSystem::In(world);
        for (const char* clip : {"victory", "kill_splat", "kill_crunch", "ambient_wind", "ambient_groans",
                                 "weapon_fire", "weapon_reload", "weapon_empty", "weapon_draw"}) {
            audio.Clips().Add(AudioClip(clip, 1.0f));
        }
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        EXPECT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        // With the variable unset the expectation above has failed, but the constructor carries
        // on; the fallback to "." keeps a null pointer out of the path.
        SceneFileLoader::Mount(world, std::filesystem::path(source ? source : ".") / "content");
        // A fixed day keeps the daily reward from depending on when the test runs.
        DailyClock::In(world).Fix(20000);
    }
    // The time limit is turned into steps, so 1 s is 10 of them, and stepping stops as soon as the
    // scene is active. A failure prints the log, which may say why a scene did not load.
    void StepUntil(const std::string& scene, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frame) && world.ActiveSceneName() != scene; ++i) {
            world.Step(frame);
        }
        ASSERT_EQ(world.ActiveSceneName(), scene) << ::testing::PrintToString(log.Texts());
    }
    void Click(std::string_view path) {
        const UiResult result = UiDriver(world).Click(path);
        ASSERT_TRUE(result.ok) << result.message;
    }
};

TEST_F(ShippedSceneFlowTest, OneAdServiceServesEveryScene) {
    SavedKeys::coins.Write(700);
    ASSERT_TRUE(world.LoadSceneNow("Splash")) << ::testing::PrintToString(log.Texts());
    // Held from the splash to the end of the test, to compare with the instance after three more
    // scene changes.
    const Ref<AdManager> service = AdManager::instance;
    ASSERT_TRUE(service);
    // Objects in the persistent scene stay when the active scene is replaced, which is how one
    // service lasts through the run.
    EXPECT_EQ(&service->gameObject().GetScene(), &world.PersistentScene());

    StepUntil("MainMenu", 3.5f);
    EXPECT_NEAR(world.time.time, 3.2, frame / 2) << "started at 0.1, waited 3 s, loaded in a frame";
    ASSERT_TRUE(MainMenuManager::instance);
    EXPECT_EQ(Object("Canvas/TopBar/CoinsText").GetComponent<Text>()->text, "700");

    world.Step(2.0f);  // the menu's start-up loading panel
    Click("/Canvas/PlayButton");
    Click("/Canvas/MissionsPanel/ContinueButton");
    Click("/Canvas/WeaponPanel/PlayButton");
    StepUntil("Gameplay", 1.0f);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_FALSE(MainMenuManager::instance) << "the menu's controller went with its scene";

    // With time stopped, a wait in scaled time would not end. The way home has to work from here,
    // and the time scale has to be back at 1 once the menu is up.
    world.SetTimeScale(0.0f);  // as the end screens leave it
    UIManager::instance->HomeButtonClick();
    StepUntil("MainMenu", 1.0f);
    EXPECT_EQ(world.time.timeScale, 1.0f);

    EXPECT_EQ(AdManager::instance.Get(), service.Get());
    // This test does not empty the journal, so the counts cover all four scenes it passes through:
    // splash, menu, match and menu again.
    EXPECT_EQ(Count("primary.Initialize"), 1) << "no scene made a second ad service";
    EXPECT_EQ(Count("interstitial.Create"), 1);
}

// The store starts empty, which makes this a first visit: the profile panel opens, the balance
// grows from 0 to 100 with the claim, and the player has the default name.
TEST_F(ShippedSceneFlowTest, TheShippedMenuShowsTheProfileRankingAndDailyReward) {
    ASSERT_TRUE(world.LoadSceneNow("MainMenu")) << ::testing::PrintToString(log.Texts());
    world.Step(frame);
    EXPECT_TRUE(Object("Canvas/PlayerInfoPanel").IsActiveSelf()) << "first visit";
    EXPECT_TRUE(Object("Canvas/DailyRewardPanel").IsActiveSelf());
    Click("/Canvas/DailyRewardPanel/ClaimButton");
    EXPECT_EQ(Object("Canvas/TopBar/CoinsText").GetComponent<Text>()->text, "100");
    EXPECT_FALSE(Object("Canvas/DailyRewardPanel").IsActiveSelf());

    Click("/Canvas/RankingButton");
    EXPECT_TRUE(Object("Canvas/RankingPanel").IsActiveSelf());
    EXPECT_EQ(Object("Canvas/RankingPanel/PlayerRankingText").GetComponent<Text>()->text, "level : 30");
    // Rows are numbered from 0, so Row29 is place 30, the number shown in the text above.
    EXPECT_EQ(Object("Canvas/RankingPanel/Rows/Row29/NameText").GetComponent<Text>()->text, "no name");

    Click("/Canvas/PlayerInfoPanel/Avatars/2");
    EXPECT_EQ(SavedKeys::imageIndex.Read(), 2);
    for (const LogCapture::Line& line : log.Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

TEST_F(ShippedSceneFlowTest, TheShippedWeaponPanelSellsForCoinsAndTheMenuShowsTheNewBalance) {
    SavedKeys::coins.Write(1000);
    ASSERT_TRUE(world.LoadSceneNow("MainMenu")) << ::testing::PrintToString(log.Texts());
    world.Step(2.0f);
    Click("/Canvas/EndlessButton");
    EXPECT_EQ(CommonInfo::battleType, BattleType::Infinite);
    Click("/Canvas/WeaponPanel/List/2");
    Click("/Canvas/WeaponPanel/BuyButton");
    EXPECT_EQ(SavedKeys::coins.Read(), 0) << "a balance equal to the price buys";
    // No scene is loaded between the purchase and this check, so the purchase itself has to
    // refresh the menu's text.
    EXPECT_EQ(Object("Canvas/TopBar/CoinsText").GetComponent<Text>()->text, "0");
    EXPECT_EQ(SavedKeys::weaponGameplayIndex.Read(), 2) << "the shotgun's slot in the match";
    for (const LogCapture::Line& line : log.Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

}  // namespace
}  // namespace horde::test
