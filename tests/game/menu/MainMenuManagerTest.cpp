/*
 * Checks the main menu controller from outside: a test seeds saved keys or shared state, opens the
 * menu scene, drives it by clicks, typing, keys or direct calls, and reads the result from scene
 * objects, saved keys, ad calls and log messages. Seeding comes before OpenMenu, since the menu
 * takes in that state as it is created. Opening it again builds a fresh scene while saved keys and
 * the ad service stay, which separates lasting effects from those of one visit. Ad calls gather in
 * a journal that TakeAdCalls empties, so some tests take it once just to drop what opening caused.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/links/LinkOpener.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/menu/MenuFixture.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"

namespace horde::test {
namespace {

using MainMenuTest = MenuFixture;

// Matches a whole entry at any position, so neither order nor repetition is checked; tests that
// care about order compare the full journal instead.
bool Has(const AdJournal& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST_F(MainMenuTest, CreationResetsTheEndlessCountersRestoresTimeAndShowsTheCoins) {
    // Every value seeded here differs from the one a reset would give, so a counter the menu
    // leaves alone shows up as a failure.
    CommonInfo::infiniteZombiesExtra = 7;
    CommonInfo::infiniteLevel = 8;
    CommonInfo::sniperInfiniteZombiesExtra = 3;
    CommonInfo::infiniteBossesCount = 2;
    CommonInfo::battleType = BattleType::Sniper;
    world.SetTimeScale(0.0f);  // as an end screen leaves it
    SavedKeys::coins.Write(1234);
    OpenMenu();

    EXPECT_EQ(CommonInfo::infiniteZombiesExtra, 0);
    EXPECT_EQ(CommonInfo::infiniteLevel, 1);
    EXPECT_EQ(CommonInfo::sniperInfiniteZombiesExtra, 0);
    EXPECT_EQ(CommonInfo::infiniteBossesCount, 2) << "never reset";
    EXPECT_EQ(CommonInfo::battleType, BattleType::Sniper) << "kept until a mode button changes it";
    EXPECT_EQ(world.time.timeScale, 1.0f);
    EXPECT_EQ(MainMenuManager::instance.Get(), &Menu());
    EXPECT_EQ(TextOf("Canvas/CoinsTop"), "1234");
    EXPECT_EQ(TextOf("Canvas/CoinsPanel"), "1234");
}

TEST_F(MainMenuTest, StartAsksForAdsShowsTheBannersAndFreesThePointer) {
    world.input.SetPointerLocked(true);
    world.input.SetPointerVisible(false);
    OpenMenu();
    // The fixture clears the journal after creating the ad service, so these calls stem from
    // opening the menu alone.
    const AdJournal calls = TakeAdCalls();
    EXPECT_TRUE(Has(calls, "TopLeft.Show"));
    EXPECT_TRUE(Has(calls, "TopRight.Show"));
    EXPECT_TRUE(Has(calls, "rewardedInterstitial.Load")) << "CheckForAds asks again for what is not ready";
    EXPECT_FALSE(world.input.PointerLocked());
    EXPECT_TRUE(world.input.PointerVisible());
}

TEST_F(MainMenuTest, TheFirstVisitOpensTheProfileOnceWithTheDefaults) {
    OpenMenu();
    // The scene is built with this panel inactive, so seeing it here means the menu opened it.
    EXPECT_TRUE(IsShown("Canvas/InfoPanel"));
    EXPECT_EQ(SavedKeys::firstTime.Read(), 1);
    EXPECT_EQ(TextOf("Canvas/Profile/Name"), "no name");
    EXPECT_EQ(TextOf("Canvas/InfoPanel/Name"), "no name");
    EXPECT_EQ(SpriteOf("Canvas/Profile"), "avatar0");
    EXPECT_TRUE(IsShown("Canvas/InfoPanel/SetName"));
    EXPECT_FALSE(IsShown("Canvas/InfoPanel/SetNameReward"));

    // Closed without a name: the next visit leaves it closed.
    Object("Canvas/InfoPanel").SetActive(false);
    // This builds a new scene around the same saved keys; firstTime is already 1, so the panel
    // keeps its built, inactive state.
    OpenMenu();
    EXPECT_FALSE(IsShown("Canvas/InfoPanel"));
    EXPECT_EQ(SavedKeys::firstTime.Read(), 1);
}

TEST_F(MainMenuTest, TheFirstNameChangeIsFreeAndRefusesAnEmptyName) {
    OpenMenu();
    Click("/Canvas/InfoPanel/SetName");
    EXPECT_TRUE(IsShown("Canvas/InfoPanel")) << "an empty name changes nothing";
    EXPECT_EQ(SavedKeys::changeTimes.Read(), 0);

    // The check is for zero characters and nothing is trimmed: two blanks pass and are saved and
    // shown unchanged.
    Type("/Canvas/InfoPanel/NameInput", "  ");  // blanks are a name
    Click("/Canvas/InfoPanel/SetName");
    EXPECT_FALSE(IsShown("Canvas/InfoPanel"));
    EXPECT_EQ(SavedKeys::changeTimes.Read(), 1);
    EXPECT_EQ(SavedKeys::currentPlayerName.Read(), "  ");
    EXPECT_EQ(TextOf("Canvas/Profile/Name"), "  ");
    EXPECT_EQ(TextOf("Canvas/InfoPanel/Name"), "  ");
    EXPECT_EQ(Object("Canvas/InfoPanel/NameInput").GetComponent<InputField>()->GetText(), "");
    // The panel is closed by now, so IsShown would be false whatever the button's state;
    // IsActiveSelf looks at the button's own flag.
    EXPECT_FALSE(Object("Canvas/InfoPanel/SetName").IsActiveSelf()) << "the free change is used up";
}

TEST_F(MainMenuTest, LaterChangesOfferTheRewardedButtonOnlyWhileAnAdIsReady) {
    SavedKeys::changeTimes.Write(1);
    // With the first visit marked as done the panel stays closed, which is why the buttons are
    // tested by their own flag below.
    SavedKeys::firstTime.Write(1);
    // The ready case runs last on purpose: the check after the loop needs a menu that was opened
    // while an ad was ready.
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        RewardReady(ready);
        OpenMenu();
        EXPECT_FALSE(Object("Canvas/InfoPanel/SetName").IsActiveSelf());
        EXPECT_EQ(Object("Canvas/InfoPanel/SetNameReward").IsActiveSelf(), ready);
    }
    // Readiness is tested when the profile is shown, not afterwards.
    RewardReady(false);
    EXPECT_TRUE(Object("Canvas/InfoPanel/SetNameReward").IsActiveSelf());
}

TEST_F(MainMenuTest, ARewardedNameChangeTakesTheNameTypedWhenTheRewardArrives) {
    SavedKeys::changeTimes.Write(1);
    // This has to precede OpenMenu, because the rewarded button is offered or hidden when the
    // profile is shown. firstTime is left unset, so the panel opens by itself and the button can
    // be clicked.
    RewardReady();
    OpenMenu();
    TakeAdCalls();

    Click("/Canvas/InfoPanel/SetNameReward");
    EXPECT_TRUE(TakeAdCalls().empty()) << "an empty name asks for no ad";

    Type("/Canvas/InfoPanel/NameInput", "Ann");
    Click("/Canvas/InfoPanel/SetNameReward");
    EXPECT_EQ(CommonInfo::rewardType, RewardType::ChangeProfileName);
    EXPECT_TRUE(Has(TakeAdCalls(), "rewarded.Show"));
    EXPECT_EQ(SavedKeys::currentPlayerName.Read(), "no name") << "nothing changes before the reward";

    // The field is read again when the reward comes: "Ann" was there at the click, "Anna" is there
    // now, and "Anna" is saved.
    Type("/Canvas/InfoPanel/NameInput", "Anna");
    EarnReward();
    Step();
    EXPECT_EQ(SavedKeys::currentPlayerName.Read(), "Anna");
    EXPECT_EQ(SavedKeys::changeTimes.Read(), 2);
    EXPECT_EQ(TextOf("Canvas/Profile/Name"), "Anna");
    EXPECT_FALSE(IsShown("Canvas/InfoPanel"));
    EXPECT_EQ(CommonInfo::rewardType, RewardType::None);
}

TEST_F(MainMenuTest, ARenameRewardArrivingAfterTheMenuWasUnloadedIsDroppedNotGrantedLater) {
    SavedKeys::changeTimes.Write(1);
    RewardReady();
    OpenMenu();
    Type("/Canvas/InfoPanel/NameInput", "Cy");
    Click("/Canvas/InfoPanel/SetNameReward");
    // An empty scene is enough to unload the menu; the ad service lives in the persistent scene
    // and can still report the reward.
    world.RegisterScene("Gameplay", [](Scene&) { return true; });
    ASSERT_TRUE(world.LoadSceneNow("Gameplay"));
    EarnReward();
    Step();
    EXPECT_EQ(log.Count("reward is dropped"), 1);
    EXPECT_EQ(CommonInfo::rewardType, RewardType::None);

    OpenMenu();
    // The dropped reward also cleared the purpose to None, so this report finds nothing to grant,
    // and changeTimes stays at 1 even though a menu is open again.
    EarnReward();  // a second report of the same ad
    Step();
    EXPECT_EQ(SavedKeys::currentPlayerName.Read(), "no name");
    EXPECT_EQ(SavedKeys::changeTimes.Read(), 1);
}

TEST_F(MainMenuTest, ARewardedChangeWithoutAReadyAdChangesNothing) {
    SavedKeys::changeTimes.Write(1);
    SavedKeys::firstTime.Write(1);
    OpenMenu();
    // With firstTime at 1 and no ad made ready, neither the panel nor the button is up, so the
    // test raises both by hand to reach the click.
    Object("Canvas/InfoPanel").SetActive(true);
    Object("Canvas/InfoPanel/SetNameReward").SetActive(true);  // as it was when an ad was ready
    Type("/Canvas/InfoPanel/NameInput", "Bo");
    Click("/Canvas/InfoPanel/SetNameReward");
    Step();
    EXPECT_EQ(SavedKeys::currentPlayerName.Read(), "no name");
    EXPECT_EQ(SavedKeys::changeTimes.Read(), 1);
    EXPECT_EQ(Object("Canvas/InfoPanel/NameInput").GetComponent<InputField>()->GetText(), "Bo");
    EXPECT_EQ(CommonInfo::rewardType, RewardType::ChangeProfileName) << "the purpose waits for an ad";
}

TEST_F(MainMenuTest, AnAvatarButtonChoosesItsPictureEverywhereForFree) {
    OpenMenu();
    for (int i = 0; i < avatarButtons; ++i) {
        // The fixture names these buttons A0, A1 and so on and leaves them inactive; finding them
        // under plain numbers proves that the menu renamed them.
        const std::string path = "Canvas/InfoPanel/Avatars/" + std::to_string(i);
        EXPECT_TRUE(IsShown(path)) << "buttons are named by their index and shown";
        EXPECT_EQ(SpriteOf(path), "avatar" + std::to_string(i));
    }
    Click("/Canvas/InfoPanel/Avatars/3");
    EXPECT_EQ(SavedKeys::imageIndex.Read(), 3);
    EXPECT_EQ(SpriteOf("Canvas/Profile"), "avatar3");
    EXPECT_EQ(SpriteOf("Canvas/InfoPanel/Avatar"), "avatar3");
    EXPECT_EQ(SavedKeys::changeTimes.Read(), 0);
}

TEST_F(MainMenuTest, ButtonsWithoutAPictureAndASavedAvatarOutOfRangeAreRefusedWithAMessage) {
    // Five buttons against four pictures: indexes 0 to 3 have a match, while button 4 keeps its
    // built name A4 and stays hidden. The saved avatar 9 is outside the same range.
    avatarButtons = 5;
    SavedKeys::imageIndex.Write(9);
    OpenMenu();
    EXPECT_FALSE(IsShown("Canvas/InfoPanel/Avatars/A4"));
    EXPECT_EQ(log.Count("avatarButtons[4] has no picture"), 1);
    EXPECT_EQ(log.Count("the saved avatar 9 is not one of the 4"), 1);
    EXPECT_EQ(SpriteOf("Canvas/Profile"), "");
    EXPECT_EQ(TextOf("Canvas/Profile/Name"), "no name") << "the rest of the profile is still shown";
}

TEST_F(MainMenuTest, TheSettingsShowWhatIsSavedAndSaveWhatIsSet) {
    OpenMenu();
    EXPECT_EQ(AudioListener::GetVolume(), 1.0f);
    EXPECT_EQ(Object("Canvas/Volume").GetComponent<Slider>()->GetValue(), 1.0f);
    EXPECT_FALSE(store.HasKey(SavedKeys::vol.name)) << "showing a setting does not save it";

    Menu().SetVol(0.25f);
    EXPECT_EQ(SavedKeys::vol.Read(), 0.25f);
    EXPECT_EQ(AudioListener::GetVolume(), 0.25f);
    Menu().AutoShootToggle(true);
    // The fallback of -1 tells a key that was never written from a saved 0.
    EXPECT_EQ(store.GetInt(SavedKeys::autoShoot.name, -1), 1);
    EXPECT_FALSE(CommonInfo::autoShoot) << "the match reads the saved key";

    // Only 1 counts as on: the value 2 shows the toggle off. The volume of 0.25 saved above must
    // survive each reopening.
    for (const auto& [saved, shown] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
        store.SetInt(SavedKeys::autoShoot.name, saved);
        OpenMenu();
        EXPECT_EQ(Object("Canvas/AutoShoot").GetComponent<Toggle>()->IsOn(), shown) << saved;
        EXPECT_EQ(Object("Canvas/Volume").GetComponent<Slider>()->GetValue(), 0.25f);
    }
}

TEST_F(MainMenuTest, HoldingQAddsFiveHundredCoinsEveryFrame) {
    SavedKeys::coins.Write(10);
    OpenMenu();
    // OpenMenu has already run its first frame, so the key is held for exactly three: 10 + 3 * 500
    // = 1510. The frame after the release must add nothing.
    world.input.Press(Key::Q);
    for (int frame = 0; frame < 3; ++frame) {
        Step();
    }
    world.input.Release(Key::Q);
    Step();
    EXPECT_EQ(SavedKeys::coins.Read(), 1510);
    EXPECT_EQ(TextOf("Canvas/CoinsTop"), "1510");
}

TEST_F(MainMenuTest, BannerRequestsWaitTheirOwnDelaysIndependently) {
    OpenMenu();
    TakeAdCalls();
    // The requests are made with the longest delay first, so the expected journal follows the
    // delays and not the calls: 0.25, 0.5, then 1.0 seconds. Twelve frames of 0.1 make 1.2
    // seconds, enough for the last one.
    Menu().ShowBigBanner(1.0f);
    Menu().HideBigBanner(0.5f);
    Menu().ShowExitBanner(0.25f);
    for (int frame = 0; frame < 12; ++frame) {
        Step();
    }
    EXPECT_EQ(TakeAdCalls(), (AdJournal{"BottomRight.Show", "BottomLeft.Hide", "BottomLeft.Show"}));
    Menu().HideExitBanner(0.0f);
    Step();
    EXPECT_EQ(TakeAdCalls(), (AdJournal{"BottomRight.Hide"}));
}

TEST_F(MainMenuTest, OpenLinkPassesOnlyWebAddressesAndQuitEndsTheGame) {
    OpenMenu();
    std::vector<std::string> opened;
    // The handler records addresses in place of opening them. It holds a reference to the local
    // vector, so links may only be opened while this test body runs.
    LinkOpener::In(world).SetHandler([&opened](const std::string& url) { opened.push_back(url); });
    Menu().OpenLink("https://horde.example/more");
    Menu().OpenLink("file:///etc/passwd");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://horde.example/more"}));
    EXPECT_EQ(log.Count("\"file:///etc/passwd\" refused"), 1);

    EXPECT_FALSE(world.IsQuitRequested());
    Menu().QuitButtonClick();
    EXPECT_TRUE(world.IsQuitRequested());
}

}  // namespace
}  // namespace horde::test
