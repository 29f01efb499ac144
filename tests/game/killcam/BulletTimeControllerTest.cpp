/*
 * Drives the kill-cam director through its bullet phase, its target phase and its finish, and
 * checks cameras, time scale, player control and clean-up. A shot launches a bullet and hands it
 * to the director, which picks a fitting track and dolly to follow it; near the target it switches
 * to a second track, normally in slow motion, and later ends the sequence. Tests reach these
 * stages by stepping the world and watch the active state of the camera brain to tell whether the
 * kill-cam is running. A parameterised suite at the end covers skipping it by input, which depends
 * on a saved setting.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "CaseName.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/ScopedCurrentPreferenceStore.h"
#include "game/killcam/KillCamFixture.h"
#include "game/settings/SettingsController.h"
#include "game/state/SavedKeys.h"

namespace horde::test {
namespace {

/// A director with a 20-unit bullet track and a dolly, shooting at a target 50 units down +z.
class BulletTimeControllerTest : public KillCamTest {
protected:
    BulletTrackPathController& straight = BulletTrack("Straight", {{0, 0, 0}, {0, 0, 20}}, {1, 2, 3});
    BulletTrackPathController& placeholderTrack = BulletTrack("Placeholder", {{0, 0, 0}, {0, 0, 1}});
    EnemyTrackPathController& front = TargetTrack("Front", {0, 2, 0}, {4, 2, 4}, {0});
    CameraCartController& dolly = Dolly("Dolly");
    CameraCartController& targetDolly = Dolly("TargetDolly", 1.5f);
    KillCamPlayer player = MakePlayer();
    EnemyAgent& target = Agent("Target", {0, 0, 50});

    // The first entry of each list is a placeholder that the director drops, so the usable choices
    // are the straight track for the bullet and one front track for the target. Both bullet
    // entries accept 0 to 1000 units, which leaves the choice independent of the shot's length.
    BulletTimeController& StandardDirector() {
        return Director({Candidate(placeholderTrack, dolly, 0, 1000), Candidate(straight, dolly, 0, 1000)},
                        {Candidate(front, targetDolly), Candidate(front, targetDolly)}, player);
    }

    /// Launches a bullet at the target from `distance` units before it and starts the kill-cam.
    Bullet& Shoot(BulletTimeController& director, float distance = 50.0f, float force = 100.0f) {
        // The bullet has to be launched before the director starts, because the sequence is handed
        // a bullet already in flight. Distance is measured back along z: 50 units before a target
        // at z = 50 is the origin.
        Bullet& bullet =
            Launched(target.transform().GetPosition() - glm::vec3(0, 0, distance), target.transform(), force);
        director.StartSequence(bullet, target.transform().GetPosition());
        return bullet;
    }

    /// Steps until the director has entered its target phase (at most two seconds).
    void StepToTargetPhase(const BulletTimeController& director) {
        for (int i = 0; i < 120 && !director.IsLastCameraActive(); ++i) {
            Step();
        }
        // A fatal assertion in a helper returns only from the helper; the calling test is marked
        // as failed but carries on with its next statement.
        ASSERT_TRUE(director.IsLastCameraActive());
    }

    bool BrainActive(const BulletTimeController& director) const {
        return director.cameraBrain->gameObject().IsActiveInHierarchy();
    }
};

TEST_F(BulletTimeControllerTest, OnlyCandidatesStrictlyBetweenTheirDistancesAreUsed) {
    struct Case {
        float distance;
        bool followed;
    };
    // The placeholder would accept all three shots, so the rejected ones also show that it is not
    // consulted. Both bounds are exclusive: 10 and 50 fail, 30 passes.
    BulletTimeController& director = Director(
        {Candidate(placeholderTrack, dolly, 0, 1000), Candidate(straight, dolly, 10, 50)}, {}, player);
    for (const Case& c : {Case{10.0f, false}, Case{30.0f, true}, Case{50.0f, false}}) {
        SCOPED_TRACE(c.distance);
        Shoot(director, c.distance);
        // The last shot follows an accepted one with no step between, so starting a sequence that
        // finds no track must also clear the bullet followed before.
        EXPECT_EQ(director.GetActiveBullet() != nullptr, c.followed);
    }
}

TEST_F(BulletTimeControllerTest, ThePlaceholderEntriesAreNeverUsed) {
    // The placeholders fit every shot; the real entries fit none, and the target list has no real entry.
    BulletTimeController& director =
        Director({Candidate(straight, dolly, 0, 1000), Candidate(straight, dolly, 200, 300)},
                 {Candidate(front, targetDolly)}, player);
    // Only the entry for 200 to 300 units survives, and the 50-unit shot below does not fit it.
    EXPECT_EQ(director.bulletTackingSetup.size(), 1u);
    EXPECT_TRUE(director.enemyTrackingSetup.empty());
    const Bullet& bullet = Shoot(director);
    EXPECT_EQ(director.GetActiveBullet(), nullptr);
    EXPECT_FALSE(BrainActive(director));
    EXPECT_TRUE(player.controller->IsEnabled()) << "without a track the player keeps control";
    StepFor(1.0f);
    EXPECT_TRUE(target.IsDead()) << "the bullet still flies and kills";
    EXPECT_TRUE(bullet.gameObject().IsActiveInHierarchy()) << "and the director never destroys it";
    EXPECT_EQ(world.time.timeScale, 1.0f);
}

TEST_F(BulletTimeControllerTest, TwoClearCandidatesAreChosenAboutEqually) {
    BulletTrackPathController& other = BulletTrack("Other", {{0, 0, 0}, {0, 0, 20}});
    BulletTimeController& director =
        Director({Candidate(placeholderTrack, dolly, 0, 1000), Candidate(straight, dolly, 0, 1000),
                  Candidate(other, dolly, 0, 1000)},
                 {}, player);
    std::map<std::string, int> chosen;
    constexpr int shots = 400;
    for (int i = 0; i < shots; ++i) {
        Bullet& bullet = Shoot(director);
        ASSERT_NE(director.GetTrackInstance(), nullptr);
        ++chosen[director.GetTrackInstance()->gameObject().GetName()];
        // The track is a child of the bullet and goes with it, but the dolly has to be destroyed
        // separately, or 400 of them would pile up.
        world.Destroy(bullet.gameObject());
        world.Destroy(director.GetDollyInstance()->gameObject());
    }
    EXPECT_EQ(chosen.size(), 2u);
    // The expected count is 200 with a tolerance of 40. For a fair choice over 400 shots the
    // standard deviation is 10, so chance alone very rarely fails this.
    EXPECT_NEAR(chosen["Straight"], shots / 2, shots / 10);
    EXPECT_NEAR(chosen["Other"], shots / 2, shots / 10);
}

TEST_F(BulletTimeControllerTest, TheBulletPhaseRidesATrackOnTheBulletAtTheSpeedOfItsFlight) {
    BulletTimeController& director = StandardDirector();
    Bullet& bullet = Shoot(director, 50.0f, 100.0f);

    ASSERT_EQ(director.GetActiveBullet(), &bullet);
    const SmoothTrack* track = director.GetTrackInstance();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->gameObject().GetParent(), &bullet.gameObject());
    EXPECT_EQ(track->transform().GetLocalPosition(), glm::vec3(1, 2, 3)) << "the template's world placement";
    const CameraCartController* cart = director.GetDollyInstance();
    ASSERT_NE(cart, nullptr);
    // 20 units of track in the 0.5 s the bullet needs for its 50 units.
    EXPECT_NEAR(cart->cart->speed, 40.0f, 1e-3f);
    EXPECT_EQ(cart->cart->track.Get(), track);
    EXPECT_EQ(cart->virtualCamera->lookAt.Get(), &bullet.transform());

    EXPECT_TRUE(BrainActive(director));
    EXPECT_FALSE(player.controller->IsEnabled());
    EXPECT_FALSE(player.cameraControl->IsActiveSelf());
    EXPECT_FALSE(player.weaponCamera->IsActiveSelf());
    EXPECT_EQ(world.time.timeScale, 1.0f);
}

TEST_F(BulletTimeControllerTest, TheTargetPhaseStartsOnceInSlowMotionAndEndsThreeRealSecondsLater) {
    BulletTimeController& director = StandardDirector();
    Bullet& bullet = Shoot(director);
    // These handles turn false once their object is destroyed, so they can be tested after the
    // phase change, when a plain pointer would dangle.
    const Ref<GameObject> bulletTrack = director.GetTrackInstance()->gameObject();
    const Ref<GameObject> bulletDolly = director.GetDollyInstance()->gameObject();
    StepToTargetPhase(director);
    // The switch comes close to the target, less than 10 units away, and before the bullet has to
    // have arrived.
    EXPECT_LT(glm::distance(bullet.transform().GetPosition(), director.GetTargetPosition()), 10.0f);
    EXPECT_EQ(world.time.timeScale, 0.2f);
    // One more frame lets the destruction of the first phase's objects take effect before the
    // handles are read.
    Step();
    EXPECT_FALSE(bulletTrack) << "the bullet phase's track and dolly are gone";
    EXPECT_FALSE(bulletDolly);
    const SmoothTrack* track = director.GetTrackInstance();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->gameObject().GetParent(), nullptr);
    // The target track is a root object placed at the target, unlike the bullet track, so it does
    // not move with the bullet.
    EXPECT_EQ(track->transform().GetPosition(), target.transform().GetPosition());
    EXPECT_EQ(director.GetDollyInstance()->cart->speed, 1.5f) << "the target dolly keeps its own speed";
    EXPECT_EQ(director.GetDollyInstance()->virtualCamera->lookAt.Get(), &target.transform());

    // Many frames near the target, one target phase: the same target track and dolly throughout.
    const Ref<GameObject> targetTrack = track->gameObject();
    const Ref<GameObject> targetCart = director.GetDollyInstance()->gameObject();
    // Stops short of the three-second finish. At a time scale of 0.2 this is only 0.56 s of scaled
    // time, so the checks here and below tell a real-time delay from a scaled one.
    StepFor(2.8f);
    EXPECT_TRUE(targetTrack && targetCart);
    EXPECT_EQ(Roots("Front").size(), 1u);
    EXPECT_EQ(Roots("TargetDolly").size(), 1u);
    EXPECT_TRUE(target.IsDead());
    EXPECT_TRUE(BrainActive(director));
    EXPECT_EQ(world.time.timeScale, 0.2f);

    // Together with the earlier frames this passes three real seconds by about three frames,
    // enough for the finish to run. A delay in scaled time would need 15 real seconds.
    StepFor(0.2f + 2.0f / 60.0f);
    EXPECT_FALSE(BrainActive(director));
    EXPECT_EQ(world.time.timeScale, 1.0f);
    EXPECT_EQ(director.GetActiveBullet(), nullptr);
    // The finish destroys the target track, dolly and bullet, and they are looked for only after
    // one further frame.
    Step();
    EXPECT_TRUE(Roots("Front").empty());
    EXPECT_TRUE(Roots("TargetDolly").empty());
    EXPECT_TRUE(Roots("Bullet").empty());
    EXPECT_FALSE(player.controller->IsEnabled()) << "the player's controls are not given back";
}

TEST_F(BulletTimeControllerTest, WithoutAClearTargetTrackTimeIsNotSlowedAndTheFinishStillComes) {
    // Something on the excluded layer 0 stands right by the target.
    GameObject& wall = world.CreateObject("Wall");
    wall.transform().SetPosition({1, 2, 50});
    wall.AddComponent<BoxCollider>();
    BulletTimeController& director = StandardDirector();
    Shoot(director);
    StepToTargetPhase(director);
    EXPECT_EQ(world.time.timeScale, 1.0f);
    EXPECT_EQ(log.Count("Wall"), 1) << "the rejected target track names what blocks it";
    EXPECT_EQ(log.Count("not free"), 1);
    // The finish is due three seconds after the target phase starts even though time runs at full
    // speed: at 2.9 s the camera is still on, at 3.1 s it is off.
    StepFor(2.9f);
    EXPECT_TRUE(BrainActive(director));
    StepFor(0.2f);
    EXPECT_FALSE(BrainActive(director));
    Step();
    EXPECT_TRUE(Roots("Bullet").empty());
    EXPECT_TRUE(Roots("Dolly").empty());
}

TEST_F(BulletTimeControllerTest, ATargetGoneBeforeTheTargetPhaseGetsNoCameraButTheFinishComes) {
    BulletTimeController& director = StandardDirector();
    Shoot(director);
    // Destroyed right after the shot, so the director must notice by itself that the target is
    // gone when the bullet gets near the stored position.
    world.Destroy(target.gameObject());
    StepToTargetPhase(director);
    // No dolly means no target camera, and time stays at full speed as when the track is blocked.
    EXPECT_EQ(director.GetDollyInstance(), nullptr);
    EXPECT_EQ(world.time.timeScale, 1.0f);
    StepFor(3.1f);
    EXPECT_FALSE(BrainActive(director));
    EXPECT_EQ(director.GetActiveBullet(), nullptr);
}

// One way of pressing, or not pressing, something during the kill-cam. The input is a plain
// function pointer, so the lambdas in the table must not capture anything.
struct SkipCase {
    const char* name;
    bool skipSetting;
    bool inTargetPhase;
    void (*press)(Input&);
    bool skipped;
};

class KillCamSkipTest : public BulletTimeControllerTest, public ::testing::WithParamInterface<SkipCase> {
protected:
    // A destructor body runs before the members are destroyed, so the loaded settings are dropped
    // while the store they came from still exists.
    ~KillCamSkipTest() override { SettingsController::Forget(); }
    // Must stay above the scoped object, which is constructed from it and must be destroyed first.
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore currentStore{store};
};

TEST_P(KillCamSkipTest, AnyKeyOrButtonEndsTheKillCamAtOnceWhenThePlayerAskedForIt) {
    const SkipCase& c = GetParam();
    SavedKeys::skipKillCam.Write(store, c.skipSetting);
    // The setting is written straight to the store, so it has to be reloaded before the director
    // can see the case's value.
    SettingsController::Reload();
    BulletTimeController& director = StandardDirector();
    // The button is held from before the shot and released a frame later. Neither the hold nor the
    // release may count as a skip, which the assertion below confirms before the real input is
    // tried.
    world.input.PressMouse(0);  // the shot itself: never the skip
    Shoot(director);
    Step();
    world.input.ReleaseMouse(0);
    Step();
    ASSERT_TRUE(BrainActive(director));
    if (c.inTargetPhase) {
        StepToTargetPhase(director);
    }
    // Pressed for a single frame and then released, so one frame must be enough for the director
    // to react.
    c.press(world.input);
    Step();
    world.input.ReleaseAll();
    EXPECT_EQ(!BrainActive(director), c.skipped);
    if (c.skipped) {
        EXPECT_TRUE(target.IsDead()) << "the skipped shot still kills";
        EXPECT_EQ(world.time.timeScale, 1.0f);
        EXPECT_EQ(director.GetActiveBullet(), nullptr);
        EXPECT_EQ(log.Count("kill cam skipped"), 1);
        // Runs past the three seconds after which the normal finish would come, to show that it
        // does not disturb an ended sequence.
        StepFor(3.5f);
        EXPECT_FALSE(BrainActive(director)) << "the finish that was due changes nothing";
        EXPECT_TRUE(Roots("Bullet").empty());
    }
}

// The first and fourth cases press the same key and differ only in the setting, while the last has
// the setting on without input; a skip therefore needs both.
INSTANTIATE_TEST_SUITE_P(
    Cases, KillCamSkipTest,
    ::testing::Values(
        SkipCase{"key_in_the_bullet_phase", true, false, [](Input& in) { in.Press(Key::G); }, true},
        SkipCase{"click_in_the_target_phase", true, true, [](Input& in) { in.PressMouse(1); }, true},
        SkipCase{"gamepad_button", true, false, [](Input& in) { in.PressGamepad(GamepadButton::B); }, true},
        SkipCase{"setting_off", false, false, [](Input& in) { in.Press(Key::G); }, false},
        SkipCase{"nothing_pressed", true, false, [](Input&) {}, false}),
    [](const ::testing::TestParamInfo<SkipCase>& param) { return CaseName(param.param.name); });

}  // namespace
}  // namespace horde::test
