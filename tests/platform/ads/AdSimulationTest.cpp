/*
 * Runs the simulated ad networks in a world stepped by hand and checks what they report, when, and
 * on which thread. A test adjusts the settings, calls the primary or secondary network, steps some
 * frames and compares the result. Secondary listeners, and some primary handlers, write short
 * texts into the fixture's shared list, which Take empties between stages. The secondary network
 * must be initialised before a placement can load, and the placement must be loaded before it can
 * be shown. The last test works on a MainThreadQueue alone, without a world.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/PrimaryBannerView.h"
#include "platform/ads/PrimaryInterstitialAd.h"
#include "platform/ads/PrimaryRewardedAd.h"
#include "platform/ads/PrimaryRewardedInterstitialAd.h"
#include "services/ads/AdEnumNames.h"

namespace horde::test {
namespace {

// The frame counts below rely on this length: 5 frames make up the 0.5 s load delay and 15 frames
// outlast an ad of 1 s.
constexpr float frame = 0.1f;

/// A world with the simulated networks: loads take 0.5 s, ads play 1 s and may be skipped after 0.5 s,
/// and the viewer leaves them alone unless a test says otherwise.
class AdSimulationTest : public ::testing::Test {
public:
    // The fixture's members are public because the case tables further down call them from lambdas
    // outside the class.
    AdSimulationTest() {
        AdNetworkSettings settings;
        settings.primary.loadDelay = 0.5f;
        settings.secondary.loadDelay = 0.5f;
        settings.adLength = 1.0f;
        settings.skipOffset = 0.5f;
        settings.viewer = AdViewerAction::Wait;
        ads.Configure(settings);
    }

    // Edits a copy of the current settings and configures the simulation again, so entries the
    // edit leaves alone keep the fixture's values. It can be called in mid-test, for example to
    // change the viewer between two shows of the same ad.
    void Change(const std::function<void(AdNetworkSettings&)>& edit) {
        AdNetworkSettings settings = ads.Settings();
        edit(settings);
        ads.Configure(settings);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(frame);
        }
    }
    /// A listener that writes every report into `reports`.
    SecondaryAdListener Recorder() {
        // The callbacks hold a pointer to this fixture, so listeners from separate calls all
        // append to the same list in the order the reports arrive. A report reads like "load
        // failed Rewarded_Android NoFill".
        SecondaryAdListener listener;
        listener.onInitializationComplete = [this] { reports.push_back("init"); };
        listener.onInitializationFailed = [this](SecondaryInitializationError error, const std::string&) {
            reports.push_back("init failed " + std::string(AdEnumName(error)));
        };
        listener.onLoaded = [this](const std::string& placement) {
            reports.push_back("loaded " + placement);
        };
        listener.onFailedToLoad = [this](const std::string& placement, SecondaryLoadError error,
                                         const std::string&) {
            reports.push_back("load failed " + placement + " " + std::string(AdEnumName(error)));
        };
        listener.onShowStart = [this](const std::string& placement) {
            reports.push_back("start " + placement);
        };
        listener.onShowClick = [this](const std::string& placement) {
            reports.push_back("click " + placement);
        };
        listener.onShowFailure = [this](const std::string& placement, SecondaryShowError error,
                                        const std::string&) {
            reports.push_back("show failed " + placement + " " + std::string(AdEnumName(error)));
        };
        listener.onShowComplete = [this](const std::string& placement, SecondaryShowCompletionState state) {
            reports.push_back("complete " + placement + " " + std::string(AdEnumName(state)));
        };
        return listener;
    }
    // Runs long enough for the 0.5 s delay, then drops the "init" report along with anything
    // recorded earlier. Take what you still need from the list before calling this.
    void InitialiseSecondary() {
        ads.Secondary().Initialize(ads.Settings().identifiers.gameID, false, Recorder());
        Frames(5);
        reports.clear();
    }
    // Leaves the "loaded" report in the list; a caller that compares later reports has to take it
    // out first.
    void LoadRewardedPlacement() {
        InitialiseSecondary();
        ads.Secondary().Load("Rewarded_Android", Recorder());
        Frames(5);
    }
    // Hands over the list and leaves an empty one behind, so the next comparison sees just the
    // reports that came after this call.
    std::vector<std::string> Take() { return std::exchange(reports, {}); }

    World world;
    // Refers to a system owned by the world, so the world must be declared before it.
    AdSimulation& ads = world.GetSystem<AdSimulation>();
    std::vector<std::string> reports;
};

TEST_F(AdSimulationTest, ReportsComeAfterTheLoadDelayNeverInsideTheCall) {
    ads.Secondary().Initialize(ads.Settings().identifiers.gameID, false, Recorder());
    EXPECT_TRUE(reports.empty());
    // Four frames reach 0.4 s, short of the 0.5 s delay; the fifth completes it.
    Frames(4);
    EXPECT_TRUE(reports.empty());
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"init"});

    ads.Secondary().Load("Rewarded_Android", Recorder());
    Frames(4);
    // The placement counts as loaded from the same frame that reports it, not from the moment the
    // load is asked for.
    EXPECT_FALSE(ads.Secondary().IsLoaded("Rewarded_Android"));
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"loaded Rewarded_Android"});
    EXPECT_TRUE(ads.Secondary().IsLoaded("Rewarded_Android"));
}

TEST_F(AdSimulationTest, AReloadAskedForInsideAFailureWaitsForTheNextFrame) {
    // Without a delay, a failure handled at once would call the handler again inside itself and
    // never return. Putting the new load off to the next frame gives one failure a frame, so ten
    // frames give ten.
    Change([](AdNetworkSettings& s) { s.secondary.loadDelay = 0.0f; });
    int failures = 0;
    SecondaryAdListener listener;
    listener.onFailedToLoad = [&](const std::string& placement, SecondaryLoadError, const std::string&) {
        ++failures;
        // The lambda refers to the listener it is stored in, so that variable has to stay alive
        // while the frames run.
        ads.Secondary().Load(placement, listener);  // not initialised: fails again
    };
    ads.Secondary().Load("Rewarded_Android", listener);
    Frames(10);
    EXPECT_EQ(failures, 10);
}

// An empty expected error means that the load succeeds and delivers an ad.
struct PrimaryLoadCase {
    const char* name;
    std::function<void(AdNetworkSettings&)> edit;
    std::string adUnit;
    std::optional<AdErrorCode> expected;
};

class PrimaryLoadOutcome : public AdSimulationTest, public ::testing::WithParamInterface<PrimaryLoadCase> {};

TEST_P(PrimaryLoadOutcome, FollowsTheSettings) {
    const PrimaryLoadCase& c = GetParam();
    Change(c.edit);
    bool reported = false;
    std::shared_ptr<PrimaryRewardedInterstitialAd> loaded;
    std::optional<AdErrorCode> error;
    ads.Primary().LoadRewardedInterstitialAd(
        c.adUnit, AdRequest(),
        [&](std::shared_ptr<PrimaryRewardedInterstitialAd> ad, std::optional<AdError> failure) {
            reported = true;
            loaded = std::move(ad);
            error = failure ? std::optional(failure->code) : std::nullopt;
        });
    Frames(5);
    // Checked first because the error is also empty when the callback never ran, which would look
    // like the filled case.
    ASSERT_TRUE(reported);
    EXPECT_EQ(error, c.expected);
    // A load gives either an ad or an error, never both and never neither.
    EXPECT_EQ(loaded != nullptr, !c.expected.has_value());
}

// The first case leaves the fixture's settings alone, so it also shows that the default fill rate
// fills this load. Failed initialisation has no report of its own here: it shows up as
// InternalError on the load.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrimaryLoadOutcome,
    ::testing::Values(
        PrimaryLoadCase{"Filled", [](AdNetworkSettings&) {}, "unit", std::nullopt},
        PrimaryLoadCase{"NoFill", [](AdNetworkSettings& s) { s.primary.fillRate = 0.0f; }, "unit",
                        AdErrorCode::NoFill},
        PrimaryLoadCase{"ForcedError",
                        [](AdNetworkSettings& s) { s.primary.loadError = AdErrorCode::NetworkError; }, "unit",
                        AdErrorCode::NetworkError},
        PrimaryLoadCase{"NotInitialised", [](AdNetworkSettings& s) { s.primary.initialisationFails = true; },
                        "unit", AdErrorCode::InternalError},
        PrimaryLoadCase{"EmptyAdUnit", [](AdNetworkSettings&) {}, "", AdErrorCode::InvalidRequest}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// With `initialise` false the load goes to a network that was never started.
struct SecondaryLoadCase {
    const char* name;
    std::function<void(AdNetworkSettings&)> edit;
    bool initialise;
    std::string placement;
    std::string expected;
};

class SecondaryLoadOutcome : public AdSimulationTest,
                             public ::testing::WithParamInterface<SecondaryLoadCase> {};

TEST_P(SecondaryLoadOutcome, FollowsTheSettings) {
    const SecondaryLoadCase& c = GetParam();
    Change(c.edit);
    // Initialising clears its own report, so the comparison below expects exactly one entry, that
    // of the load.
    if (c.initialise) {
        InitialiseSecondary();
    }
    ads.Secondary().Load(c.placement, Recorder());
    Frames(5);
    EXPECT_EQ(Take(), std::vector<std::string>{c.expected});
}

// Loading needs an initialised network and a placement it knows: "Banner_Android" is refused as an
// invalid argument even after initialisation. The last two cases pass both conditions and fail
// through the settings alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondaryLoadOutcome,
    ::testing::Values(
        SecondaryLoadCase{"Loaded", [](AdNetworkSettings&) {}, true, "Interstitial_Android",
                          "loaded Interstitial_Android"},
        SecondaryLoadCase{"NotInitialised", [](AdNetworkSettings&) {}, false, "Interstitial_Android",
                          "load failed Interstitial_Android InitializeFailed"},
        SecondaryLoadCase{"UnknownPlacement", [](AdNetworkSettings&) {}, true, "Banner_Android",
                          "load failed Banner_Android InvalidArgument"},
        SecondaryLoadCase{"ForcedError",
                          [](AdNetworkSettings& s) { s.secondary.loadError = SecondaryLoadError::Timeout; },
                          true, "Rewarded_Android", "load failed Rewarded_Android Timeout"},
        SecondaryLoadCase{"NoFill", [](AdNetworkSettings& s) { s.secondary.fillRate = 0.0f; }, true,
                          "Rewarded_Android", "load failed Rewarded_Android NoFill"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AdSimulationTest, InitialisationFailsAsTheSettingsAndTheGameIdentifierSay) {
    // Five digits, while a game identifier has seven, so the argument is refused before the
    // settings come into play.
    ads.Secondary().Initialize("12345", false, Recorder());
    Frames(5);
    EXPECT_EQ(Take(), std::vector<std::string>{"init failed InvalidArgument"});
    // The identifier is valid this time, so the failure comes from the settings and carries a
    // different error.
    Change([](AdNetworkSettings& s) { s.secondary.initialisationFails = true; });
    ads.Secondary().Initialize(ads.Settings().identifiers.gameID, false, Recorder());
    Frames(5);
    EXPECT_EQ(Take(), std::vector<std::string>{"init failed InternalError"});
    EXPECT_FALSE(ads.Secondary().IsInitialized());
}

TEST_F(AdSimulationTest, ASeededRunFillsTheSameLoads) {
    Change([](AdNetworkSettings& s) {
        s.primary.fillRate = 0.5f;
        s.primary.loadDelay = 0.0f;
    });
    // Starts from the given seed, asks for 40 loads and returns which of them were filled, in the
    // order they were reported.
    const auto run = [this](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<bool> filled;
        for (int i = 0; i < 40; ++i) {
            ads.Primary().LoadRewardedInterstitialAd(
                "unit", AdRequest(),
                [&filled](std::shared_ptr<PrimaryRewardedInterstitialAd> ad, std::optional<AdError>) {
                    filled.push_back(ad != nullptr);
                });
        }
        // With no load delay, one frame reports all 40 loads. It must run before the return,
        // because the callbacks write into the local list.
        Frames(1);
        return filled;
    };
    const std::vector<bool> first = run(7);
    ASSERT_EQ(first.size(), 40u);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first) << "the game seed decides the fills";
    // A half fill rate should give a mixture. If all loads went one way, the equal runs above
    // would prove nothing about the seed.
    const auto fills = std::count(first.begin(), first.end(), true);
    EXPECT_GT(fills, 0);
    EXPECT_LT(fills, 40);
}

// The ad settings are the player's or a tester's, not the game's: whatever the fill rate, the game's own
// random sequence (enemies, drops) must go as it would.
TEST_F(AdSimulationTest, TheFillRateLeavesTheGamesRandomDrawsAlone) {
    const auto gameDrawsAfterLoads = [this](float fillRate) {
        Change([fillRate](AdNetworkSettings& s) {
            s.primary.fillRate = fillRate;
            s.secondary.fillRate = fillRate;
            s.primary.loadDelay = 0.0f;
            s.secondary.loadDelay = 0.0f;
        });
        // Seeding after the settings change gives each run the same starting point. A load that
        // drew from the game's generator would shift the three values returned below.
        Random::Seed(7);
        InitialiseSecondary();
        for (int i = 0; i < 20; ++i) {
            ads.Primary().LoadRewardedInterstitialAd(
                "unit", AdRequest(),
                [](std::shared_ptr<PrimaryRewardedInterstitialAd>, std::optional<AdError>) {});
            ads.Secondary().Load("Rewarded_Android", Recorder());
        }
        Frames(1);
        // The elements of a braced list are evaluated from left to right, so the three draws come
        // in a fixed order.
        return std::vector<float>{Random::Value(), Random::Value(), Random::Value()};
    };
    const std::vector<float> alwaysFilled = gameDrawsAfterLoads(1.0f);
    // At a rate of one half the outcome is open, so this is where a stray draw would be most
    // likely; the rate of 0 covers loads that all fail.
    EXPECT_EQ(gameDrawsAfterLoads(0.5f), alwaysFilled);
    EXPECT_EQ(gameDrawsAfterLoads(0.0f), alwaysFilled);
}

struct ViewerCase {
    AdViewerAction viewer;
    std::vector<std::string> rewarded;   ///< the primary rewarded ad's reports
    std::vector<std::string> secondary;  ///< the secondary rewarded placement's reports
    bool placementStillLoaded;
};

class ViewerAction : public AdSimulationTest, public ::testing::WithParamInterface<ViewerCase> {};

// Runs the same viewer action against both networks in turn. The primary ad reports through its
// own handlers and the secondary placement through the listener, and both write into the shared
// list.
TEST_P(ViewerAction, DecidesWhatTheNetworksReport) {
    const ViewerCase& c = GetParam();
    Change([&c](AdNetworkSettings& s) {
        s.viewer = c.viewer;
        s.primary.loadDelay = 0.0f;
        s.secondary.loadDelay = 0.0f;
    });
    auto rewarded = ads.Primary().CreateRewardedAd("unit");
    rewarded->AddUserEarnedRewardHandler([this](const AdReward&) { reports.push_back("reward"); });
    rewarded->AddClosedHandler([this] { reports.push_back("closed"); });
    rewarded->LoadAd(AdRequest());
    Frames(1);
    rewarded->Show();
    EXPECT_TRUE(ads.Screen().IsBusy());
    // 1.5 s is longer than the ad of 1 s, so even a viewer who watches to the end has finished by
    // now.
    Frames(15);
    EXPECT_EQ(Take(), c.rewarded);
    // The primary rewarded ad is spent once shown, whatever the viewer did. The secondary
    // placement below is spent only by a completed show.
    EXPECT_FALSE(rewarded->IsLoaded());

    InitialiseSecondary();
    ads.Secondary().Load("Rewarded_Android", Recorder());
    Frames(1);
    // Drops the "loaded" report, so the next comparison starts with the show.
    Take();
    ads.Secondary().Show("Rewarded_Android", Recorder());
    Frames(15);
    EXPECT_EQ(Take(), c.secondary);
    EXPECT_EQ(ads.Secondary().IsLoaded("Rewarded_Android"), c.placementStillLoaded);
    EXPECT_FALSE(ads.Screen().IsBusy());
}

// Watching to the end earns the reward and uses up the placement. Closing and skipping give the
// same reports: no reward, a Skipped state, and a placement that can be shown again without a new
// load.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerAction,
    ::testing::Values(ViewerCase{AdViewerAction::Watch,
                                 {"reward", "closed"},
                                 {"start Rewarded_Android", "complete Rewarded_Android Completed"},
                                 false},
                      ViewerCase{AdViewerAction::Close,
                                 {"closed"},
                                 {"start Rewarded_Android", "complete Rewarded_Android Skipped"},
                                 true},
                      ViewerCase{AdViewerAction::Skip,
                                 {"closed"},
                                 {"start Rewarded_Android", "complete Rewarded_Android Skipped"},
                                 true}),
    [](const auto& testCase) { return std::string(AdEnumName(testCase.param.viewer)); });

TEST_F(AdSimulationTest, ARewardedInterstitialLeftEarlyCanBeShownAgain) {
    Change([](AdNetworkSettings& s) {
        s.viewer = AdViewerAction::Close;
        s.primary.loadDelay = 0.0f;
    });
    // Keeps the ad alive after the load callback has returned, so that it can be shown more than
    // once.
    std::shared_ptr<PrimaryRewardedInterstitialAd> held;
    ads.Primary().LoadRewardedInterstitialAd("unit", AdRequest(),
                                             [&held](std::shared_ptr<PrimaryRewardedInterstitialAd> ad,
                                                     std::optional<AdError>) { held = std::move(ad); });
    Frames(1);
    ASSERT_NE(held, nullptr);
    int rewards = 0;
    held->Show([&rewards](const AdReward&) { ++rewards; });
    // Three frames are enough here, because this viewer closes the ad long before its 1 s is over.
    Frames(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(held->IsUsedUp());

    // The new viewer applies to the ad already loaded; no second load is needed.
    Change([](AdNetworkSettings& s) { s.viewer = AdViewerAction::Watch; });
    held->Show([&rewards](const AdReward&) { ++rewards; });
    Frames(15);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(held->IsUsedUp());
    // An ad that has paid its reward is used up, so this call must not take the screen.
    held->Show([&rewards](const AdReward&) { ++rewards; });
    EXPECT_FALSE(ads.Screen().IsBusy());
}

TEST_F(AdSimulationTest, TheDriverSeesTheAdOnTheScreenAndActsOnIt) {
    Change([](AdNetworkSettings& s) { s.primary.loadDelay = 0.0f; });
    auto rewarded = ads.Primary().CreateRewardedAd("unit");
    rewarded->AddUserEarnedRewardHandler([this](const AdReward&) { reports.push_back("reward"); });
    rewarded->AddClosedHandler([this] { reports.push_back("closed"); });
    rewarded->LoadAd(AdRequest());
    Frames(1);
    rewarded->Show();
    Frames(2);
    // The same pointer is read again after more frames, so it follows the running ad and is not a
    // snapshot.
    const FullScreenAd* shown = ads.Screen().Current();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->network, AdNetworkKind::Primary);
    EXPECT_EQ(shown->format, AdFormat::Rewarded);
    EXPECT_TRUE(shown->placement.empty());
    EXPECT_NEAR(shown->elapsed, 0.2f, 1e-4f);
    EXPECT_FALSE(ads.Screen().Skip());  // not offered before 0.5 s
    // Four more frames bring the ad to 0.6 s, past the skip offset of 0.5 s.
    Frames(4);
    EXPECT_TRUE(shown->CanSkip());
    // At 1.6 s the ad is over its length of 1 s, yet it still holds the screen until it is closed.
    Frames(10);
    EXPECT_TRUE(ads.Screen().IsBusy());  // a waiting viewer leaves it up after its end
    EXPECT_TRUE(ads.Screen().Close());   // closed after its end: completed
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"reward", "closed"}));
    // Nothing is on the screen any more, so closing reports false.
    EXPECT_FALSE(ads.Screen().Close());
}

// `arrange` brings the fixture to the state in which the show must fail, starting from a network
// that has not been initialised.
struct ShowFailureCase {
    const char* name;
    std::function<void(AdSimulationTest&)> arrange;
    std::string placement;
    std::string expected;
};

class SecondaryShowFailure : public AdSimulationTest,
                             public ::testing::WithParamInterface<ShowFailureCase> {};

TEST_P(SecondaryShowFailure, IsReportedAfterTheCall) {
    const ShowFailureCase& c = GetParam();
    c.arrange(*this);
    // Removes what the arrangement reported, such as a finished load, so that the check after the
    // call can expect an empty list.
    Take();
    ads.Secondary().Show(c.placement, Recorder());
    EXPECT_TRUE(reports.empty());
    // A failed show has no load delay to wait for: its report comes on the next frame.
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{c.expected});
}

// The cases go one step further each time: not initialised, initialised but not loaded, an unknown
// placement, then a loaded placement that fails through the settings or a busy screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondaryShowFailure,
    ::testing::Values(ShowFailureCase{"NotInitialised", [](AdSimulationTest&) {}, "Rewarded_Android",
                                      "show failed Rewarded_Android NotInitialized"},
                      ShowFailureCase{"NotLoaded",
                                      [](AdSimulationTest& fixture) { fixture.InitialiseSecondary(); },
                                      "Rewarded_Android", "show failed Rewarded_Android NotReady"},
                      ShowFailureCase{"UnknownPlacement",
                                      [](AdSimulationTest& fixture) { fixture.InitialiseSecondary(); },
                                      "Banner_Android", "show failed Banner_Android InvalidArgument"},
                      ShowFailureCase{"ForcedError",
                                      [](AdSimulationTest& fixture) {
                                          fixture.Change([](AdNetworkSettings& s) {
                                              // Affects showing alone, so the load that follows
                                              // still succeeds and the failure comes from the
                                              // show.
                                              s.secondary.showError = SecondaryShowError::VideoPlayerError;
                                          });
                                          fixture.LoadRewardedPlacement();
                                      },
                                      "Rewarded_Android", "show failed Rewarded_Android VideoPlayerError"},
                      ShowFailureCase{"ScreenBusy",
                                      [](AdSimulationTest& fixture) {
                                          fixture.LoadRewardedPlacement();
                                          // Another ad takes the screen after the placement has
                                          // loaded, so the error is AlreadyShowing and not
                                          // NotReady.
                                          fixture.ads.Screen().Present(FullScreenAd{}, {});
                                      },
                                      "Rewarded_Android", "show failed Rewarded_Android AlreadyShowing"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AdSimulationTest, AHiddenBannerStaysHiddenWhenItsLoadCompletes) {
    auto hidden = ads.Primary().CreateBannerView("unit", AdSize::Banner(), AdPosition::TopLeft);
    auto shown = ads.Primary().CreateBannerView("unit", AdSize::MediumRectangle(), AdPosition::BottomRight);
    hidden->LoadAd(AdRequest());
    shown->LoadAd(AdRequest());
    // Hidden while its load is still running: the load must complete without making the banner
    // visible. The other banner appears by itself once loaded, without a call to Show.
    hidden->Hide();
    EXPECT_FALSE(shown->IsVisible());  // not before its load completes
    Frames(5);
    EXPECT_TRUE(hidden->IsLoaded());
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_TRUE(shown->IsVisible());
    hidden->Show();
    // Showing a visible banner again must not list it twice.
    hidden->Show();
    EXPECT_TRUE(hidden->IsVisible());
    EXPECT_EQ(ads.Primary().Banners().size(), 2u);
    // Giving up the banner takes it off the network's list, and the one that remains is recognised
    // by its position.
    shown.reset();
    ASSERT_EQ(ads.Primary().Banners().size(), 1u);
    EXPECT_EQ(ads.Primary().Banners()[0]->Position(), AdPosition::TopLeft);
}

// The parameter is the worker-thread setting: true sends the reports from another thread.
class ReportThreadMode : public AdSimulationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReportThreadMode, ReportsReachTheMainThreadOnTheSameFrameEitherWay) {
    Change([](AdNetworkSettings& s) {
        s.reportsOnWorkerThread = GetParam();
        s.secondary.loadDelay = 0.0f;
    });
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id reportedOn;
    std::thread::id handledOn;
    std::uint64_t handledInFrame = 0;
    SecondaryAdListener listener;
    const std::function<void()> handler = [&] {
        handledOn = std::this_thread::get_id();
        handledInFrame = world.time.frameCount;
    };
    // Calling the wrapped function does not run the handler in place but queues it for the main
    // thread, even when the caller is already there. That is why both modes handle the report in
    // the same frame.
    const std::function<void()> posted = ads.MainThread().Wrap(handler);
    listener.onInitializationComplete = [&] {
        reportedOn = std::this_thread::get_id();
        posted();
    };
    ads.Secondary().Initialize(ads.Settings().identifiers.gameID, false, listener);
    Frames(3);
    // In worker mode the ids must differ, and in the other mode they must match.
    EXPECT_EQ(reportedOn != mainThread, GetParam());
    // A default thread id belongs to no running thread, so this also fails if the handler never
    // ran.
    EXPECT_EQ(handledOn, mainThread);
    EXPECT_EQ(handledInFrame, 2u);  // reported in frame 1, run on the main thread in frame 2
}

INSTANTIATE_TEST_SUITE_P(Modes, ReportThreadMode, ::testing::Values(false, true),
                         [](const auto& testCase) { return testCase.param ? "WorkerThread" : "MainThread"; });

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> order;
    // The inner post happens during the drain. If the drain took it up at once, work that keeps
    // posting itself would never let the drain end.
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
    });
    // The join makes sure the other thread's work is queued before the drain, after the first item
    // and ahead of the nested one, which gives 1, 2 and then 3.
    std::thread([&] { queue.Post([&] { order.push_back(2); }); }).join();
    queue.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    queue.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace horde::test
