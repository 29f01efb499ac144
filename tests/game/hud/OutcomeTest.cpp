/*
 * Follows a match from its outcome to the next scene: winning and losing, the revive offer, and
 * the buttons that leave. An outcome marks the match finished and settles coins and unlocks at
 * once, while its screen waits two seconds and then freezes time. A revive offer freezes time as
 * soon as it opens and counts real seconds; pressing its watch button sets the shared reward type,
 * and the earned reward is delivered by that type. StartMatch builds a new scene but keeps the
 * store, so loops that depend on saved values reset them in each round.
 */
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDriver.h"
#include "game/fixtures/MatchFixture.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"
#include "platform/ads/AdSimulation.h"
#include "platform/player/PlayerController.h"

namespace horde::test {
namespace {

class OutcomeTest : public MatchFixture {
protected:
    float TimeScale() const { return world.time.timeScale; }
    // Looked up anew on each call, so it stays right after StartMatch or a scene load has replaced
    // the player.
    PlayerController& ThePlayer() const { return *Object("Player").GetComponent<PlayerController>(); }
    void Click(std::string_view path) {
        const UiResult result = UiDriver(world).Click(path);
        ASSERT_TRUE(result.ok) << result.message;
    }
    int Coins() const { return SavedKeys::coins.Read(store); }
    std::vector<bool> StarsShown() const {
        return {IsShown("Canvas/WinPanel/Star0"), IsShown("Canvas/WinPanel/Star1"),
                IsShown("Canvas/WinPanel/Star2")};
    }
};

// ---- Win and lose ------------------------------------------------------------------------------

TEST_F(OutcomeTest, StarsComeFromTheHealthBar) {
    struct Case {
        float health;
        int stars;
    };
    // Only a full bar gives three stars. Anything above 75 gives two, and exactly 75 already falls
    // to one.
    for (const Case& c : {Case{100.0f, 3}, Case{99.9f, 2}, Case{75.5f, 2}, Case{75.0f, 1}, Case{10.0f, 1}}) {
        StartMatch(BattleType::Infinite);
        Ui().UpDateHealth(c.health);
        Ui().GameWin();
        EXPECT_EQ(Ui().GetStarsCount(), c.stars) << c.health;
        // The count is known right after the win, but the stars appear one by one after the
        // two-second wait; three seconds cover the whole sequence.
        StepFor(3.0f);
        const std::vector<bool> expected{c.stars >= 1, c.stars >= 2, c.stars >= 3};
        EXPECT_EQ(StarsShown(), expected) << c.health;
    }
}

TEST_F(OutcomeTest, TheWinScreenShowsTwoSecondsLaterStarByStarThenFreezesTheMatch) {
    StartMatch(BattleType::Infinite);
    // The fake never becomes loaded by itself, and without this the interstitial.Show expected at
    // the end would be missing.
    adPrimary->interstitial->loaded = true;
    // Discards the banner calls made while the match started, so the later lists hold only what
    // the win caused.
    TakeAdCalls();
    Ui().GameWin();
    EXPECT_TRUE(Object("Canvas/VictorySource").GetComponent<AudioSource>()->IsPlaying());
    EXPECT_FALSE(IsShown("Canvas/PlayControls"));
    EXPECT_FALSE(IsShown("Canvas/HealthBar"));
    EXPECT_TRUE(Match().IsGameFinish());

    // The checks fall at 1.9, 2.1, 2.4, 2.7 and 3.0 seconds: before the panel, after each of the
    // three stars, and after the freeze.
    StepFor(1.9f);
    EXPECT_FALSE(IsShown("Canvas/WinPanel"));
    StepFor(0.2f);
    EXPECT_TRUE(IsShown("Canvas/WinPanel"));
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, false, false}));
    StepFor(0.3f);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, false}));
    StepFor(0.3f);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(TakeAdCalls().empty()) << "the wait after the last star passes first";
    EXPECT_EQ(TimeScale(), 1.0f);

    StepFor(0.3f);
    // The banners change before the interstitial is shown, and the comparison fails if that order
    // is swapped.
    EXPECT_EQ(TakeAdCalls(), (AdJournal{"Top.Hide", "TopLeft.Show", "TopRight.Show", "BottomLeft.Show",
                                        "interstitial.Show"}));
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(OutcomeTest, TheLoseScreenShowsTwoSecondsLaterWithoutSoundOrSavedData) {
    StartMatch(BattleType::Story, 1);
    Step();
    TakeAdCalls();
    Ui().GameLose();
    EXPECT_TRUE(Match().IsGameFinish());
    EXPECT_FALSE(IsShown("Canvas/PlayControls"));
    EXPECT_FALSE(Object("Canvas/VictorySource").GetComponent<AudioSource>()->IsPlaying());

    StepFor(1.9f);
    EXPECT_FALSE(IsShown("Canvas/LosePanel"));
    StepFor(0.2f);
    EXPECT_TRUE(IsShown("Canvas/LosePanel"));
    // With no stars to count out, the banner change and the freeze are already done at 2.1
    // seconds.
    EXPECT_EQ(TakeAdCalls(), (AdJournal{"Top.Hide", "TopLeft.Show", "TopRight.Show", "BottomLeft.Show"}))
        << "no interstitial is loaded";
    EXPECT_EQ(TimeScale(), 0.0f);
    // Checks for the key and not its value, so even writing an unchanged balance or level after a
    // loss would fail.
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_FALSE(store.HasKey("currentLevel"));
}

