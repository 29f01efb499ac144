/*
 * Tests the ad service call by call against fake networks that write each request into a shared
 * journal. The fixture installs the fakes before any service exists, and tests then play the
 * network's part by setting loaded flags, filling or closing ads and calling the listener
 * directly. What the service does in reply is read from the journal, from its flags and from the
 * list of granted rewards. Most tests start from Service, which empties the journal after
 * creation, and use Take to drop the calls of an earlier step. Retries and scene loads need a
 * world step before their effect can be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/ads/AdManager.h"
#include "game/ads/FakeAdKits.h"
#include "game/ads/RewardRecorder.h"
#include "game/state/CommonInfo.h"
#include "services/ads/AdNetworkKit.h"

namespace horde::test {
namespace {

using Journal = std::vector<std::string>;

/// The service on fake networks, in the menu scene, with one receiver for every reward purpose.
class AdManagerTest : public ::testing::Test {
public:
    AdManagerTest() {
        GameTypes::Register();
        TypeRegistry::Global().Register<RewardRecorder>("TestRewardRecorder");
        // Static state such as the pending reward purpose outlives a test, so each one starts from
        // a reset.
        CommonInfo::ResetToProcessStart();
        world.RegisterScene("MainMenu", [](Scene&) { return true; });
        world.RegisterScene("Gameplay", [](Scene&) { return true; });
        world.LoadSceneNow("MainMenu");
        auto& kit = world.GetSystem<AdNetworkKit>();
        auto fakePrimary = std::make_unique<FakePrimaryKit>(journal);
        auto fakeSecondary = std::make_unique<FakeSecondaryKit>(journal);
        // The plain pointers are taken before the fakes are moved into the kit, because the unique
        // pointers are null afterwards. The objects themselves stay where they are, so tests can
        // go on steering them.
        primary = fakePrimary.get();
        secondary = fakeSecondary.get();
        kit.Install(std::move(fakePrimary));
        kit.Install(std::move(fakeSecondary));
    }

    AdManager& CreateService() { return world.CreateObject("Ads").AddComponent<AdManager>(); }
    /// A created service whose creation requests are out of the journal.
    AdManager& Service() {
        AdManager& service = CreateService();
        journal.clear();
        return service;
    }
    // The receiver lives in the scene that is loaded at the time, so a later scene load removes
    // it. RewardDispatch uses this for its cases without a receiver.
    RewardRecorder& CreateReceivers() {
        auto& receivers = world.CreateObject("Receivers").AddComponent<RewardRecorder>();
        receivers.calls = &granted;
        receivers.RegisterForAllPurposes();
        return receivers;
    }
    // Returns what was written so far and leaves the journal empty, so the next comparison covers
    // only the calls made after this one.
    Journal Take() { return std::exchange(journal, {}); }

    World world;
    Journal journal;
    Journal granted;
    FakePrimaryKit* primary = nullptr;
    FakeSecondaryKit* secondary = nullptr;
};

// The whole journal is compared, so an added, missing or moved request fails the test. All banners
// are created first, then all are loaded, then all are hidden. No secondary load appears, as those
// wait until that network reports that it is initialized.
TEST_F(AdManagerTest, CreationRequestsEveryAdInOrderAndLeavesEveryBannerHidden) {
    AdManager& service = CreateService();
    const Journal expected{
        "primary.Initialize",
        "TopLeft.Create 320x50",
        "TopRight.Create 320x50",
        "Top.Create 320x50",
        "BottomLeft.Create 300x250",
        "BottomRight.Create 300x250",
        "TopLeft.Load",
        "TopRight.Load",
        "Top.Load",
        "BottomLeft.Load",
        "BottomRight.Load",
        "TopLeft.Hide",
        "TopRight.Hide",
        "Top.Hide",
        "BottomLeft.Hide",
        "BottomRight.Hide",
        "interstitial.Create",
        "interstitial.SubscribeClosed",
        "interstitial.Load",
        "rewarded.Create",
        "rewarded.SubscribeClosed",
        "rewarded.SubscribeEarnedReward",
        "rewarded.Load",
        "rewardedInterstitial.Load",
        "secondary.Initialize testMode=false",
    };
    EXPECT_EQ(journal, expected);

    const AdIdentifiers& ids = world.GetSystem<AdNetworkKit>().Identifiers();
    const std::string& banner = ids.bannerID;
    // The list follows the order of the requests: the five banners share one identifier, then come
    // the three full-screen ads.
    EXPECT_EQ(primary->adUnits, (Journal{banner, banner, banner, banner, banner, ids.intersititalID,
                                         ids.rewardedID, ids.rewardedIntersititalID}));
    EXPECT_EQ(secondary->gameId, ids.gameID);
    EXPECT_EQ(AdManager::instance.Get(), &service);
    // Both flags stay false because a load has to be reported by the network first, and the fake
    // has reported none.
    EXPECT_FALSE(service.isSecondaryRewardedAdLoaded);
    EXPECT_FALSE(service.isSecondaryIntertitialAdLoaded);
}

// The operation is both the message to send and the name of the test, so it must match a method
// that the service answers to by name.
struct BannerCase {
    const char* operation;
    Journal expected;
};

class BannerOperation : public AdManagerTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerOperation, ReachesItsSlotsInOrder) {
    AdManager& service = Service();
    // The operation is called by its name as text. A name that reaches no method ends the test
    // here instead of showing up as a puzzling empty journal.
    ASSERT_TRUE(service.gameObject().SendMessage(GetParam().operation));
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerOperation,
                         ::testing::Values(BannerCase{"ShowBanners", {"TopLeft.Show", "TopRight.Show"}},
                                           BannerCase{"HideBanners", {"TopLeft.Hide", "TopRight.Hide"}},
                                           BannerCase{"ShowGameplayBanner", {"Top.Show"}},
                                           BannerCase{"HideGameplayBanner", {"Top.Hide"}},
                                           BannerCase{"ShowBigBanner", {"BottomLeft.Show"}},
                                           BannerCase{"HideBigBanner", {"BottomLeft.Hide"}},
                                           BannerCase{"ShowExitBanner", {"BottomRight.Show"}},
                                           BannerCase{"HideExitBanner", {"BottomRight.Hide"}}),
                         [](const auto& testCase) { return std::string(testCase.param.operation); });

TEST_F(AdManagerTest, ASlotWithoutABannerViewIsSkipped) {
    AdManager& service = Service();
    // banner1 is the top left slot and exitBanner the bottom right one. Without them ShowBanners
    // must still reach the top right slot and ShowExitBanner must do nothing.
    service.banner1.reset();
    service.exitBanner.reset();
    service.ShowBanners();
    service.ShowExitBanner();
    EXPECT_EQ(journal, Journal{"TopRight.Show"});
}

// The three flags stand in the order in which the service tries the ads, and shows lists the one
// call that must follow, or nothing.
struct RewardedFallbackCase {
    const char* name;
    bool rewardedInterstitialHeld;
    bool rewardedLoaded;
    bool secondaryLoaded;
    Journal shows;
};

class RewardedFallback : public AdManagerTest, public ::testing::WithParamInterface<RewardedFallbackCase> {};

TEST_P(RewardedFallback, ShowsTheFirstReadyAdAndReadinessAgrees) {
    const RewardedFallbackCase& c = GetParam();
    AdManager& service = Service();
    if (c.rewardedInterstitialHeld) {
        // Creation has already requested this ad, so the fake can answer that request now and the
        // service holds the result.
        primary->FillRewardedInterstitial();
    }
    primary->rewarded->loaded = c.rewardedLoaded;
    service.isSecondaryRewardedAdLoaded = c.secondaryLoaded;
    // Readiness must be true exactly when the case expects a show. For example, the row with only
    // the secondary ad loaded expects one show, so IsRewardReady must return true. The call must
    // not write to the journal either, as the comparison below would see it.
    EXPECT_EQ(service.IsRewardReady(), !c.shows.empty());
    service.ShowRewardedAD();
    EXPECT_EQ(journal, c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedFallback,
    ::testing::Values(
        RewardedFallbackCase{"RewardedInterstitialFirst", true, true, true, {"rewardedInterstitial.Show"}},
        RewardedFallbackCase{"ThenTheRewardedAd", false, true, true, {"rewarded.Show"}},
        RewardedFallbackCase{
            "ThenTheSecondaryPlacement", false, false, true, {"secondary.Show Rewarded_Android"}},
        RewardedFallbackCase{"ElseNothing", false, false, false, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Like the rewarded cases, but with two ads to choose from: the primary one wins when both are
// loaded.
struct InterstitialFallbackCase {
    const char* name;
    bool primaryLoaded;
    bool secondaryLoaded;
    Journal shows;
};

class InterstitialFallback : public AdManagerTest,
                             public ::testing::WithParamInterface<InterstitialFallbackCase> {};

TEST_P(InterstitialFallback, ShowsTheFirstReadyAd) {
    const InterstitialFallbackCase& c = GetParam();
    AdManager& service = Service();
    primary->interstitial->loaded = c.primaryLoaded;
    service.isSecondaryIntertitialAdLoaded = c.secondaryLoaded;
    service.ShowIntertitial();
    EXPECT_EQ(journal, c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialFallback,
    ::testing::Values(InterstitialFallbackCase{"PrimaryFirst", true, true, {"interstitial.Show"}},
                      InterstitialFallbackCase{
                          "ThenSecondary", false, true, {"secondary.Show Interstitial_Android"}},
                      InterstitialFallbackCase{"ElseNothing", false, false, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AdManagerTest, ARewardAskedForWithNothingReadyKeepsItsPurposeForALaterReward) {
    AdManager& service = Service();
    CreateReceivers();
    CommonInfo::rewardType = RewardType::Revive;
    // No ad has been filled, so nothing is shown, and the purpose must not be cleared by the
    // failed attempt.
    service.ShowRewardedAD();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(CommonInfo::rewardType, RewardType::Revive);

    // A reward that arrives afterwards still finds Revive pending, grants it and only then clears
    // it.
    primary->rewarded->Earn();
    EXPECT_EQ(granted, Journal{"GiveReviveReward"});
    EXPECT_EQ(CommonInfo::rewardType, RewardType::None);
}

// One completion report from the secondary network, with the flags and requests it must leave.
// Both flags start as true, so a false one marks the placement that was used up.
struct ShowCompleteCase {
    const char* name;
    std::string placement;
    SecondaryShowCompletionState state;
    Journal granted;
    bool rewardedFlag;
    bool interstitialFlag;
    Journal requests;
};

class SecondaryShowComplete : public AdManagerTest, public ::testing::WithParamInterface<ShowCompleteCase> {};

TEST_P(SecondaryShowComplete, RewardsAndReloadsOnlyACompletedShow) {
    const ShowCompleteCase& c = GetParam();
    AdManager& service = Service();
    CreateReceivers();
    service.isSecondaryRewardedAdLoaded = true;
    service.isSecondaryIntertitialAdLoaded = true;
    CommonInfo::rewardType = RewardType::UnlockWeapon;
    // The primary network has nothing ready, so this goes to the secondary placement. The journal
    // is then emptied, so that requests holds only what the report itself causes.
    service.ShowRewardedAD();
    Take();
    // The report is made directly, so a row can name a placement other than the one shown. The
    // interstitial rows use this to prove that a finished interstitial grants nothing, even with
    // UnlockWeapon pending.
    secondary->listener.onShowComplete(c.placement, c.state);
    EXPECT_EQ(granted, c.granted);
    EXPECT_EQ(service.isSecondaryRewardedAdLoaded, c.rewardedFlag);
    EXPECT_EQ(service.isSecondaryIntertitialAdLoaded, c.interstitialFlag);
    EXPECT_EQ(journal, c.requests);
}

// Only a completed show of a known placement clears its flag and asks for a new load. The flag
// stays false in those rows because the fake does not report the new ad as loaded. A skipped show
// and an unknown placement change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondaryShowComplete,
    ::testing::Values(
        ShowCompleteCase{"RewardedCompleted",
                         "Rewarded_Android",
                         SecondaryShowCompletionState::Completed,
                         {"GiveWeaponReward"},
                         false,
                         true,
                         {"secondary.Load Rewarded_Android"}},
        ShowCompleteCase{
            "RewardedSkipped", "Rewarded_Android", SecondaryShowCompletionState::Skipped, {}, true, true, {}},
        ShowCompleteCase{"InterstitialCompleted",
                         "Interstitial_Android",
                         SecondaryShowCompletionState::Completed,
                         {},
                         true,
                         false,
                         {"secondary.Load Interstitial_Android"}},
        ShowCompleteCase{"InterstitialSkipped",
                         "Interstitial_Android",
                         SecondaryShowCompletionState::Skipped,
                         {},
                         true,
                         true,
                         {}},
        ShowCompleteCase{"UnknownPlacement",
                         "Banner_Android",
                         SecondaryShowCompletionState::Completed,
                         {},
                         true,
                         true,
                         {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AdManagerTest, AShowFailureWritesExactlyOneLineAndChangesNothing) {
    AdManager& service = Service();
    CreateReceivers();
    service.isSecondaryRewardedAdLoaded = true;
    CommonInfo::rewardType = RewardType::Revive;
    service.ShowRewardedAD();
    // Capturing starts after the show, so the one expected line can come only from the failure
    // report.
    LogCapture log;
    secondary->listener.onShowFailure("Rewarded_Android", SecondaryShowError::VideoPlayerError,
                                      "the video froze");
    EXPECT_EQ(log.Texts(),
              Journal{"Error showing Ad Unit Rewarded_Android: VideoPlayerError - the video froze"});
    // The ad still counts as loaded and the purpose stays pending, so the player can ask for the
    // same reward again.
    EXPECT_TRUE(service.isSecondaryRewardedAdLoaded);
    EXPECT_FALSE(service.isSecondaryIntertitialAdLoaded);
    EXPECT_EQ(CommonInfo::rewardType, RewardType::Revive);
    EXPECT_TRUE(granted.empty());
}

// The three flags say which primary ads are ready, and requests lists loads for the others in a
// fixed order: interstitial, rewarded, rewarded interstitial.
struct CheckForAdsCase {
    const char* name;
    bool interstitialLoaded;
    bool rewardedLoaded;
    bool rewardedInterstitialHeld;
    Journal requests;
};

class CheckForAds : public AdManagerTest, public ::testing::WithParamInterface<CheckForAdsCase> {};

TEST_P(CheckForAds, RequestsOnlyThePrimaryAdsThatAreNotReady) {
    const CheckForAdsCase& c = GetParam();
    AdManager& service = Service();
    primary->interstitial->loaded = c.interstitialLoaded;
    primary->rewarded->loaded = c.rewardedLoaded;
    if (c.rewardedInterstitialHeld) {
        primary->FillRewardedInterstitial();
    }
    // The secondary network has nothing loaded here either, yet no row expects a request to it:
    // this call deals with the primary ads alone.
    service.CheckForAds();
    EXPECT_EQ(journal, c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckForAds,
    ::testing::Values(
        CheckForAdsCase{"NothingReady",
                        false,
                        false,
                        false,
                        {"interstitial.Load", "rewarded.Load", "rewardedInterstitial.Load"}},
        CheckForAdsCase{"AllReady", true, true, true, {}},
        CheckForAdsCase{
            "HeldRewardedInterstitial", false, false, true, {"interstitial.Load", "rewarded.Load"}},
        CheckForAdsCase{"OnlyTheRewardedAdMissing", true, false, true, {"rewarded.Load"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AdManagerTest, ClosedFullScreenAdsAreRequestedAgain) {
    // The returned reference is not needed. The service stays alive in the world and has already
    // subscribed to the closed events used below.
    Service();
    primary->interstitial->Close();
    primary->rewarded->Close();
    EXPECT_EQ(journal, (Journal{"interstitial.Load", "rewarded.Load"}));
}

TEST_F(AdManagerTest, ARewardedInterstitialIsHeldUntilItsRewardThenReplaced) {
    AdManager& service = Service();
    CreateReceivers();
    // Answers the request from creation with a failure, so the service holds no ad of this kind.
    primary->FailRewardedInterstitial();
    EXPECT_FALSE(service.IsRewardReady());
    EXPECT_TRUE(journal.empty());  // a failed load is not retried

    // This call makes the new request that the next line fills. It also asks for the other ads
    // that are not ready, so the journal is emptied before the shows.
    service.CheckForAds();
    FakeRewardedInterstitial& held = primary->FillRewardedInterstitial();
    Take();
    CommonInfo::rewardType = RewardType::ChangeProfileName;
    service.ShowRewardedAD();
    service.ShowRewardedAD();  // left early the first time: offered again
    EXPECT_EQ(Take(), (Journal{"rewardedInterstitial.Show", "rewardedInterstitial.Show"}));
    // The reward ends the ad's life in the service, which lets go of it and requests the next one.
    // The reference held should not be used after this line.
    held.Reward();
    EXPECT_EQ(granted, Journal{"SetNameByReward"});
    EXPECT_EQ(service.rewardedInterstitialAd, nullptr);
    EXPECT_EQ(journal, Journal{"rewardedInterstitial.Load"});
}

// One pending purpose and the receiver call it must lead to. With receiverUnloaded the list is
// empty although the purpose is a real one.
struct DispatchCase {
    const char* name;
    RewardType purpose;
    bool receiverUnloaded;
    Journal granted;
};

class RewardDispatch : public AdManagerTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(RewardDispatch, CallsThePurposesReceiverIfItExistsAndAlwaysClearsThePurpose) {
    const DispatchCase& c = GetParam();
    Service();
    CreateReceivers();
    if (c.receiverUnloaded) {
        // LoadScene takes effect in a world step, so the step is needed to remove the menu scene
        // and the receivers in it. The service survives the change, so the reward below still
        // reaches it.
        world.LoadScene("Gameplay");
        world.Step(0.02f);
    }
    CommonInfo::rewardType = c.purpose;
    primary->rewarded->Earn();
    EXPECT_EQ(granted, c.granted);
    // The purpose is cleared even when nobody received the reward. If it stayed, the next reward
    // could be granted for an old request.
    EXPECT_EQ(CommonInfo::rewardType, RewardType::None);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardDispatch,
    ::testing::Values(
        DispatchCase{"ChangeProfileName", RewardType::ChangeProfileName, false, {"SetNameByReward"}},
        DispatchCase{"UnlockWeapon", RewardType::UnlockWeapon, false, {"GiveWeaponReward"}},
        DispatchCase{"Revive", RewardType::Revive, false, {"GiveReviveReward"}},
        DispatchCase{"None", RewardType::None, false, {}},
        DispatchCase{"ReviveWithTheMatchSceneGone", RewardType::Revive, true, {}},
        DispatchCase{"NameWithTheMenuGone", RewardType::ChangeProfileName, true, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Both networks report a reward for the same request. The first report grants Revive and sets the
// purpose to None, so the second finds nothing left to grant.
TEST_F(AdManagerTest, TwoRewardReportsForOneRequestGrantOnce) {
    AdManager& service = Service();
    CreateReceivers();
    service.isSecondaryRewardedAdLoaded = true;
    CommonInfo::rewardType = RewardType::Revive;
    service.ShowRewardedAD();
    primary->rewarded->Earn();
    secondary->listener.onShowComplete("Rewarded_Android", SecondaryShowCompletionState::Completed);
    EXPECT_EQ(granted, Journal{"GiveReviveReward"});
    EXPECT_EQ(CommonInfo::rewardType, RewardType::None);
}

TEST_F(AdManagerTest, SecondaryLoadsAreTrackedByPlacementAndOthersAreIgnored) {
    AdManager& service = Service();
    // Only now does the service request its two secondary ads, the interstitial first.
    secondary->listener.onInitializationComplete();
    EXPECT_EQ(Take(), (Journal{"secondary.Load Interstitial_Android", "secondary.Load Rewarded_Android"}));
    secondary->listener.onLoaded("Banner_Android");
    secondary->listener.onFailedToLoad("Banner_Android", SecondaryLoadError::InvalidArgument,
                                       "no such placement");
    // Failed loads are retried in a later frame, so a step is needed to prove that the unknown
    // placement was not noted for a retry.
    world.Step(0.02f);
    EXPECT_FALSE(service.isSecondaryIntertitialAdLoaded);
    EXPECT_FALSE(service.isSecondaryRewardedAdLoaded);
    EXPECT_TRUE(journal.empty());
    // Each report must set the flag of its own placement only, so the other one is checked after
    // the first report.
    secondary->listener.onLoaded("Rewarded_Android");
    EXPECT_TRUE(service.isSecondaryRewardedAdLoaded);
    EXPECT_FALSE(service.isSecondaryIntertitialAdLoaded);
    secondary->listener.onLoaded("Interstitial_Android");
    EXPECT_TRUE(service.isSecondaryIntertitialAdLoaded);
}

TEST_F(AdManagerTest, AFailedSecondaryLoadIsRequestedAgainOnTheNextFrame) {
    Service();
    // Two failures in the same frame must lead to one request, so they are to be remembered per
    // placement and not counted.
    secondary->listener.onFailedToLoad("Rewarded_Android", SecondaryLoadError::NoFill, "no fill");
    secondary->listener.onFailedToLoad("Rewarded_Android", SecondaryLoadError::NoFill, "no fill");
    // Nothing may be requested inside the failure report itself; the retry belongs to the next
    // step.
    EXPECT_TRUE(journal.empty());
    world.Step(0.02f);
    EXPECT_EQ(Take(), Journal{"secondary.Load Rewarded_Android"});
    // A second step without a new failure must stay quiet, which shows that the retry is forgotten
    // once it has been made.
    world.Step(0.02f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AdManagerTest, ANetworkThatFailsInsideEveryLoadIsAskedOncePerFrame) {
    Service();
    // From here on the fake reports a failure before the load call returns, so each request
    // already causes the next retry.
    secondary->failLoadsAtOnce = true;
    secondary->listener.onInitializationComplete();  // would recurse without end if retried at once
    for (int i = 0; i < 10; ++i) {
        world.Step(0.02f);
    }
    // Counts the requests for one placement, as the journal mixes both.
    const auto loads = [this](const char* placement) {
        return std::count(journal.begin(), journal.end(), std::string("secondary.Load ") + placement);
    };
    // One request from the initialization and one from each of the 10 steps make 1 + 10 = 11.
    EXPECT_EQ(loads("Interstitial_Android"), 11);
    EXPECT_EQ(loads("Rewarded_Android"), 11);
}

TEST_F(AdManagerTest, TheFirstServiceSurvivesSceneLoadsAndASecondLeavesItInPlace) {
    AdManager& first = CreateService();
    GameObject& other = world.CreateObject("MoreAds");
    AdManager& second = other.AddComponent<AdManager>();
    // The second service finds the place taken and must not put itself there.
    EXPECT_EQ(AdManager::instance.Get(), &first);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "primary.Initialize"), 2);  // the second goes on

    // The Ref becomes null once its component is destroyed, so it can be asked after the scene
    // load. The plain reference second is not valid any more by then.
    const Ref<AdManager> secondRef(second);
    world.LoadScene("Gameplay");
    world.Step(0.02f);
    // The first service outlives the scene it was created in, while the second one goes away with
    // its scene.
    EXPECT_EQ(AdManager::instance.Get(), &first);
    EXPECT_TRUE(first.IsActiveAndEnabled());
    EXPECT_EQ(secondRef.Get(), nullptr);
}

// The service moves itself to the persistent scene while the Splash scene is still being built.
// The test makes sure that losing its first root does not upset the creation of the next one.
TEST_F(AdManagerTest, ASceneWhoseFirstRootHoldsTheServiceStillCreatesTheRootsAfterIt) {
    world.RegisterScene("Splash", [](Scene& scene) {
        scene.CreateObject("Ads").AddComponent<AdManager>();
        scene.CreateObject("Logo").AddComponent<RewardRecorder>();
        return true;
    });
    world.LoadSceneNow("Splash");
    ASSERT_NE(AdManager::instance.Get(), nullptr);
    // Proves that the move really took place; without it the check of the logo would say nothing
    // about this case.
    EXPECT_EQ(&AdManager::instance->gameObject().GetScene(), &world.PersistentScene());
    GameObject* logo = world.Find("Logo");
    ASSERT_NE(logo, nullptr);
    // Finding the object is not enough: its component must also have become active after the
    // service left the scene.
    EXPECT_TRUE(logo->GetComponent<RewardRecorder>()->IsActiveAndEnabled());
}

}  // namespace
}  // namespace horde::test
