/*
 * Runs the ad service against simulated networks, with the world's clock stepped by hand, to test
 * what happens over time: loading, playing, rewarding and reloading. A test first adjusts the
 * settings, then calls Start, which applies them, registers a reward receiver, creates the service
 * and runs one second so that the loads can finish. After that it shows an ad, runs on past the
 * ad's end and looks at the screen, the granted rewards and the service's flags.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/ads/AdManager.h"
#include "game/ads/RewardRecorder.h"
#include "game/state/CommonInfo.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/PrimaryBannerView.h"
#include "services/ads/AdEnumNames.h"

namespace horde::test {
namespace {

using Journal = std::vector<std::string>;

/// The service on the simulated networks: loads take 0.1 s, ads play 1 s and may be skipped after
/// 0.5 s. The settings are the test's to change before the service is created.
class AdManagerSimulationTest : public ::testing::Test {
public:
    AdManagerSimulationTest() {
        GameTypes::Register();
        TypeRegistry::Global().Register<RewardRecorder>("TestRewardRecorder");
        // The reward purpose is static and outlives a test, so it is reset here; otherwise a
        // purpose left pending by one test could be granted in the next.
        CommonInfo::ResetToProcessStart();
        settings.primary.loadDelay = 0.1f;
        settings.secondary.loadDelay = 0.1f;
        settings.adLength = 1.0f;
        settings.skipOffset = 0.5f;
        world.RegisterScene("MainMenu", [](Scene&) { return true; });
        world.LoadSceneNow("MainMenu");
    }

    // The order matters: the networks are configured and the receiver is registered before the
    // service exists, because creating the service already starts its requests. The second that
    // follows is ten times the load delay of 0.1 s.
    AdManager& Start() {
        ads.Configure(settings);
        auto& receivers = world.CreateObject("Receivers").AddComponent<RewardRecorder>();
        receivers.calls = &granted;
        receivers.threads = &grantedOn;
        receivers.RegisterForAllPurposes();
        AdManager& service = world.CreateObject("Ads").AddComponent<AdManager>();
        Run(1.0f);
        return service;
    }
    // Steps the world in frames of 0.05 s, so Run(1.0f) is about 20 frames and a load of 0.1 s
    // takes about two of them.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            world.Step(0.05f);
        }
    }

    World world;
    AdSimulation& ads = world.GetSystem<AdSimulation>();
    AdNetworkSettings settings;
    Journal granted;
    std::vector<std::thread::id> grantedOn;
};

TEST_F(AdManagerSimulationTest, NoBannerIsVisibleAfterCreationAlthoughAllFiveHaveLoaded) {
    AdManager& service = Start();
    const auto banners = ads.Primary().Banners();
    ASSERT_EQ(banners.size(), 5u);
    for (const auto& banner : banners) {
        EXPECT_TRUE(banner->IsLoaded());
        EXPECT_FALSE(banner->IsVisible());
    }
    service.ShowBanners();
    service.ShowBigBanner();
    // Collected in the order the banners were created, so the expected list depends on that order
    // as well as on which ones are visible.
    std::vector<std::pair<AdPosition, AdSize>> visible;
    for (const auto& banner : ads.Primary().Banners()) {
        if (banner->IsVisible()) {
            visible.emplace_back(banner->Position(), banner->Size());
        }
    }
    EXPECT_EQ(visible, (std::vector<std::pair<AdPosition, AdSize>>{
                           {AdPosition::TopLeft, AdSize::Banner()},
                           {AdPosition::TopRight, AdSize::Banner()},
                           {AdPosition::BottomLeft, AdSize::MediumRectangle()}}));
}

// One way for the viewer to end the ad, with the state it must leave. A purpose that was not
// rewarded stays pending, so Skip and Close keep Revive where Watch ends with None.
struct ViewerCase {
    AdViewerAction viewer;
    Journal granted;
    RewardType purposeAfter;
    bool flagAfter;
};

class SecondaryRewardedShow : public AdManagerSimulationTest,
                              public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(SecondaryRewardedShow, GrantsOnceOnlyWhenWatchedToTheEnd) {
    const ViewerCase& c = GetParam();
    settings.viewer = c.viewer;
    settings.primary.loadError = AdErrorCode::NoFill;  // only the secondary network serves
    AdManager& service = Start();
    ASSERT_TRUE(service.IsRewardReady());

    // The purpose must be set before the show, since it decides which receiver is called when the
    // reward comes.
    CommonInfo::rewardType = RewardType::Revive;
    service.ShowRewardedAD();
    ASSERT_NE(ads.Screen().Current(), nullptr);
    EXPECT_EQ(ads.Screen().Current()->placement, "Rewarded_Android");
    // Two seconds cover the ad of 1 s and the reload of 0.1 s after it.
    Run(2.0f);
    EXPECT_FALSE(ads.Screen().IsBusy());
    EXPECT_EQ(granted, c.granted);
    EXPECT_EQ(CommonInfo::rewardType, c.purposeAfter);
    EXPECT_EQ(service.isSecondaryRewardedAdLoaded, c.flagAfter);  // reloaded after a completed show
}

// The flag ends up true in all three cases for different reasons: a completed show clears it and
// loads again, while a show left early does not touch it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondaryRewardedShow,
    ::testing::Values(ViewerCase{AdViewerAction::Watch, {"GiveReviveReward"}, RewardType::None, true},
                      ViewerCase{AdViewerAction::Skip, {}, RewardType::Revive, true},
                      ViewerCase{AdViewerAction::Close, {}, RewardType::Revive, true}),
    [](const auto& testCase) { return std::string(AdEnumName(testCase.param.viewer)); });

TEST_F(AdManagerSimulationTest, RewardsReportedOnAnotherThreadAreGrantedOnTheMainThread) {
    settings.reportsOnWorkerThread = true;
    AdManager& service = Start();
    CommonInfo::rewardType = RewardType::UnlockWeapon;
    service.rewardedInterstitialAd.reset();  // let the rewarded ad serve
    service.ShowRewardedAD();
    ASSERT_EQ(ads.Screen().Current()->format, AdFormat::Rewarded);
    Run(2.0f);
    EXPECT_EQ(granted, Journal{"GiveWeaponReward"});
    // Comparing the whole list also proves that there was exactly one grant.
    EXPECT_EQ(grantedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_TRUE(service.IsRewardReady());  // the closed ad was requested again
}

TEST_F(AdManagerSimulationTest, ASecondaryShowFailureIsLoggedOnce) {
    settings.primary.loadError = AdErrorCode::NoFill;
    settings.secondary.showError = SecondaryShowError::VideoPlayerError;
    AdManager& service = Start();
    // Capturing begins after Start, so lines written while the ads were loading do not count.
    LogCapture log;
    service.ShowRewardedAD();
    Run(1.0f);
    EXPECT_EQ(
        log.Texts(),
        Journal{"Error showing Ad Unit Rewarded_Android: VideoPlayerError - the show failed (simulated)"});
    EXPECT_TRUE(service.isSecondaryRewardedAdLoaded);
}

TEST_F(AdManagerSimulationTest, NetworksThatNeverLoadLeaveNothingReadyAndTheFramesRunOn) {
    settings.primary.fillRate = 0.0f;
    settings.secondary.loadError = SecondaryLoadError::Timeout;
    // Without a delay a failed load can be repeated in each frame. The five seconds below, about
    // 100 frames, show that such retries do not hold up the world.
    settings.secondary.loadDelay = 0.0f;
    AdManager& service = Start();
    Run(5.0f);
    EXPECT_FALSE(service.IsRewardReady());
    // Asking for either kind of ad with none ready must leave the screen free.
    service.ShowRewardedAD();
    service.ShowIntertitial();
    EXPECT_FALSE(ads.Screen().IsBusy());
}

}  // namespace
}  // namespace horde::test