TEST_F(OutcomeTest, TheFirstOutcomeStands) {
    struct Case {
        const char* name;
        bool winFirst;
        bool winSecond;
    };
    for (const Case& c : {Case{"win, lose", true, false}, Case{"lose, win", false, true},
                          Case{"win, win", true, true}, Case{"lose, lose", false, false}}) {
        store.DeleteKey("Coins");
        StartMatch(BattleType::Infinite);
        c.winFirst ? Ui().GameWin() : Ui().GameLose();
        const int coinsAfterFirst = Coins();
        // Comes while the first outcome's two-second wait is still running, so a second one that
        // was accepted would bring up its own panel within the three seconds below.
        c.winSecond ? Ui().GameWin() : Ui().GameLose();
        StepFor(3.0f);

        EXPECT_EQ(IsShown("Canvas/WinPanel"), c.winFirst) << c.name;
        EXPECT_EQ(IsShown("Canvas/LosePanel"), !c.winFirst) << c.name;
        // The reward is known only as a range, so the balance is compared with the one after the
        // first call; a second payment would raise it by at least 1000.
        EXPECT_EQ(Coins(), coinsAfterFirst) << c.name;
    }
}

TEST_F(OutcomeTest, AStoryWinUnlocksTheNextLevelAndEveryWinPaysCoins) {
    struct Case {
        BattleType mode;
        bool story;
    };
    for (const Case& c : {Case{BattleType::Story, true}, Case{BattleType::Infinite, false},
                          Case{BattleType::BossBattles, false}, Case{BattleType::Sniper, false}}) {
        // The flag from the story round would otherwise still be set when the other modes check
        // that it is absent.
        store.DeleteKey("Gameplay3");
        SavedKeys::currentLevel.Write(store, 7);
        SavedKeys::coins.Write(store, 250);
        StartMatch(c.mode, 2);
        Ui().GameWin();

        EXPECT_EQ(IsFlagSet(store, "Gameplay3"), c.story) << static_cast<int>(c.mode);
        // Level index 2 saves 3, one more than the index, even though 7 was saved before. The
        // other modes leave the 7 alone.
        EXPECT_EQ(SavedKeys::currentLevel.Read(store), c.story ? 3 : 7) << "a replay moves it back";
        EXPECT_GE(Coins(), 250 + 1000);
        EXPECT_LE(Coins(), 250 + 1500);
        // The label shows the amount paid, not the balance: going from 250 to 1450 reads "+1200
        // coins".
        EXPECT_EQ(TextOf("Canvas/WinPanel/CoinsText"), fmt::format("+{} coins", Coins() - 250));
    }
}

