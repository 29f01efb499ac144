/*
 * Checks the player's health, death, injector, last hit time and weapon lookup against a rig built
 * in a fresh world for each test. Simple cases write a field such as health, make one call and
 * read the result back, often without stepping a frame. The death cases run longer: setup installs
 * a game hook and gets the player sprinting in bullet time, the test deals the damage, and the
 * hook copies the player's state at the moment it is called. Comparing that copy with the state
 * afterwards shows the order of the steps inside dying, not just their outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/player/PlayerController.h"
#include "platform/player/PlayerKitFixture.h"
#include "platform/player/PlayerKitHooks.h"

namespace horde::test {
namespace {

class PlayerControllerTest : public PlayerKitTest {
protected:
    // The rig has to stay declared before the reference below, which is bound from it during
    // construction.
    PlayerRig rig = BuildPlayer();
    PlayerController& player = *rig.player;
};

struct HealCase {
    const char* name;
    float health;
    float amount;
    float expected;
};

class HealTest : public PlayerControllerTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealTest, RaisesHealthUpToTheMaximumAndNeverBelowOne) {
    const HealCase& c = GetParam();
    player.maxHealth = 100.0f;
    player.health = c.health;
    player.Heal(c.amount, false);
    EXPECT_FLOAT_EQ(player.GetHealth(), c.expected);
}

// The cases trace both limits: 50 + 30 gives 80, while 70 + 50 would be 120 and stops at 100.
// Healing works from exactly 1 upwards, so 1 becomes 11, but 0.99, 0 and -20 stay as they are: a
// heal must not bring back a player whose health has fallen below one.
INSTANTIATE_TEST_SUITE_P(Cases, HealTest,
                         ::testing::Values(HealCase{"within_maximum", 50.0f, 30.0f, 80.0f},
                                           HealCase{"capped_at_maximum", 70.0f, 50.0f, 100.0f},
                                           HealCase{"at_maximum", 100.0f, 10.0f, 100.0f},
                                           HealCase{"exactly_one_heals", 1.0f, 10.0f, 11.0f},
                                           HealCase{"just_below_one", 0.99f, 50.0f, 0.99f},
                                           HealCase{"zero", 0.0f, 50.0f, 0.0f},
                                           HealCase{"negative_after_fatal_hit", -20.0f, 80.0f, -20.0f}),
                         CaseName());

// Capping the sum with a plain minimum would pull 150 down to the maximum, so a heal on an
// overfull player must leave the health alone.
TEST_F(PlayerControllerTest, HealAboveAnOverfullMaximumKeepsTheHealth) {
    player.health = 150.0f;
    player.Heal(10.0f, false);
    EXPECT_FLOAT_EQ(player.GetHealth(), 150.0f);
}

TEST_F(PlayerControllerTest, NegativeHealAndDamageAreRefusedWithTheObjectNamed) {
    player.health = 50.0f;
    player.Heal(-10.0f, false);
    player.TakeDamage(-10.0f);
    EXPECT_FLOAT_EQ(player.GetHealth(), 50.0f);
    // One log entry for the refused heal and one for the refused damage, each carrying the body's
    // path.
    EXPECT_EQ(log.Count(rig.body->Path()), 2);
}

TEST_F(PlayerControllerTest, StartingSetsTheTimeScaleBackToOne) {
    // No frame has run yet, so the following step is the player's start, which has to undo a scale
    // of zero left behind in the world.
    world.SetTimeScale(0.0f);
    Step();
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
}

/// What the game's death hook saw of the player when it was called.
struct DeathSnapshot {
    bool bulletTime;
    float timeScale;
    std::vector<std::string> clipsPlayed;
    glm::vec2 moveInput;
    bool sprinting;
};

struct DeathCase {
    const char* name;
    bool drowning;
    const char* sound;
};

class DeathTest : public PlayerControllerTest, public ::testing::WithParamInterface<DeathCase> {
protected:
    std::vector<DeathSnapshot> deaths;

    void SetUp() override {
        // The hook captures this fixture but is stored in a shared object, so the base fixture's
        // destructor has to reset it before another test runs.
        PlayerKitHooks::Get().onPlayerDeath = [this] {
            deaths.push_back({player.IsBulletTime(), world.time.timeScale, audio->PlayedClips(),
                              player.MoveInput(), player.IsSprinting()});
        };
        // This frame must come before bullet time begins, because starting sets the time scale
        // back to one and would cancel the slowdown.
        Step();  // started
        world.input.Press(Key::W);
        world.input.Press(Key::LeftShift);
        player.StartBulletTime();
        Step();
        // These three checks give the death test its meaning: a player who never sprinted, moved
        // or slowed time would pass the later "stopped" checks for nothing.
        ASSERT_TRUE(player.IsSprinting());
        ASSERT_GT(player.MoveInput().y, 0.0f);
        ASSERT_FLOAT_EQ(world.time.timeScale, player.bulletTimeScale);
    }
};

TEST_P(DeathTest, EndsBulletTimePlaysTheSoundStopsMovingThenCallsTheGameOnce) {
    player.SetDrowning(GetParam().drowning);
    // The player begins with 100 health: the first hit leaves 40 and no death, the second leaves
    // -20 and kills. The third must be ignored, or the health would read -80 and the hook would
    // run again.
    player.TakeDamage(60.0f);
    EXPECT_TRUE(deaths.empty());
    player.TakeDamage(60.0f);
    player.TakeDamage(60.0f);  // already dead
    Step(3);                   // W and LeftShift are still held

    ASSERT_EQ(deaths.size(), 1u);
    const DeathSnapshot& seen = deaths.front();
    EXPECT_FALSE(seen.bulletTime);
    EXPECT_FLOAT_EQ(seen.timeScale, 1.0f);
    // The clip is already in the list when the hook runs, so the sound is played before the game
    // is told.
    EXPECT_EQ(seen.clipsPlayed, std::vector<std::string>{GetParam().sound});
    EXPECT_EQ(seen.moveInput, glm::vec2(0.0f));
    EXPECT_FALSE(seen.sprinting);

    ASSERT_EQ(audio->Plays().size(), 1u);
    EXPECT_FLOAT_EQ(audio->Plays().front().voice.volume, 1.0f);
    EXPECT_TRUE(player.IsDead());
    EXPECT_FLOAT_EQ(player.GetHealth(), -20.0f);
    // Checked again after three frames with the keys held, so a dead player must not read the
    // input afresh.
    EXPECT_EQ(player.MoveInput(), glm::vec2(0.0f));
    EXPECT_FALSE(player.IsSprinting());
}

INSTANTIATE_TEST_SUITE_P(Cases, DeathTest,
                         ::testing::Values(DeathCase{"on_land", false, "player_death"},
                                           DeathCase{"drowning", true, "player_drown"}),
                         CaseName());

TEST_F(PlayerControllerTest, DeathWithoutAGameHookStillRunsOnce) {
    // The fixture leaves the hooks empty, so dying has to work without one, and the second hit
    // must not play the sound again.
    player.TakeDamage(500.0f);
    player.TakeDamage(500.0f);
    EXPECT_TRUE(player.IsDead());
    EXPECT_EQ(PlayCount("player_death"), 1);
}

TEST_F(PlayerControllerTest, ActivateInjectorShowsTheInjectorObject) {
    GameObject& injector = world.CreateObject("Injector");
    injector.SetActive(false);
    player.injector = &injector;
    // Sent by name rather than called directly, so the test also covers the player answering this
    // message.
    rig.body->SendMessage("ActivateInjector");
    EXPECT_TRUE(injector.IsActiveSelf());
}

TEST_F(PlayerControllerTest, ActivateInjectorWithoutAnInjectorIsRefusedWithTheObjectNamed) {
    player.ActivateInjector();
    EXPECT_EQ(log.Count(rig.body->Path()), 1);
}

TEST_F(PlayerControllerTest, LastHitTimeIsTheScaledTimeOfTheLastRefresh) {
    // A negative time stands for "never hit" until the first refresh.
    EXPECT_LT(player.LastHitTime(), 0.0);
    Step();
    world.SetTimeScale(0.5f);
    Step(32);
    player.RefreshLastHitTime();
    // The first frame runs at full scale and adds 1/64 s; the next 32 frames at half scale add
    // 32/64 × 0.5 = 0.25 s. The scale is halved after the first frame because starting would reset
    // it.
    EXPECT_DOUBLE_EQ(player.LastHitTime(), frameTime + 0.25);
}

TEST_F(PlayerControllerTest, CurrentWeaponComesFromTheSwitcherInTheChildren) {
    Step();
    // The switcher sits two levels below the body, under the head, so the lookup must reach past
    // direct children.
    EXPECT_EQ(player.GetWeaponSwitcher(), rig.switcher);
    EXPECT_EQ(player.CurrentWeapon(), rig.rifle);
}

}  // namespace
}  // namespace horde::test
