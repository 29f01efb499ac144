/*
 * Checks what a death does to a match, and how matches are won by kills or by countdowns, in a
 * small scene that MatchFixture builds. A test edits levels[0], CommonInfo or configureMatch, then
 * calls StartMatch, and after that kills enemies and steps time. The settings have to be in place
 * before StartMatch, which may be called several times in one test with different ones. Results
 * are read from the match's counters, the interface, the scene's root objects and the captured
 * log.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/fixtures/MatchFixture.h"
#include "game/match/ZombieDead.h"
#include "game/state/CommonInfo.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/EnemyValues.h"
#include "platform/offscreen/OffScreenMarker.h"

namespace horde::test {
namespace {

class KillsTest : public MatchFixture {
protected:
    // Kills the placed enemies from first up to but not including last: (0, 2) takes Enemy0 and
    // Enemy1.
    void KillPlaced(int first, int last) {
        for (int i = first; i < last; ++i) {
            Kill(Object("Level1/Enemy" + std::to_string(i)));
        }
    }

    /// The log lines that are a bare number: what a countdown writes each second.
    std::vector<std::string> NumberLines() const {
        std::vector<std::string> numbers;
        for (const std::string& text : log.Texts()) {
            // Keeps "2.5" and drops any line with a letter or a space. The empty text is ruled out
            // by itself, since find_first_not_of returns npos for it as well.
            if (!text.empty() && text.find_first_not_of("-.0123456789") == std::string::npos) {
                numbers.push_back(text);
            }
        }
        return numbers;
    }

    /// The timer's text each time it changes, with the seconds since `since`, until `until` seconds after it.
    std::vector<std::pair<double, std::string>> TimerTexts(double since, double until) {
        std::vector<std::pair<double, std::string>> shown;
        // Stops 0.05 seconds early so that rounding errors in the summed time can't cause one step
        // too many.
        while (world.time.time < since + until - 0.05) {
            Step();
            const std::string text = TextOf("Canvas/TimerBg/TimerText");
            // Compares with the last text kept, so a text that stays is listed once, at the time
            // it first appeared.
            if (!text.empty() && (shown.empty() || shown.back().second != text)) {
                // Rounded to tenths so that the tests can compare the times exactly with values
                // such as 2.0.
                shown.emplace_back(std::round((world.time.time - since) * 10.0) / 10.0, text);
            }
        }
        return shown;
    }
};

TEST_F(KillsTest, KillAllZombieIsWonWhenEveryEnemyThatBecameActiveIsDead) {
    // Hidden enemies, the number of deaths that releases them, and the kill that must win.
    struct Case {
        const char* name;
        int hidden;
        int threshold;
        int killsToWin;
    };
    // With a threshold of 3 the hidden two come in while placed enemies still live, so all 8 must
    // die. With a threshold of 6 the sixth kill leaves no active enemy alive and wins at once, a
    // second before the release is due.
    for (const Case& c : {Case{"no hidden enemies", 0, 0, 6}, Case{"two released after 3 kills", 2, 3, 8},
                          Case{"two released after 6 kills", 2, 6, 6}}) {
        levels[0].placedEnemies = 6;
        levels[0].hiddenEnemies = c.hidden;
        levels[0].numberOfZombiesDeadForHiddenZombies = c.threshold;
        StartMatch(BattleType::Story, 0);
        Step();  // the level's enemies start on the frame after the level is shown
        EXPECT_EQ(Match().numberOfZombies, 6) << c.name;

        // Placed enemies come first and hidden ones last, so the hidden ones have been released by
        // the time their turn comes. When 6 kills win, the last two entries are not used.
        std::vector<GameObject*> victims;
        for (int i = 0; i < 6; ++i) {
            victims.push_back(&Object("Level1/Enemy" + std::to_string(i)));
        }
        for (int i = 0; i < c.hidden; ++i) {
            victims.push_back(&Object("Level1/Hidden" + std::to_string(i)));
        }
        for (int kill = 1; kill <= c.killsToWin; ++kill) {
            Kill(*victims[static_cast<std::size_t>(kill - 1)]);
            // Asked right after the kill, before time moves on, so a win that comes a kill early
            // or a frame late fails.
            EXPECT_EQ(Ui().IsGameFinish(), kill == c.killsToWin) << c.name << ", kill " << kill;
            StepFor(1.1f);  // a release is due one second after its kill
        }
        EXPECT_EQ(Match().numberOfZombies, 6 + c.hidden) << c.name << ": released ones count when active";
    }
}

TEST_F(KillsTest, HiddenEnemiesAreReleasedOneSecondAfterTheThresholdKill) {
    levels[0].hiddenEnemies = 2;
    levels[0].numberOfZombiesDeadForHiddenZombies = 2;
    StartMatch(BattleType::Story, 0);
    Step();
    // The second of these deaths reaches the threshold of 2 and starts the one-second wait.
    KillPlaced(0, 2);

    // The two waits stand on either side of the second: 0.9 is too early and 1.1 is past it.
    StepFor(0.9f);
    EXPECT_FALSE(IsShown("Level1/Hidden0"));
    StepFor(0.2f);
    EXPECT_TRUE(IsShown("Level1/Hidden0"));
    EXPECT_TRUE(IsShown("Level1/Hidden1"));
    EXPECT_TRUE(Match().IsActive());
    // Enemies are counted on the frame after they become active. Then the three placed and the two
    // released make 5.
    Step();
    EXPECT_EQ(Match().numberOfZombies, 5);
}

TEST_F(KillsTest, ASummonedEnemyIsCountedWhenActiveButItsDeathIsNot) {
    StartMatch(BattleType::Story, 0);
    Step();
    GameObject* summoned = world.Instantiate(*zombieTemplate.Get());
    // Set before the next step, so the enemy is already marked as summoned when it starts.
    summoned->GetComponent<ZombieDead>()->isSummonZombie = true;
    Step();
    EXPECT_EQ(Match().numberOfZombies, 4);

    Kill(*summoned);
    EXPECT_EQ(Match().GetNumberOfZombiesKilled(), 0);
    // The placed three are dead, but the summoned one raised the count to 4 without its death
    // adding a kill, so three kills fall short of a win.
    KillPlaced(0, 3);
    EXPECT_FALSE(Ui().IsGameFinish()) << "3 of 4 counted enemies";
}

TEST_F(KillsTest, InABossBattleOnlyBossesCountButEveryDeathHasItsFeedback) {
    CommonInfo::bossesToSpawn = 1;
    StartMatch(BattleType::BossBattles);
    // An enemy that is not a boss, put into the scene by the test itself, so that its death can be
    // told apart from the boss's.
    GameObject* ordinary = world.Instantiate(*zombieTemplate.Get());
    Kill(*ordinary);

    EXPECT_EQ(Match().GetNumberOfBossesKilled(), 0);
    EXPECT_FALSE(Ui().IsGameFinish());
    const AudioSource* killSound = Object("Canvas/KillSource").GetComponent<AudioSource>();
    EXPECT_TRUE(killSound->IsPlaying());
    // Either clip will do, since the kill sound is one of two.
    EXPECT_TRUE(killSound->clip == "kill1" || killSound->clip == "kill2") << killSound->clip;
    EXPECT_TRUE(Match().GetEffects().front().Get()->IsActiveSelf());
    EXPECT_EQ(Roots("HealthPickup").size(), 1u);

    // Bosses are children of the match object, not roots of the scene, so Roots would not find
    // this one.
    GameObject* boss = Object("Match").FindChild("Boss");
    ASSERT_NE(boss, nullptr);
    Kill(*boss);
    EXPECT_EQ(Match().GetNumberOfBossesKilled(), 1);
    EXPECT_TRUE(Ui().IsGameFinish());
}

TEST_F(KillsTest, ABossBattleIsWonByKillingTheBossesThatCame) {
    // The function makes the list of boss templates from the fixture's own, and came is how many
    // bosses should result when 3 are asked for.
    struct Case {
        const char* name;
        std::function<std::vector<Ref<GameObject>>(const Ref<GameObject>&)> bosses;
        int came;
    };
    // One template yields one boss, as templates are not used twice to make up the number. Three
    // entries with the middle one unset yield two.
    const std::vector<Case> cases{
        {"fewer templates than bosses", [](const Ref<GameObject>& boss) { return std::vector{boss}; }, 1},
        {"a template not set",
         [](const Ref<GameObject>& boss) {
             return std::vector{boss, Ref<GameObject>(), boss};
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommonInfo::bossesToSpawn = 3;
        // Captures the case by reference, so StartMatch has to run in the same round of the loop.
        configureMatch = [&](GameManager& match) { match.bosses = c.bosses(bossTemplate); };
        StartMatch(BattleType::BossBattles);
        EXPECT_EQ(Match().GetNumberOfBossesToSpawn(), c.came);

        // Gathered before the first kill, so the list holds the bosses that came whatever the
        // deaths do to the match's children.
        std::vector<GameObject*> came;
        for (const auto& child : Object("Match").GetChildren()) {
            if (child->GetName() == "Boss") {
                came.push_back(child.get());
            }
        }
        ASSERT_EQ(came.size(), static_cast<std::size_t>(c.came));
        // The match must still be open before each kill, which shows that the win comes with the
        // last boss and not sooner.
        for (GameObject* boss : came) {
            EXPECT_FALSE(Ui().IsGameFinish());
            Kill(*boss);
        }
        EXPECT_TRUE(Ui().IsGameFinish());
    }
}

TEST_F(KillsTest, BulletSlowMotionIsAllowedExactlyForTheLastSniperTarget) {
    StartMatch(BattleType::Sniper);
    std::vector<GameObject*> targets = Roots("SniperTarget");
    ASSERT_EQ(targets.size(), 5u);
    // Runs from 0 to 5 killed, both included, so it covers the state after the last target as
    // well. The answer is yes at 4, with one of five left, and no again at 5.
    for (int killed = 0; killed <= 5; ++killed) {
        EXPECT_EQ(Match().CanPerformBullteSlowMo(), killed == 4) << killed << " killed";
        // The sixth round only asks the question, as there is no target at index 5.
        if (killed < 5) {
            Kill(*targets[static_cast<std::size_t>(killed)]);
        }
    }
    EXPECT_TRUE(Ui().IsGameFinish());
}

TEST_F(KillsTest, AKillShowsAPooledEffectAtItsLocalPositionPlusOffsetAndThrowsAPickupUp) {
    StartMatch(BattleType::Story, 0);
    ASSERT_EQ(Match().GetEffects().size(), 1u);
    GameObject& effect = *Match().GetEffects().front().Get();
    EXPECT_FALSE(effect.IsActiveSelf()) << "the pool starts switched off";

    Kill(Object("Level1/Enemy1"));  // local (3, 0, 1) under a level at x = 100
    EXPECT_TRUE(effect.IsActiveSelf());
    // The local (3, 0, 1) plus an offset of one unit up gives (3, 1, 1). The level's x = 100 is
    // left out; a world position would have x = 103.
    EXPECT_EQ(effect.transform().GetPosition(), glm::vec3(3.0f, 1.0f, 1.0f));
    std::vector<GameObject*> pickups = Roots("HealthPickup");
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0]->transform().GetPosition(), glm::vec3(3.0f, 1.0f, 1.0f));
    // Read before any step, so gravity has not yet changed what the impulse gave.
    const glm::vec3 velocity = pickups[0]->GetComponent<Rigidbody>()->GetVelocity();
    EXPECT_NEAR(velocity.y, 1.0f, 1e-4f) << "one unit of impulse straight up on a body of 1 kg";
    EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);

    // The pool holds one effect, so the second kill moves it, from z = 1 to z = 2, while pickups
    // are made anew and add up to two.
    Kill(Object("Level1/Enemy2"));
    EXPECT_EQ(effect.transform().GetPosition(), glm::vec3(3.0f, 1.0f, 2.0f)) << "the same instance moves";
    EXPECT_EQ(Roots("HealthPickup").size(), 2u);
    EXPECT_EQ(Roots("BloodFx").size(), 1u);
}

TEST_F(KillsTest, ADeadEnemyLosesItsMarkerAtOnceAndItsBodyAfterThreeSeconds) {
    StartMatch(BattleType::Story, 0);
    Step();  // not a winning kill: the win screen would stop the time
    GameObject& enemy = Object("Level1/Enemy0");
    enemy.AddComponent<OffScreenMarker>();
    Kill(enemy);
    // The marker is looked for after one frame, which lets its removal take effect.
    Step();
    EXPECT_EQ(enemy.GetComponent<OffScreenMarker>(), nullptr);

    // Together with the step above, this stays just short of three seconds after the death, and
    // the 0.2 that follows goes past them.
    StepFor(2.8f);
    EXPECT_TRUE(enemy.IsActiveSelf());
    StepFor(0.2f);
    EXPECT_FALSE(enemy.IsActiveSelf());
}

TEST_F(KillsTest, TheEnemyAgentsDeathEventReachesTheMatch) {
    // The death is wired on the template through the agent's event, so the copies the match spawns
    // bring it with them. The test then uses Damage and not the fixture's Kill, because the way
    // from the agent to the match is what it checks.
    GameObject& agentTemplate = world.CreateTemplate("Agent");
    agentTemplate.AddComponent<ZombieDead>();
    EnemyAgent& agent = agentTemplate.AddComponent<EnemyAgent>();
    agent.onDeath.calls.push_back(EditorCall{agentTemplate, "ZombieDead.Dead", {}});
    configureMatch = [&](GameManager& match) { match.enemies = {agentTemplate}; };
    StartMatch(BattleType::Infinite);

    std::vector<GameObject*> agents = Roots("Agent");
    ASSERT_EQ(agents.size(), 5u);
    agents[0]->GetComponent<EnemyAgent>()->Damage(5000, AttackerKind::Player, nullptr, 100, false);
    StepFor(0.5f);
    EXPECT_EQ(Match().GetNumberOfZombiesKilledInfiniteMode(), 1);
}

TEST_F(KillsTest, StoryReplacementsFollowTheFinishCondition) {
    // What a level is set to, whether SetTimer is called first, and how many replacements two
    // kills should then leave.
    struct Case {
        WinType winType;
        int spawnPoints;
        bool semiTimerStarted;
        std::size_t replacements;
    };
    // Two kills give two replacements under TriggerWin and Timer, but none without spawn points. A
    // semi-timer level gives none until it is started. SetTimer then brings three at once, and the
    // kills add two more, which makes 5.
    for (const Case& c : {Case{WinType::TriggerWin, 2, false, 2}, Case{WinType::TriggerWin, 0, false, 0},
                          Case{WinType::Timer, 2, false, 2}, Case{WinType::SemiTimerLevel, 2, false, 0},
                          Case{WinType::SemiTimerLevel, 2, true, 3 + 2}, Case{WinType::GameWin, 2, false, 0},
                          Case{WinType::GameLose, 2, false, 0}}) {
        // The log is shared by the rounds, so lines from an earlier case must not count in this
        // one.
        log.Clear();
        levels[0].winType = c.winType;
        // Long enough that no countdown runs out while the case is checked.
        levels[0].timer = 100.0f;
        levels[0].spawnPoints = c.spawnPoints;
        StartMatch(BattleType::Story, 0);
        if (c.semiTimerStarted) {
            Match().SetTimer();
        }
        KillPlaced(0, 2);
        EXPECT_EQ(Roots("Replacement").size(), c.replacements) << static_cast<int>(c.winType);
        EXPECT_EQ(Logged("is empty"), 0) << static_cast<int>(c.winType);

        // A third enemy dies after the end, and the number of replacements must stay as it was.
        Match().GameFinish();
        Kill(Object("Level1/Enemy2"));
        EXPECT_EQ(Roots("Replacement").size(), c.replacements) << "none once finished";
    }
}

TEST_F(KillsTest, AReplacementWithoutTemplatesIsSkippedWithALineNamingTheList) {
    levels[0].winType = WinType::Timer;
    levels[0].timer = 100.0f;
    levels[0].withReplacements = false;
    StartMatch(BattleType::Story, 0);
    KillPlaced(0, 1);
    // The missing list costs one line in the log for one kill, and the kill itself still counts.
    EXPECT_EQ(Logged("the list zombies is empty"), 1);
    EXPECT_EQ(Match().GetNumberOfZombiesKilled(), 1);
}

TEST_F(KillsTest, AKillWithoutPickupsOrEffectsStillCounts) {
    configureMatch = [](GameManager& match) {
        // Cleared before the match starts, since the pool of effects is built from
        // enemyKillEffects.
        match.pickups.clear();
        match.enemyKillEffects.clear();
    };
    StartMatch(BattleType::Story, 0);
    Step();
    KillPlaced(0, 3);
    // Three kills, one line for each list and kill. The win at the end shows that neither missing
    // list stops the count.
    EXPECT_EQ(Logged("the list pickups is empty"), 3);
    EXPECT_EQ(Logged("the list effects (the pool of enemyKillEffects) is empty"), 3);
    EXPECT_TRUE(Ui().IsGameFinish());
}

TEST_F(KillsTest, WithoutTheInterfaceNothingIsWonButCountingGoesOn) {
    // Has to be set before StartMatch, which builds the scene with or without the interface.
    withUi = false;
    StartMatch(BattleType::Infinite);
    std::vector<GameObject*> zombies = Roots("Zombie");
    for (GameObject* zombie : zombies) {
        Kill(*zombie);
    }
    EXPECT_EQ(Match().GetNumberOfZombiesKilledInfiniteMode(), 5);
    // Asks the match itself, because there is no interface to ask.
    EXPECT_FALSE(Match().IsGameFinish());
    EXPECT_EQ(Roots("HealthPickup").size(), 5u);
}

// ---- Countdowns --------------------------------------------------------------------------------

TEST_F(KillsTest, ACountdownOfThirtyShowsEverySecondAndWinsThirtySecondsAfterItStarted) {
    levels[0].winType = WinType::Timer;
    levels[0].timer = 30.0f;
    levels[0].startCinematicTime = 1.0f;
    StartMatch(BattleType::Story, 0);
    // The countdown begins when the cinematic of 1 second is over, so the times below are measured
    // from then.
    const double start = world.time.time + 1.0;  // the cinematic's end

    const auto shown = TimerTexts(start, 29.9);
    // Thirty texts, from "0:30" at second 0 to "0:1" at second 29. "0:0" would come at 30, just
    // after the watch ends.
    ASSERT_EQ(shown.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(i)].first, i);
        EXPECT_EQ(shown[static_cast<std::size_t>(i)].second, "0:" + std::to_string(30 - i));
    }
    EXPECT_FALSE(Ui().IsGameFinish()) << "29.9 seconds in";
    // Takes the countdown from 29.9 to 30.1 seconds, across the moment when it reaches zero.
    StepFor(0.2f);
    EXPECT_EQ(TextOf("Canvas/TimerBg/TimerText"), "0:0");
    EXPECT_TRUE(Ui().IsGameFinish());
    std::vector<std::string> logged;
    for (int t = 30; t >= 1; --t) {
        logged.push_back(std::to_string(t));
    }
    EXPECT_EQ(NumberLines(), logged) << "each value above 0 is logged before its wait";
}

TEST_F(KillsTest, AFractionalCountdownOvershootsZeroAndWinsAfterThreeSeconds) {
    levels[0].winType = WinType::Timer;
    levels[0].timer = 2.5f;
    StartMatch(BattleType::Story, 0);
    const double start = world.time.time + 1.0;

    const auto shown = TimerTexts(start, 2.9);
    // The value drops by one each second and is shown without its fraction: 2.5 as 0:2, 1.5 as 0:1
    // and 0.5 as 0:0. As 0.5 is still above zero, a third second is waited, and the win comes at 3
    // and not at 2.5.
    const std::vector<std::pair<double, std::string>> expected{{0.0, "0:2"}, {1.0, "0:1"}, {2.0, "0:0"}};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(Ui().IsGameFinish());
    StepFor(0.2f);
    EXPECT_EQ(TextOf("Canvas/TimerBg/TimerText"), "0:0") << "-0.5 shows as 0:0";
    EXPECT_TRUE(Ui().IsGameFinish());
    EXPECT_EQ(NumberLines(), (std::vector<std::string>{"2.5", "1.5", "0.5"}));
}

TEST_F(KillsTest, ACountdownOfZeroWinsAsItStarts) {
    levels[0].winType = WinType::Timer;
    levels[0].timer = 0.0f;
    StartMatch(BattleType::Story, 0);
    // Still inside the cinematic of one second. The countdown has not started, so even a timer of
    // zero must not have won yet.
    StepFor(0.9f);
    EXPECT_FALSE(Ui().IsGameFinish());
    StepFor(0.2f);
    EXPECT_TRUE(Ui().IsGameFinish());
    EXPECT_TRUE(Match().IsGameFinish());
}

TEST_F(KillsTest, APauseHoldsTheCountdownAndAPendingRelease) {
    levels[0].winType = WinType::Timer;
    levels[0].timer = 10.0f;
    levels[0].hiddenEnemies = 1;
    levels[0].numberOfZombiesDeadForHiddenZombies = 1;
    StartMatch(BattleType::Story, 0);
    StepFor(1.0f);
    // One death reaches the threshold of 1, so a release is now pending alongside the running
    // countdown.
    KillPlaced(0, 1);
    EXPECT_EQ(TextOf("Canvas/TimerBg/TimerText"), "0:10");

    Ui().PauseButtonClick();
    // Five seconds are more than either wait would need, so both would show here if the pause did
    // not hold them.
    StepFor(5.0f);
    EXPECT_EQ(TextOf("Canvas/TimerBg/TimerText"), "0:10");
    EXPECT_FALSE(IsShown("Level1/Hidden0"));

    Ui().ResumeButtonClick();
    // After the pause both go on from where they were: the countdown drops from 10 to 9, and the
    // release comes a little over a second after its kill.
    StepFor(1.1f);
    EXPECT_EQ(TextOf("Canvas/TimerBg/TimerText"), "0:9");
    EXPECT_TRUE(IsShown("Level1/Hidden0"));
}

TEST_F(KillsTest, EachSemiTimerStartSpawnsThreeEnemiesAndRunsItsOwnCountdown) {
    levels[0].winType = WinType::SemiTimerLevel;
    levels[0].timer = 5.0f;
    StartMatch(BattleType::Story, 0);
    StepFor(1.0f);

    Match().SetTimer();
    EXPECT_TRUE(Match().IsSemiTimerLevel());
    EXPECT_EQ(Roots("Replacement").size(), 3u);
    EXPECT_EQ(TextOf("Canvas/TimerBg/TimerText"), "0:5");
    StepFor(2.0f);
    // Starts a second countdown while the first has come down to 3. They run side by side and
    // write to the same text, so the newer 5 is what shows.
    Match().SetTimer();
    EXPECT_EQ(Roots("Replacement").size(), 6u);
    EXPECT_EQ(TextOf("Canvas/TimerBg/TimerText"), "0:5");
    // The first countdown logged 5, 4 and 3 at seconds 0, 1 and 2, and the last 5 is the second
    // one's start.
    EXPECT_EQ(NumberLines(), (std::vector<std::string>{"5", "4", "3", "5"}));

    // This makes 5.1 seconds since the first start but only 3.1 since the second, so the win can
    // come only from the first.
    StepFor(3.1f);
    EXPECT_TRUE(Ui().IsGameFinish()) << "the first countdown ends first";
}

}  // namespace
}  // namespace horde::test