TEST_F(OutcomeTest, AWinOfALevelOutsideTheListCountsAsTheFirstLevelsWin) {
    // Index 5 is outside the level list, so the match falls back to index 0. The win must use that
    // corrected index, giving Gameplay1 and not Gameplay6.
    StartMatch(BattleType::Story, 5);
    EXPECT_EQ(CommonInfo::levelToLoad, 0) << "the shared level names the level played";
    Ui().GameWin();
    EXPECT_TRUE(IsFlagSet(store, "Gameplay1"));
    EXPECT_FALSE(store.HasKey("Gameplay6"));
    EXPECT_EQ(SavedKeys::currentLevel.Read(store), 1);

    StepFor(3.0f);
    Click("/Canvas/WinPanel/NextButton");
    Step();
    EXPECT_EQ(Match().GetLevelToLoad(), 1);
}

TEST_F(OutcomeTest, TheCoinRewardSaturatesAtTheLargestBalance) {
    // Only 10 below the limit, while a win pays at least 1000: a plain int addition would
    // overflow. The result is exact whatever amount is drawn.
    SavedKeys::coins.Write(store, INT_MAX - 10);
    StartMatch(BattleType::Infinite);
    Ui().GameWin();
    EXPECT_EQ(Coins(), INT_MAX);
}

TEST_F(OutcomeTest, AWinWithoutAMatchControllerPaysCoinsAndUnlocksNothing) {
    StartMatch(BattleType::Story, 0);
    world.Destroy(Match());
    // The destroyed controller is gone only after a frame, and the assertion below makes sure the
    // win really runs without one.
    Step();
    ASSERT_EQ(GameManager::instance.Get(), nullptr);

    Ui().GameWin();
    EXPECT_GE(Coins(), 1000);
    EXPECT_FALSE(store.HasKey("Gameplay1"));
    EXPECT_FALSE(store.HasKey("currentLevel"));
    StepFor(3.0f);
    EXPECT_TRUE(IsShown("Canvas/WinPanel"));
}

// ---- Revive ------------------------------------------------------------------------------------

TEST_F(OutcomeTest, LowHealthOpensTheOfferOnlyWithAnAdReady) {
    struct Case {
        float health;
        bool adReady;
        bool offer;
    };
    // The limit of 20 is included, so 20.5 opens nothing. Health of -5 opens the offer too, while
    // the bar shows 0 because the slider value is cut off there.
    for (const Case& c : {Case{20.0f, true, true}, Case{-5.0f, true, true}, Case{20.5f, true, false},
                          Case{10.0f, false, false}}) {
        StartMatch(BattleType::Infinite);
        RewardReady(c.adReady);
        Ui().UpDateHealth(c.health);
        EXPECT_EQ(IsShown("Canvas/RevivePanel"), c.offer) << c.health;
        EXPECT_EQ(TimeScale(), c.offer ? 0.0f : 1.0f) << c.health;
        EXPECT_EQ(Object("Canvas/HealthBar").GetComponent<Slider>()->GetValue(), std::max(c.health, 0.0f));
    }
}

TEST_F(OutcomeTest, WithoutTheAdServiceNoOfferOpensAndTheWatchButtonDoesNothing) {
    withAds = false;
    StartMatch(BattleType::Infinite);
    Ui().UpDateHealth(5.0f);
    EXPECT_FALSE(IsShown("Canvas/RevivePanel"));

    // Starting from None makes the last check meaningful: a press that set the purpose would leave
    // Revive here. Low health opens no panel without ads, so Revive is called directly before the
    // click.
    CommonInfo::rewardType = RewardType::None;
    Ui().Revive(false);
    Click("/Canvas/RevivePanel/WatchAdButton");
    EXPECT_EQ(CommonInfo::rewardType, RewardType::None);
}

