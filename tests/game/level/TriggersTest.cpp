/*
 * Checks the level's trigger volumes: what a body's entry does to the match, to wired events, to a
 * cutscene, to a hold timer or to another collider. The usual path is to start the match, make an
 * inactive volume with AddVolume, set its fields, Show it, and then place tagged bodies with Enter
 * and Leave, which each run a frame so that physics notices the change. Outcomes are read from the
 * match interface, from EventCounter objects wired into the events, and from the captured log.
 * Fields are set before Show because the component may use them as soon as it is active.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/level/EdgeClimbTriggerActivate.h"
#include "game/level/HoldPositionTriger.h"
#include "game/level/LevelFixture.h"
#include "game/level/SetUpSemiTimerLevel.h"
#include "game/level/SimpleTrigger.h"
#include "game/level/SniperLoseTrigger.h"
#include "game/level/TriggerCinematics.h"
#include "game/level/WinOrLoseTrigger.h"

namespace horde::test {
namespace {

// ---- WinOrLoseTrigger ----------------------------------------------------------------------------

struct OutcomeCase {
    // One entry and its outcome. With won and lost both false, the match must still be running
    // afterwards.
    const char* name;
    WinType winType;
    const char* bodyTag;
    bool won;
    bool lost;
};

class WinOrLoseTriggerTest : public LevelFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(WinOrLoseTriggerTest, EntryEndsTheMatchByItsWinType) {
    StartMatch(BattleType::Story);
    WinOrLoseTrigger& trigger = AddVolume<WinOrLoseTrigger>("Goal");
    trigger.winType = GetParam().winType;
    Show(trigger);
    Enter(AddBody(GetParam().bodyTag), trigger);
    EXPECT_EQ(Won(), GetParam().won);
    EXPECT_EQ(Lost(), GetParam().lost);
    EXPECT_EQ(Ui().IsGameFinish(), GetParam().won || GetParam().lost);
}

// The last case differs from the first only in the body's tag, which shows that the tag decides
// and not the entry alone.
INSTANTIATE_TEST_SUITE_P(
    WinTypes, WinOrLoseTriggerTest,
    ::testing::Values(OutcomeCase{"WinByPlayer", WinType::GameWin, "Player", true, false},
                      OutcomeCase{"LoseByPlayer", WinType::GameLose, "Player", false, true},
                      OutcomeCase{"TimerDoesNothing", WinType::Timer, "Player", false, false},
                      OutcomeCase{"KillAllDoesNothing", WinType::KillAllZombie, "Player", false, false},
                      OutcomeCase{"EnemyDoesNotWin", WinType::GameWin, "Flesh", false, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LevelFixture, WinOrLoseTriggerListensForItsOwnTag) {
    StartMatch(BattleType::Story);
    WinOrLoseTrigger& trigger = AddVolume<WinOrLoseTrigger>("Pit");
    // The cases above leave this field alone and react to "Player"; changing it must replace that
    // tag, not add a second one.
    trigger.tagToDetect = "Flesh";
    trigger.winType = WinType::GameLose;
    Show(trigger);
    GameObject& player = AddBody("Player");
    Enter(player, trigger);
    EXPECT_FALSE(Ui().IsGameFinish());
    // Takes the player out first, so that the loss can only come from the second body.
    Leave(player);
    Enter(AddBody("Flesh"), trigger);
    EXPECT_TRUE(Lost());
}

// ---- SimpleTrigger and SetUpSemiTimerLevel ------------------------------------------------------

TEST_F(LevelFixture, SimpleTriggerFiresOnEveryEntryOfItsTagOnly) {
    StartMatch(BattleType::Story);
    EventCounter& counter = AddCounter();
    SimpleTrigger& trigger = AddVolume<SimpleTrigger>("Gate");
    trigger.onTriggerEvent.calls.push_back(CountCall(counter));
    Show(trigger);
    GameObject& player = AddBody("Player");
    GameObject& enemy = AddBody("Flesh", "Enemy");
    Enter(enemy, trigger);
    EXPECT_EQ(counter.calls, 0);
    Enter(player, trigger);
    // A further frame with the player still inside; a trigger that fired on staying would bring
    // the count to 2. The enemy is still in the volume too, and adds nothing.
    Step();
    EXPECT_EQ(counter.calls, 1) << "staying inside fires nothing more";
    Leave(player);
    Enter(player, trigger);
    EXPECT_EQ(counter.calls, 2);
}

TEST_F(LevelFixture, SimpleTriggerStartsTheSemiTimerThroughItsEvent) {
    // Changed before StartMatch, so that the match begins with these values.
    levels[0].winType = WinType::SemiTimerLevel;
    levels[0].timer = 30.0f;
    StartMatch(BattleType::Story);
    SetUpSemiTimerLevel& semiTimer = world.CreateObject("SemiTimer").AddComponent<SetUpSemiTimerLevel>();
    SimpleTrigger& trigger = AddVolume<SimpleTrigger>("Gate");
    trigger.onTriggerEvent.calls.push_back(
        EditorCall{semiTimer.gameObject(), "SetUpSemiTimerLevel.SetTimer", {}});
    Show(trigger);
    // The level's win type alone does not start the timer; that waits for the trigger's event.
    EXPECT_FALSE(Match().IsSemiTimerLevel());

    GameObject& player = AddBody("Player");
    Enter(player, trigger);
    EXPECT_TRUE(Match().IsSemiTimerLevel());
    EXPECT_EQ(Roots("Replacement").size(), 3u);
    EXPECT_TRUE(IsShown("Canvas/TimerBg"));
    EXPECT_EQ(TextOf("Canvas/TimerBg/TimerText"), "0:30");

    Leave(player);
    Enter(player, trigger);
    // A second entry calls SetTimer again, and nothing stops it from repeating the spawn: 3 + 3 =
    // 6.
    EXPECT_EQ(Roots("Replacement").size(), 6u) << "each start spawns three more";
}

TEST_F(LevelFixture, SemiTimerWithoutAMatchControllerDoesNothing) {
    SetUpSemiTimerLevel& semiTimer = world.CreateObject("SemiTimer").AddComponent<SetUpSemiTimerLevel>();
    // StartMatch is not called in this test, so there is no GameManager instance, and the call has
    // to return without using one.
    semiTimer.SetTimer();
    EXPECT_FALSE(GameManager::instance);
}

// ---- SniperLoseTrigger --------------------------------------------------------------------------

class SniperLoseTriggerTest : public LevelFixture {
protected:
    void SetUp() override {
        StartMatch(BattleType::Sniper);
        trigger = &AddVolume<SniperLoseTrigger>("Exit");
        Show(*trigger);
    }

    /// A new target walks through the exit.
    void Escape() {
        // A fresh body for each escape, so the count goes up by separate targets and not by one
        // that comes back.
        GameObject& target = AddBody("Flesh", "Target");
        Enter(target, *trigger);
        Leave(target);
    }

    SniperLoseTrigger* trigger = nullptr;
};

TEST_F(SniperLoseTriggerTest, ThirdEscapeLosesWhenNoAdIsReady) {
    RewardReady(false);
    Escape();
    Escape();
    EXPECT_FALSE(Ui().IsGameFinish());
    EXPECT_FALSE(Ui().IsReviveOfferOpen());
    // Each counted escape writes one log line, so the log can be checked against TimesTrigger.
    EXPECT_EQ(log.Count("Trigger"), 2);
    Escape();
    // The third escape is the limit; with no rewarded ad to offer, the match is lost at once.
    EXPECT_TRUE(Lost());
    EXPECT_EQ(trigger->TimesTrigger(), 3);
}

TEST_F(SniperLoseTriggerTest, ThirdEscapeOffersARevive_AndAfterItTheFourthAgain) {
    RewardReady(true);
    Escape();
    Escape();
    Escape();
    ASSERT_TRUE(Ui().IsReviveOfferOpen());
    EXPECT_TRUE(IsShown("Canvas/RevivePanel"));
    // The open offer stops scaled time, so whatever has to run meanwhile must go by real time.
    EXPECT_EQ(world.time.timeScale, 0.0f);

    Ui().ReviveButtonClick();
    // The click only asks for the ad; the revive is granted once the reward is earned, so the
    // order of these two calls matters.
    EarnReward();
    StepFor(1.0f);
    ASSERT_FALSE(Ui().IsReviveOfferOpen());
    ASSERT_EQ(world.time.timeScale, 1.0f);
    EXPECT_FALSE(Ui().IsGameFinish());

    // The count stands at 3 and goes to 4, so a single further escape opens the offer again, not
    // three more.
    Escape();
    EXPECT_TRUE(Ui().IsReviveOfferOpen()) << "the count is not reset by a granted revive";
    EXPECT_EQ(trigger->TimesTrigger(), 4);
}

// Two ways to lose at the third escape: straight away when no ad is ready, or by letting the offer
// run out.
struct LostMatchCase {
    const char* name;
    bool adReadyAtTheLimit;
};

class SniperLoseTriggerAfterTheLossTest : public SniperLoseTriggerTest,
                                          public ::testing::WithParamInterface<LostMatchCase> {};

TEST_P(SniperLoseTriggerAfterTheLossTest, FurtherEscapesAreCountedButOfferNothing) {
    RewardReady(GetParam().adReadyAtTheLimit);
    Escape();
    Escape();
    Escape();
    if (GetParam().adReadyAtTheLimit) {
        // The time scale is 0 while the offer is open, so this passes only if the countdown
        // ignores scaling.
        StepFor(5.1f);  // the offer runs out after five real seconds
    }
    ASSERT_TRUE(Lost());
    ASSERT_FALSE(Ui().IsReviveOfferOpen());

    // The next target gets out before the lose screen comes up.
    RewardReady(true);
    // A reward is ready in both cases now, so only the lost match can be what keeps the offer
    // closed.
    Escape();
    EXPECT_FALSE(Ui().IsReviveOfferOpen()) << "a lost match cannot be revived";
    EXPECT_EQ(world.time.timeScale, 1.0f) << "the lose screen is not held back";
    EXPECT_EQ(trigger->TimesTrigger(), 4);
    EXPECT_EQ(log.Count("Trigger"), 4);
}

INSTANTIATE_TEST_SUITE_P(Losses, SniperLoseTriggerAfterTheLossTest,
                         ::testing::Values(LostMatchCase{"WithoutAnAd", false},
                                           LostMatchCase{"OfferRanOut", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SniperLoseTriggerTest, PlayerIsNoEscapedTarget) {
    GameObject& player = AddBody("Player");
    // Three entries would reach the limit if the player were counted.
    for (int i = 0; i < 3; ++i) {
        Enter(player, *trigger);
        Leave(player);
    }
    EXPECT_EQ(trigger->TimesTrigger(), 0);
    EXPECT_FALSE(log.Contains("Trigger"));
}

// ---- TriggerCinematics --------------------------------------------------------------------------

class TriggerCinematicsTest : public LevelFixture {
protected:
    void SetUp() override {
        StartMatch(BattleType::Story);
        StepFor(2.0f);  // past the opening cinematic
        timeLine = &world.CreateObject("Cutscene");
        timeLine->SetActive(false);
        started = &AddCounter("Started");
        completed = &AddCounter("Completed");
        trigger = &AddVolume<TriggerCinematics>("Cinematic");
        trigger->cinematicTime = 2.0f;
        trigger->cinematicTimeLine = *timeLine;
        trigger->onTriggerEvent.calls.push_back(CountCall(*started));
        // The camera is switched on through the event's wiring. The completion event below only
        // counts, yet the camera is expected to be off at the end, so the trigger has to see to
        // that itself.
        trigger->onTriggerEvent.calls.push_back(EditorCall{Match().cinematicCamera, "SetActive", true});
        trigger->onAnimationCompleteEvent.calls.push_back(CountCall(*completed));
        Show(*trigger);
        Step();
    }

    GameObject* timeLine = nullptr;
    EventCounter* started = nullptr;
    EventCounter* completed = nullptr;
    TriggerCinematics* trigger = nullptr;
};

TEST_F(TriggerCinematicsTest, PlaysWithTheInterfaceHiddenThenCleansUp) {
    Enter(AddBody("Player"), *trigger);
    EXPECT_TRUE(trigger->IsPlayed());
    EXPECT_TRUE(timeLine->IsActiveSelf());
    EXPECT_TRUE(Match().cinematicCamera->IsActiveSelf());
    EXPECT_FALSE(IsShown("Canvas/PlayControls"));
    EXPECT_EQ(started->calls, 1);

    // Looks at both sides of the 2 s cinematicTime: at 1.8 s the cutscene still runs, and 0.2 s
    // later it has been cleaned up.
    StepFor(1.8f);
    EXPECT_TRUE(timeLine->IsActiveSelf());
    EXPECT_EQ(completed->calls, 0);
    StepFor(0.2f);
    EXPECT_FALSE(timeLine->IsActiveSelf());
    EXPECT_FALSE(Match().cinematicCamera->IsActiveSelf());
    EXPECT_TRUE(IsShown("Canvas/PlayControls"));
    EXPECT_EQ(completed->calls, 1);
    EXPECT_TRUE(trigger->gameObject().IsActiveSelf());

    // The trigger's own object outlasts the cutscene by half a second: it is still active after
    // 0.4 s and gone after 0.6 s.
    StepFor(0.4f);
    EXPECT_TRUE(trigger->gameObject().IsActiveSelf());
    StepFor(0.2f);
    EXPECT_FALSE(trigger->gameObject().IsActiveSelf());
}

TEST_F(TriggerCinematicsTest, EnteredTwicePlaysOnce) {
    GameObject& player = AddBody("Player");
    Enter(player, *trigger);
    Leave(player);
    // Enter, Leave and Enter take a frame of 0.1 s each, so the second entry falls within the 2 s
    // of the first cutscene.
    Enter(player, *trigger);
    // Long enough for the cutscene and the half second after it, so a second run would have shown
    // in the counters.
    StepFor(3.0f);
    EXPECT_EQ(started->calls, 1);
    EXPECT_EQ(completed->calls, 1);
    EXPECT_FALSE(trigger->gameObject().IsActiveSelf());
}

TEST_F(TriggerCinematicsTest, CinematicTimeIsRealTimeAndTheHideIsScaled) {
    Enter(AddBody("Player"), *trigger);
    // Stopped only after the entry, so the cutscene has begun and its end has to come by real
    // time.
    world.SetTimeScale(0.0f);
    StepFor(2.1f);
    EXPECT_TRUE(IsShown("Canvas/PlayControls")) << "a paused match still gets its interface back";
    EXPECT_EQ(completed->calls, 1);
    StepFor(2.0f);
    EXPECT_TRUE(trigger->gameObject().IsActiveSelf()) << "the scaled half second waits for the pause";
    world.SetTimeScale(1.0f);
    // With time running again, 0.6 s covers the half second that could not pass during the pause.
    StepFor(0.6f);
    EXPECT_FALSE(trigger->gameObject().IsActiveSelf());
}

TEST_F(TriggerCinematicsTest, OtherTagsDoNotStartIt) {
    Enter(AddBody("Flesh"), *trigger);
    EXPECT_FALSE(trigger->IsPlayed());
    EXPECT_FALSE(timeLine->IsActiveSelf());
}

// ---- HoldPositionTriger -------------------------------------------------------------------------

class HoldPositionTest : public LevelFixture {
protected:
    void SetUp() override {
        StartMatch(BattleType::Story);
        point = &world.CreateObject("HoldPoint");
        point->transform().SetPosition(site);
        slider = &world.CreateObject("HoldSlider").AddComponent<Slider>();
        // The slider is switched off here by the fixture, whereas the reward below is left on: the
        // component has to switch it off itself.
        slider->gameObject().SetActive(false);
        reward = &world.CreateObject("Reward");
        hold = &AddVolume<HoldPositionTriger>("Volume");
        // The volume hangs below the point, so switching the point off on completion takes the
        // volume with it.
        hold->gameObject().SetParent(point);
        hold->timerSlider = *slider;
        hold->stayTime = 10.0f;
        hold->speed = 1.0f;
        hold->objectToActiveWhenTimerCompletes = {*reward};
        Show(*hold);
        Step();
        player = &AddBody("Player");
    }

    /// Seconds inside, from the entry on.
    void Stay(float seconds) {
        Enter(*player, *hold);
        // Enter has already run 0.1 s, which is taken off here: Stay(4.0) is 0.1 s plus 3.9 s. A
        // value below 0.1 would still count as 0.1.
        StepFor(seconds - 0.1f);
    }

    bool Completed() const { return reward->IsActiveSelf(); }

    GameObject* point = nullptr;
    Slider* slider = nullptr;
    GameObject* reward = nullptr;
    HoldPositionTriger* hold = nullptr;
    GameObject* player = nullptr;
};

TEST_F(HoldPositionTest, ObjectsToSwitchOnStartOff) {
    EXPECT_FALSE(reward->IsActiveSelf());
    EXPECT_FALSE(slider->gameObject().IsActiveSelf());
}

TEST_F(HoldPositionTest, LeavingKeepsTheProgressAndComingBackCompletesIt) {
    Stay(4.0f);
    EXPECT_TRUE(slider->gameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(slider->GetMaxValue(), 10.0f);
    Leave(*player);
    StepFor(3.0f);
    EXPECT_TRUE(hold->IsTimerStopped());
    EXPECT_NEAR(slider->GetValue(), 4.0f, 0.05f);
    EXPECT_TRUE(slider->gameObject().IsActiveSelf()) << "the slider stays up while the player is out";

    // The 4 s kept from before plus 5.9 s makes 9.9 of the 10 needed; the 0.2 s that follow bring
    // it to 10.1 and complete the hold.
    Stay(5.9f);
    EXPECT_FALSE(Completed());
    StepFor(0.2f);
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(point->IsActiveSelf());
    EXPECT_FALSE(slider->gameObject().IsActiveSelf());
}

TEST_F(HoldPositionTest, DoubleSpeedCompletesInHalfTheTime) {
    hold->speed = 2.0f;
    Stay(4.9f);
    EXPECT_FALSE(Completed());
    // The timer gains speed times the seconds passed: 4.9 * 2 = 9.8, just short of 10, and another
    // 0.2 s adds 0.4.
    EXPECT_NEAR(hold->GetTime(), 9.8f, 0.1f);
    StepFor(0.2f);
    EXPECT_TRUE(Completed());
}

TEST_F(HoldPositionTest, EnemiesDoNotHoldThePoint) {
    GameObject& enemy = AddBody("Flesh", "Enemy");
    Enter(enemy, *hold);
    // Longer than stayTime, so an enemy that counted would have completed the hold.
    StepFor(11.0f);
    EXPECT_EQ(hold->GetTime(), 0.0f);
    EXPECT_FALSE(slider->gameObject().IsActiveSelf());
}

TEST_F(HoldPositionTest, PausedTimeFillsNothing) {
    Stay(2.0f);
    world.SetTimeScale(0.0f);
    // The player is still inside, so only the stopped time scale keeps the timer at 2.
    StepFor(5.0f);
    EXPECT_NEAR(hold->GetTime(), 2.0f, 0.05f);
}

// ---- EdgeClimbTriggerActivate -------------------------------------------------------------------

class EdgeClimbTest : public LevelFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(EdgeClimbTest, AnyBodyEnablesTheVolume) {
    StartMatch(BattleType::Story);
    GameObject& ledge = world.CreateObject("Ledge");
    BoxCollider& ledgeVolume = ledge.AddComponent<BoxCollider>();
    ledgeVolume.isTrigger = true;
    // Disabled by the test, so that an enabled ledge later on can only be the trigger's doing.
    ledgeVolume.SetEnabled(false);
    EdgeClimbTriggerActivate& edge = AddVolume<EdgeClimbTriggerActivate>("Edge");
    edge.triggerToActivate = ledgeVolume;
    Show(edge);
    // A frame with the volume shown but empty: being active is not enough to enable the ledge.
    Step();
    EXPECT_FALSE(ledgeVolume.IsEnabled());
    GameObject& body = AddBody(GetParam());
    Enter(body, edge);
    EXPECT_TRUE(ledgeVolume.IsEnabled());
    Leave(body);
    EXPECT_TRUE(ledgeVolume.IsEnabled()) << "it is never disabled again";
}

// "Untagged" is among the values to show that the volume does not look at the tag at all.
INSTANTIATE_TEST_SUITE_P(Tags, EdgeClimbTest, ::testing::Values("Player", "Flesh", "Untagged"));

}  // namespace
}  // namespace horde::test
