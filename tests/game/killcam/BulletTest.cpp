/*
 * Launches bullets at enemy agents and checks flight time, direction, spin, arrival and the damage
 * delivered. Each test places a target, launches a bullet towards it and steps the world until
 * arrival or for a fixed time. Results are read from the bullet, from the agent's last hit and
 * from the log, whose lines also serve to prove how often and in what order things happen. Bullet
 * motion follows the world's time scale, while the tests count real seconds.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/killcam/KillCamFixture.h"
#include "platform/player/ExplosiveProp.h"

namespace horde::test {
namespace {

class BulletTest : public KillCamTest {
protected:
    /// Real seconds, in frames of `dt`, until the bullet has delivered its kill (at most `limit`).
    float RealSecondsToArrival(const Bullet& bullet, float dt, float limit) {
        // Counts the unscaled frame length, so a slowed world yields a larger result. A bullet
        // that never arrives does not fail here: the sum simply reaches the limit, and the
        // caller's comparison has to catch it.
        float passed = 0.0f;
        while (!bullet.IsEnemyShot() && passed < limit) {
            world.Step(dt);
            passed += dt;
        }
        return passed;
    }
};

TEST_F(BulletTest, TheFlightTakesTheDistanceOverTheSpeedInScaledTime) {
    struct Case {
        float timeScale;
        float realSeconds;
    };
    // 50 units at 100 per second: half a second, less the arrival distance of 1 (0.01 s).
    for (const Case& c : {Case{1.0f, 0.49f}, Case{0.1f, 4.9f}}) {
        SCOPED_TRACE(c.timeScale);
        EnemyAgent& target = Agent("Target" + std::to_string(c.timeScale), glm::vec3(0.0f, 0.0f, 50.0f));
        Bullet& bullet = Launched(glm::vec3(0.0f), target.transform(), 100.0f);
        world.SetTimeScale(c.timeScale);
        const float dt = 1.0f / 100.0f;
        // The 49 units left to fly take 0.49 s of scaled time, which at a scale of 0.1 is 4.9 real
        // seconds. Two frames of tolerance cover the rounding to whole steps.
        EXPECT_NEAR(RealSecondsToArrival(bullet, dt, 10.0f), c.realSeconds, 2.0f * dt);
        EXPECT_TRUE(target.IsDead());
    }
}

TEST_F(BulletTest, AStepLongerThanTheArrivalDistanceDoesNotCarryTheBulletPastItsTarget) {
    // 120 per second in frames of 0.05 s: steps of 6, none of which ends within 1 of 70.8.
    EnemyAgent& target = Agent("Target", glm::vec3(0.0f, 0.0f, 70.8f));
    Bullet& bullet = Launched(glm::vec3(0.0f), target.transform(), 120.0f);
    // Eleven steps reach 66, still 4.8 short; the twelfth reaches 72, already 1.2 beyond. Neither
    // end is within 1 of the target, so arrival has to be noticed during the step itself: 12 x
    // 0.05 s = 0.6 s.
    EXPECT_NEAR(RealSecondsToArrival(bullet, 0.05f, 5.0f), 0.6f, 0.01f) << "the step that passes it arrives";
    EXPECT_TRUE(target.IsDead());
}

TEST_F(BulletTest, ItFliesTowardsTheHitPointAndSpinsItsVisual1200DegreesPerSecond) {
    EnemyAgent& target = Agent("Target", glm::vec3(30.0f, 0.0f, 40.0f));
    Bullet& bullet = Launched(glm::vec3(0.0f), target.transform(), 10.0f);
    // The target lies 50 units away (a 30-40-50 triangle), so the unit direction is 30/50 and
    // 40/50.
    EXPECT_NEAR(glm::distance(bullet.direction, glm::vec3(0.6f, 0.0f, 0.8f)), 0.0f, 1e-5f);
    EXPECT_EQ(bullet.d, 1.0f);
    world.SetTimeScale(0.5f);
    world.Step(0.1f);  // 0.05 s of scaled time
    // 10 units per second for 0.05 s is 0.5 units along (0.6, 0, 0.8). The spin uses the same
    // scaled time: 1200 x 0.05 = 60 degrees.
    EXPECT_NEAR(glm::distance(bullet.transform().GetPosition(), glm::vec3(0.3f, 0.0f, 0.4f)), 0.0f, 1e-4f);
    const glm::quat spun = bullet.visualTransform->GetLocalRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(spun)), 60.0f, 1e-2f);
    // The absolute value accepts a turn in either direction about the axis.
    EXPECT_NEAR(std::abs(glm::axis(spun).z), 1.0f, 1e-4f) << "it turns about its own forward axis";
}

TEST_F(BulletTest, ItArrivesAtExactlyItsArrivalDistanceAndOnlyOnce) {
    struct Case {
        float distance;
        bool arrives;
    };
    for (const Case& c : {Case{1.0f, true}, Case{1.01f, false}}) {
        SCOPED_TRACE(c.distance);
        log.Clear();
        EnemyAgent& target = Agent("Target", glm::vec3(0.0f, 0.0f, 100.0f));
        Bullet& bullet = MakeBullet(glm::vec3(0.0f, 0.0f, 100.0f - c.distance));
        // With no launch speed the bullet stays where it was placed, so the starting distance
        // alone decides whether it arrives.
        bullet.Launch(0.0f, &target.transform(), target.transform().GetPosition());
        Step();
        EXPECT_EQ(bullet.IsEnemyShot(), c.arrives);
        EXPECT_EQ(target.IsDead(), c.arrives);
        EXPECT_EQ(log.Count("Closing Enemy"), c.arrives ? 1 : 0);
        // Both objects go before the next case, which places its own target at the same point.
        world.Destroy(bullet.gameObject());
        world.Destroy(target.gameObject());
        Step();
    }

    // A bullet passing slowly through its hit point stays within the arrival distance for many frames.
    log.Clear();
    EnemyAgent& target = Agent("Slow", glm::vec3(0.0f, 0.0f, 10.0f));
    const Bullet& bullet = Launched(glm::vec3(0.0f, 0.0f, 8.0f), target.transform(), 1.0f);
    StepFor(5.0f);
    // In 5 s the bullet moves from z = 8 to about z = 13. It is within 1 of the hit point from 9
    // to 11, about two seconds of frames, yet the kill must be logged once.
    EXPECT_GT(glm::distance(bullet.transform().GetPosition(), bullet.GetHitPoint()), 2.0f) << "it flies on";
    EXPECT_EQ(log.Count("Closing Enemy"), 1);
    EXPECT_EQ(log.Count("Killed"), 1);
}

TEST_F(BulletTest, ArrivalLogsItsLinesThenKillsTheAgent) {
    EnemyAgent& target = Agent("Target", glm::vec3(0.0f, 0.0f, 5.0f));
    std::vector<std::string> atDeath;
    // Copies the log at the moment of death, so a line written only after the kill would be absent
    // from the copy and the comparison would fail.
    target.AddDeathListener([&](EnemyAgent&) { atDeath = log.Texts(); });
    Launched(glm::vec3(0.0f), target.transform(), 100.0f);
    StepFor(0.1f);
    ASSERT_TRUE(target.IsDead());
    ASSERT_TRUE(target.LastHit().has_value());
    EXPECT_EQ(target.LastHit()->amount, 5000);
    EXPECT_EQ(target.LastHit()->attackerKind, AttackerKind::Player);
    EXPECT_EQ(target.LastHit()->ragdollForce, 100);
    EXPECT_FALSE(target.LastHit()->critical);
    // No match controller here, so no "Gamemanager" line.
    EXPECT_EQ(atDeath, (std::vector<std::string>{"Closing Enemy", "shooting", "Killed"}));
}

TEST_F(BulletTest, AnExplosivePropOnTheTargetTakes500BeforeTheAgentTakes5000) {
    EnemyAgent& target = Agent("Target", glm::vec3(0.0f, 0.0f, 5.0f));
    ExplosiveProp& prop = target.gameObject().AddComponent<ExplosiveProp>();
    prop.hitPoints = 2000.0f;
    float propHitPointsAtDeath = 0.0f;
    // Reading the prop inside the death listener proves the order: 2000 - 500 = 1500 must already
    // hold when the agent dies.
    target.AddDeathListener([&](EnemyAgent&) { propHitPointsAtDeath = prop.HitPoints(); });
    Launched(glm::vec3(0.0f), target.transform(), 100.0f);
    StepFor(0.1f);
    EXPECT_TRUE(target.IsDead());
    EXPECT_EQ(propHitPointsAtDeath, 1500.0f);
    EXPECT_EQ(log.Count("Closing Enemy"), 1);
}

TEST_F(BulletTest, ATargetGoneBeforeArrivalReceivesNothing) {
    EnemyAgent& target = Agent("Target", glm::vec3(0.0f, 0.0f, 5.0f));
    const Bullet& bullet = Launched(glm::vec3(0.0f), target.transform(), 100.0f);
    // The target disappears before the first step. The flight would have needed about 0.04 s, so
    // the 0.1 s stepped below is ample for a hit to show.
    world.Destroy(target.gameObject());
    StepFor(0.1f);
    EXPECT_FALSE(bullet.IsEnemyShot());
    EXPECT_EQ(log.Count("shooting"), 0);
}

}  // namespace
}  // namespace horde::test