TEST_F(OutcomeTest, TheOfferCountsDownFiveRealSecondsWhileTheMatchIsFrozen) {
    StartMatch(BattleType::Infinite);
    RewardReady();
    // From 100 down to 15, which is under the limit of 20; the offer opens only when the readout
    // passes this on in the next frame.
    ThePlayer().TakeDamage(85.0f);
    Step();  // the health readout reports 15
    ASSERT_TRUE(IsShown("Canvas/RevivePanel"));
    EXPECT_EQ(TextOf("Canvas/RevivePanel/ReviveTime"), "5");
    const double scaledAtOpen = world.time.time;

    for (const char* shown : {"4", "3", "2", "1"}) {
        StepFor(1.0f);
        EXPECT_EQ(TextOf("Canvas/RevivePanel/ReviveTime"), shown);
        EXPECT_TRUE(IsShown("Canvas/RevivePanel"));
    }
    // With a time scale of 0 each frame adds nothing to scaled time, so an exact comparison holds
    // and the countdown must be using real time.
    EXPECT_EQ(world.time.time, scaledAtOpen) << "no scaled time passes during the offer";
    StepFor(1.0f);
    EXPECT_FALSE(IsShown("Canvas/RevivePanel"));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Ui().CanRevive());
    EXPECT_EQ(ThePlayer().GetHealth(), 15.0f);

    // Health drops to 10, low enough for an offer, but the one that ran out has turned CanRevive
    // off.
    ThePlayer().TakeDamage(5.0f);
    Step();
    EXPECT_FALSE(IsShown("Canvas/RevivePanel")) << "no second low-health offer after one ran out";
}

TEST_F(OutcomeTest, AWatchedAdHealsEightyAndResumesHalfARealSecondLater) {
    StartMatch(BattleType::Infinite);
    RewardReady();
    ThePlayer().TakeDamage(85.0f);
    Step();
    StepFor(2.0f);
    TakeAdCalls();
    // The press stores the purpose before the ad is earned; EarnReward then uses it to reach the
    // revive, and it is back to None afterwards.
    Click("/Canvas/RevivePanel/WatchAdButton");
    EXPECT_EQ(CommonInfo::rewardType, RewardType::Revive);
    EXPECT_EQ(TakeAdCalls(), AdJournal{"rewarded.Show"});

    EarnReward();
    EXPECT_EQ(CommonInfo::rewardType, RewardType::None);
    EXPECT_EQ(ThePlayer().GetHealth(), 95.0f);
    // 0.4 seconds is short of the half-second delay and the next 0.2 passes it. The delay runs in
    // real time, as the match is still frozen.
    StepFor(0.4f);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(IsShown("Canvas/RevivePanel"));
    StepFor(0.2f);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(IsShown("Canvas/RevivePanel"));
    EXPECT_TRUE(Ui().CanRevive());
    StepFor(5.0f);
    // Two seconds of the offer had passed, so the text read 3. A countdown still running would
    // have changed it during these five seconds.
    EXPECT_EQ(TextOf("Canvas/RevivePanel/ReviveTime"), "3") << "the countdown was stopped";

    // 95 minus 80 is 15 again, below the limit, and CanRevive is still on because the offer ended
    // with a reward.
    ThePlayer().TakeDamage(80.0f);
    Step();
    EXPECT_TRUE(IsShown("Canvas/RevivePanel")) << "a granted revive allows another";
}

TEST_F(OutcomeTest, TheOffersAdSuspendsTheMatchSoWatchingItAlwaysRevives) {
    AdNetworkSettings settings;
    settings.primary.loadDelay = 0.1f;
    settings.secondary.loadDelay = 0.1f;
    settings.adLength = 5.0f;  // as long as the whole offer
    // Replaces the hand-driven fakes with simulated networks that load and play ads over time, and
    // has to be set before the match starts.
    simulatedAds = settings;
    StartMatch(BattleType::Infinite);
    StepFor(0.5f);  // the networks load their ads
    ThePlayer().TakeDamage(85.0f);
    Step();
    ASSERT_TRUE(IsShown("Canvas/RevivePanel"));
    StepFor(4.5f);  // half a second of the offer is left
    Click("/Canvas/RevivePanel/WatchAdButton");
    const AdScreen& screen = world.GetSystem<AdSimulation>().Screen();
    ASSERT_TRUE(screen.IsBusy());
    const double realAtShow = world.time.unscaledTime;

    int adFrames = 0;
    // The limit of 100 frames, ten seconds, turns an ad that never ends into a failed check
    // instead of an endless loop.
    for (; screen.IsBusy() && adFrames < 100; ++adFrames) {
        Step();  // the ad plays to its end while no frame of the match runs
    }
    // A 5-second ad takes about 50 frames; the tolerance allows for one more or less.
    EXPECT_NEAR(adFrames * 0.1f, 5.0f, 0.15f);
    // Real time stands still as well while the ad is up. Otherwise the 5-second ad would use up
    // the half second left and close the offer before the reward came.
    EXPECT_EQ(world.time.unscaledTime, realAtShow);
    EXPECT_TRUE(IsShown("Canvas/RevivePanel")) << "the offer waited under the ad";
    EXPECT_EQ(ThePlayer().GetHealth(), 15.0f) << "the reward reaches the game on the first frame after";
    Step();
    EXPECT_EQ(ThePlayer().GetHealth(), 95.0f);
    StepFor(0.6f);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(IsShown("Canvas/RevivePanel"));
    EXPECT_FALSE(Ui().IsGameFinish());
    EXPECT_TRUE(Ui().CanRevive());
}

