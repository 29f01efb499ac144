/*
 * Runs particle effects in a small world and checks when they play, how their particles move and
 * when they switch their object off. The fixture hands out effects on inactive objects; a test
 * adjusts the settings, activates the object and steps the world in frames of 0.02 s. Switching
 * off happens only at checks 0.5 s apart, so expected times are multiples of 0.5 s, less the
 * frames already stepped. A separate test outside the fixture compares the first effects of two
 * worlds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "platform/PlatformTypes.h"
#include "platform/fx/ParticleEffect.h"

namespace horde::test {
namespace {

class ParticleEffectTest : public ::testing::Test {
protected:
    static constexpr float frame = 0.02f;

    void SetUp() override {
        PlatformTypes::Register();
        // The scene's function adds nothing, so a test's world holds only the objects it creates
        // itself.
        world.RegisterScene("Level", [](Scene&) { return true; });
        world.LoadSceneNow("Level");
    }

    /// An inactive effect object, as a pool keeps it, whose particles live exactly `lifetime`.
    ParticleEffect& PooledEffect(float lifetime) {
        GameObject& object = world.CreateObject("BloodSplat");
        // Switched off before the component is added, so a test can still change settings before
        // the effect first plays.
        object.SetActive(false);
        ParticleEffect& effect = object.AddComponent<ParticleEffect>();
        effect.lifetime = lifetime;
        effect.lifetimeSpread = 0.0f;
        return effect;
    }

    /// Seconds from now until the effect's object switches off, stepping frames of `frame`; -1 when it
    /// is still on after `limit`.
    float SecondsUntilOff(const ParticleEffect& effect, float limit) {
        const GameObject& object = effect.gameObject();
        // The object is looked at before each step, so one already off gives 0. The time is
        // counted here, not read from the world, and so runs on even while the world is paused.
        for (float t = 0.0f; t <= limit; t += frame) {
            if (!object.IsActiveSelf()) {
                return t;
            }
            world.Step(frame);
        }
        return -1.0f;
    }

    World world;
};

TEST_F(ParticleEffectTest, AnEffectSwitchesItsObjectOffAtTheFirstCheckAfterItsParticlesEnd) {
    struct Case {
        float lifetime;
        float switchedOffAt;  ///< the first multiple of the check interval after the particles end
    };
    // With checks every 0.5 s, particles that end at 0.3 s are noticed at 0.5 s and those that end
    // at 1.2 s at 1.5 s. Ending right on a check, at 2.0 s, counts for the next one, at 2.5 s.
    for (const Case c : {Case{0.3f, 0.5f}, Case{1.2f, 1.5f}, Case{2.0f, 2.5f}}) {
        SCOPED_TRACE(c.lifetime);
        ParticleEffect& effect = PooledEffect(c.lifetime);
        effect.gameObject().SetActive(true);
        EXPECT_NEAR(SecondsUntilOff(effect, 5.0f), c.switchedOffAt, frame * 1.5f);
        EXPECT_FALSE(effect.gameObject().IsDestroyPending()) << "switched off, not destroyed";
        EXPECT_FALSE(effect.IsPlaying());
    }
}

TEST_F(ParticleEffectTest, APooledEffectPlaysAgainEachTimeItIsActivated) {
    ParticleEffect& effect = PooledEffect(0.4f);
    effect.count = 10;
    GameObject& object = effect.gameObject();
    for (glm::vec3 kill : {glm::vec3(1, 0, 2), glm::vec3(-5, 0, 7)}) {
        SCOPED_TRACE(kill.x);
        // As the match does: activate first, then move it to the kill.
        object.SetActive(true);
        object.transform().SetPosition(kill + effect.positionOffset);
        // The first particles are expected only in this step, after the move; placing them on
        // activation would leave them where the object was before.
        world.Step(frame);
        ASSERT_EQ(effect.Particles().size(), 10u);
        for (const ParticleEffect::Particle& particle : effect.Particles()) {
            EXPECT_LT(glm::length(particle.position - kill), 0.2f)
                << "they start at the kill, not where it was";
        }
        // One frame has already run, so 0.48 s remain to the check at 0.5 s. The second round
        // gives the same time only if activation restarts the clock.
        EXPECT_NEAR(SecondsUntilOff(effect, 3.0f), 0.5f - frame, frame * 1.5f);
    }
}

TEST_F(ParticleEffectTest, AnEffectEmittedOverADurationKeepsPlayingUntilTheLastParticleEnds) {
    ParticleEffect& effect = PooledEffect(0.5f);
    effect.count = 20;
    effect.duration = 1.0f;
    effect.gameObject().SetActive(true);
    world.Step(frame);
    // Twenty particles over 1 s make about 0.4 a frame, so few can exist after the first step.
    EXPECT_LT(effect.Particles().size(), 5u) << "not all at once";
    // Emission ends at 1 s and the last particle lives 0.5 s more, hence 1.5 s. The tolerance of
    // two frames also covers the frame stepped above.
    EXPECT_NEAR(SecondsUntilOff(effect, 5.0f), 1.5f, frame * 2.0f);
}

TEST_F(ParticleEffectTest, ParticlesFlyOutWithinTheConeFallAndFade) {
    ParticleEffect& effect = PooledEffect(1.0f);
    effect.speed = 5.0f;
    effect.spread = 30.0f;
    effect.gameObject().SetActive(true);
    world.Step(frame);
    for (const ParticleEffect::Particle& particle : effect.Particles()) {
        const float cosine = glm::dot(glm::normalize(particle.velocity), glm::vec3(0, 1, 0));
        // The spread is the cone's full angle, so a particle may lean at most 15 degrees from
        // straight up. The slack of 0.01 in the cosine stretches that to about 17 degrees.
        EXPECT_GE(cosine, std::cos(glm::radians(15.0f)) - 0.01f);
    }
    // A copy, because the live particles are compared with it after another 25 frames. Those 0.5 s
    // are within the 1 s lifetime, so none may have gone and the indices still match.
    const std::vector<ParticleEffect::Particle> early = effect.Particles();
    for (int i = 0; i < 25; ++i) {
        world.Step(frame);
    }
    ASSERT_EQ(effect.Particles().size(), early.size());
    for (std::size_t i = 0; i < early.size(); ++i) {
        EXPECT_LT(effect.Particles()[i].velocity.y, early[i].velocity.y) << "gravity slows the rise";
        EXPECT_LT(effect.ColorOf(effect.Particles()[i]).a, effect.ColorOf(early[i]).a);
    }
}

TEST_F(ParticleEffectTest, WhileTheGameIsPausedAnEffectWaits) {
    ParticleEffect& effect = PooledEffect(0.2f);
    effect.gameObject().SetActive(true);
    world.Step(frame);
    world.SetTimeScale(0.0f);
    // -1 means still on after 3 s of frames, though unpaused it would go off at 0.5 s.
    EXPECT_EQ(SecondsUntilOff(effect, 3.0f), -1.0f);
    EXPECT_FALSE(effect.Particles().empty());
    world.SetTimeScale(1.0f);
    // Above 0 rules out both staying on for good, -1, and being off at the moment the game
    // resumes, 0.
    EXPECT_GT(SecondsUntilOff(effect, 3.0f), 0.0f);
}

TEST_F(ParticleEffectTest, BadSettingsAreReportedAndPlayNothing) {
    LogCapture log;
    ParticleEffect& effect = PooledEffect(1.0f);
    effect.count = -3;
    effect.gameObject().SetActive(true);
    // The report must come on activation, before any frame is stepped.
    EXPECT_TRUE(
        log.Contains("/BloodSplat: ParticleEffect needs a count, lifetime and duration of 0 or more"));
    world.Step(frame);
    EXPECT_TRUE(effect.Particles().empty());
    // Even an effect that plays nothing goes off at the first check, so its object does not stay
    // active.
    EXPECT_NEAR(SecondsUntilOff(effect, 2.0f), 0.5f - frame, frame * 1.5f);
}

}  // namespace
}  // namespace horde::test

namespace horde::test {
namespace {

/// The particles' positions after a few frames of the first effect of a new world.
std::vector<float> FirstEffectOfANewWorld() {
    World world;
    world.RegisterScene("Level", [](Scene&) { return true; });
    world.LoadSceneNow("Level");
    ParticleEffect& effect = world.CreateObject("BloodSplat").AddComponent<ParticleEffect>();
    for (int i = 0; i < 3; ++i) {
        world.Step(0.02f);
    }
    std::vector<float> positions;
    for (const ParticleEffect::Particle& particle : effect.Particles()) {
        positions.insert(positions.end(), {particle.position.x, particle.position.y, particle.position.z});
    }
    return positions;
}

TEST(ParticleEffectSeedTest, TheFirstEffectOfEachWorldPlaysAlike) {
    // A replay runs in the process that recorded; the effects of its world must not follow the first's.
    const std::vector<float> first = FirstEffectOfANewWorld();
    // Without this, two worlds that both played nothing would compare equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(FirstEffectOfANewWorld(), first);
}

}  // namespace
}  // namespace horde::test