TEST_F(OutcomeTest, AnUnwatchedSniperOfferLosesTheMatch) {
    StartMatch(BattleType::Sniper);
    RewardReady();
    // The argument marks a sniper offer, whose running out loses the match; with false the match
    // simply goes on.
    Ui().Revive(true);
    StepFor(5.0f);
    EXPECT_FALSE(IsShown("Canvas/RevivePanel"));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(Ui().IsGameFinish());
    // The two seconds before the lose screen start when the offer closes, not when it opened.
    StepFor(1.9f);
    EXPECT_FALSE(IsShown("Canvas/LosePanel"));
    StepFor(0.2f);
    EXPECT_TRUE(IsShown("Canvas/LosePanel"));
}

TEST_F(OutcomeTest, AWatchedSniperOfferPushesTheTargetsBackAndGivesNoHealth) {
    StartMatch(BattleType::Sniper);
    ThePlayer().TakeDamage(30.0f);
    std::vector<GameObject*> targets = Roots("SniperTarget");
    const glm::vec3 before = targets[0]->transform().GetPosition();
    RewardReady();
    Ui().Revive(true);
    Click("/Canvas/RevivePanel/WatchAdButton");
    EarnReward();

    // The targets move 50 units along negative x as soon as the reward arrives, before another
    // frame runs.
    EXPECT_EQ(targets[0]->transform().GetPosition(), before - glm::vec3(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(ThePlayer().GetHealth(), 70.0f);
    // Longer than the whole five-second offer, so a countdown left running would have lost the
    // match by now.
    StepFor(6.0f);
    EXPECT_FALSE(Ui().IsGameFinish());
    EXPECT_FALSE(IsShown("Canvas/RevivePanel"));
}

TEST_F(OutcomeTest, AReviveWhileAnOfferIsOpenIsIgnored) {
    StartMatch(BattleType::Sniper);
    RewardReady();
    Ui().Revive(false);
    StepFor(2.0f);
    // Differs from the open offer in its argument. If it were accepted, the text would return to 5
    // and the end of the countdown would lose the match.
    Ui().Revive(true);
    EXPECT_EQ(Logged("a revive offer is already open"), 1);
    EXPECT_EQ(TextOf("Canvas/RevivePanel/ReviveTime"), "3") << "the first countdown goes on";

    StepFor(3.0f);
    EXPECT_FALSE(IsShown("Canvas/RevivePanel"));
    EXPECT_FALSE(Ui().IsGameFinish()) << "the open offer was not a sniper one";
}

TEST_F(OutcomeTest, AWatchAdPressWithNoAdLetsTheOfferRunOutAndKeepsThePurpose) {
    StartMatch(BattleType::Infinite);
    RewardReady();
    Ui().UpDateHealth(10.0f);
    // Takes the ad away after the offer has opened, so the press finds nothing to show. The
    // purpose is stored all the same, and no reward arrives to clear it.
    RewardReady(false);
    Click("/Canvas/RevivePanel/WatchAdButton");
    StepFor(5.0f);
    EXPECT_FALSE(IsShown("Canvas/RevivePanel"));
    EXPECT_EQ(CommonInfo::rewardType, RewardType::Revive);
}

TEST_F(OutcomeTest, AFatalHitLosesAfterTheOfferItOpensCloses) {
    for (bool watched : {false, true}) {
        StartMatch(BattleType::Infinite);
        RewardReady();
        // 100 minus 150 leaves -50. The loss begins its two-second wait here, but the offer opened
        // on the next frame freezes the time that wait depends on.
        ThePlayer().TakeDamage(150.0f);  // the death routine ends the match as lost at once
        EXPECT_TRUE(Ui().IsGameFinish());
        Step();  // the readout reports -50: the check ignores the finished match
        ASSERT_TRUE(IsShown("Canvas/RevivePanel")) << watched;
        if (watched) {
            Click("/Canvas/RevivePanel/WatchAdButton");
            EarnReward();
            StepFor(0.5f);
            EXPECT_EQ(ThePlayer().GetHealth(), -50.0f) << "a dead player is not healed";
        } else {
            StepFor(5.0f);
        }
        EXPECT_FALSE(IsShown("Canvas/RevivePanel")) << watched;
        EXPECT_FALSE(IsShown("Canvas/LosePanel")) << watched;
        // The wait for the lose screen can pass only now that time runs again, whether the offer
        // was watched or ran out.
        StepFor(2.1f);
        EXPECT_TRUE(IsShown("Canvas/LosePanel")) << watched;
    }
}

// ---- Leaving the match -------------------------------------------------------------------------

TEST_F(OutcomeTest, NextAdvancesTheSharedStateAndLoadsTheMatchAgain) {
    struct Case {
        BattleType mode;
        int levelBefore;
        int levelAfter;
        int bossesBefore;
        int bossesAfter;
    };
    // Story goes from level 0 to 1 and from the last, 2, back to 0. Boss battles keep the level
    // and add a boss, from 1 to 2, but stay at 3 once there.
    for (const Case& c :
         {Case{BattleType::Story, 0, 1, 1, 1}, Case{BattleType::Story, 2, 0, 1, 1},
          Case{BattleType::BossBattles, 0, 0, 1, 2}, Case{BattleType::BossBattles, 0, 0, 3, 3}}) {
        // Shared state survives the scene change, so each round sets its own starting number
        // before the match reads it.
        CommonInfo::bossesToSpawn = c.bossesBefore;
        StartMatch(c.mode, c.levelBefore);
        Ui().GameWin();
        StepFor(3.0f);
        Click("/Canvas/WinPanel/NextButton");
        EXPECT_TRUE(IsShown("Canvas/LoadingPanel"));
        EXPECT_EQ(CommonInfo::levelToLoad, c.levelAfter);
        EXPECT_EQ(CommonInfo::bossesToSpawn, c.bossesAfter);

        // The click only requests the load and shows the panel; the new scene replaces the old one
        // on this frame.
        Step();
        EXPECT_FALSE(IsShown("Canvas/LoadingPanel")) << "a fresh match scene";
        EXPECT_FALSE(Ui().IsGameFinish());
        EXPECT_EQ(TimeScale(), 1.0f) << "the player restores the time when the match starts";
        EXPECT_EQ(Match().GetLevelToLoad(), c.levelAfter);
    }
}

TEST_F(OutcomeTest, RestartReplaysTheSameMatchAndHomeLoadsTheMenu) {
    StartMatch(BattleType::Story, 1);
    Ui().GameLose();
    // Past the two-second wait, so the lose panel is open and its button can be clicked.
    StepFor(2.1f);
    Click("/Canvas/LosePanel/RestartButton");
    Step();
    EXPECT_EQ(world.ActiveSceneName(), "Gameplay");
    EXPECT_EQ(Match().GetLevelToLoad(), 1);
    // Objects are numbered from one: level index 1 is the object Level2.
    EXPECT_TRUE(IsShown("Level2"));

    Ui().GameLose();
    StepFor(2.1f);
    Click("/Canvas/LosePanel/HomeButton");
    Step();
    EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(UIManager::instance.Get(), nullptr);
    EXPECT_EQ(GameManager::instance.Get(), nullptr);
}

TEST_F(OutcomeTest, NextWithoutAMatchControllerDoesNothing) {
    StartMatch(BattleType::Story, 0);
    world.Destroy(Match());
    Step();
    // Called directly, since no win panel is open. Without a controller it must neither request a
    // load nor advance the shared level.
    Ui().NextButtonClick();
    EXPECT_FALSE(IsShown("Canvas/LoadingPanel"));
    EXPECT_EQ(CommonInfo::levelToLoad, 0);
}

}  // namespace
}  // namespace horde::test
