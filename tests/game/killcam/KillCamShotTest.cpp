/*
 * Drives a sniper match up to the hit that can start the kill camera. The constructor extends the
 * target template and sets configureMatch, which builds the director and the sniper weapon in the
 * match's scene. StartWaveAfterKills starts the match, kills some targets and places the muzzle,
 * then Hit passes a hit straight to WeaponHitExtension. Depending on the weapon, the targets left
 * and the bullet template, that hit either launches a bullet that kills on arrival or deals plain
 * damage at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/reflect/EditorCall.h"
#include "engine/render/Camera.h"
#include "game/fixtures/MatchFixture.h"
#include "game/killcam/Bullet.h"
#include "game/killcam/BulletTimeController.h"
#include "game/killcam/BulletTrackPathController.h"
#include "game/killcam/CameraCartController.h"
#include "game/killcam/SniperWeapon.h"
#include "game/killcam/TimeScaleController.h"
#include "game/killcam/WeaponHitExtension.h"
#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothTrack.h"
#include "platform/camrig/VirtualCamera.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/player/PlayerController.h"
#include "platform/player/Weapon.h"
#include "platform/player/WeaponHit.h"

namespace horde::test {
namespace {

constexpr int rifleSlot = 20;
// The slot number is also part of the weapon object's name: slot 21 is the object Weapon21 that
// configureMatch looks up.
constexpr int sniperSlot = 21;

/// A sniper match whose targets are real agents (dying through their death event), whose slot 21
/// holds a sniper weapon, and whose scene holds the kill-cam director with one bullet track.
class KillCamShotTest : public MatchFixture {
protected:
    KillCamShotTest() {
        // The components go on the template, before a match starts, so that the targets spawned
        // from it carry a collider and an agent.
        GameObject& target = *sniperTargetTemplate.Get();
        target.AddComponent<CapsuleCollider>().center = glm::vec3(0.0f, 0.9f, 0.0f);
        EnemyAgent& agent = target.AddComponent<EnemyAgent>();
        agent.hostileToPlayer = false;
        agent.wanderMode = WanderMode::FollowRoute;
        agent.onDeath.calls.push_back(EditorCall{target, "ZombieDead.Dead", {}});

        // The bullet, track and dolly are templates made once here; configureMatch only hands out
        // references to them.
        GameObject& bullet = world.CreateTemplate("TestBullet");
        bulletTemplate = bullet.AddComponent<Bullet>();
        GameObject& track = world.CreateTemplate("TestTrack");
        track.AddComponent<SmoothTrack>().waypoints = {{1, 0, -2}, {1, 0, 2}};
        track.AddComponent<BulletTrackPathController>().path = track.GetComponent<SmoothTrack>();
        GameObject& dolly = world.CreateTemplate("TestDolly");
        dolly.AddComponent<DollyCart>();
        dolly.AddComponent<CameraCartController>();
        dolly.AddComponent<VirtualCamera>();
        BulletTrackingSetup candidate;
        candidate.avaliableTrack = track.GetComponent<BulletTrackPathController>();
        candidate.avaliableDolly = dolly.GetComponent<CameraCartController>();
        // The range is far wider than the 50 units of the test shot, so distance does not rule the
        // candidate out.
        candidate.maxDistance = 10000.0f;

        // The candidate is captured by value because the lambda runs after this constructor has
        // returned and its locals are gone.
        configureMatch = [this, candidate](GameManager& match) {
            Scene& scene = match.gameObject().GetScene();
            GameObject& killCam = scene.CreateObject("KillCam");
            killCam.AddComponent<TimeScaleController>();
            BulletTimeController& director = killCam.AddComponent<BulletTimeController>();
            GameObject& brain = scene.CreateObject("Brain", &killCam);
            // The brain is switched off before its camera and CameraBrain are added, so it starts
            // out inactive.
            brain.SetActive(false);
            brain.AddComponent<Camera>();
            director.cameraBrain = brain.AddComponent<CameraBrain>();
            // The first entry of each list is a placeholder, so the candidate appears twice to
            // offer one usable bullet track, and the enemy list offers none.
            director.bulletTackingSetup = {candidate, candidate};
            director.enemyTrackingSetup = {TargetTrackingSetup{}};
            director.shootingController = match.player;

            GameObject& weapon = *match.player->gameObject().FindChild("Weapons/Weapon21");
            SniperWeapon& sniper = weapon.AddComponent<SniperWeapon>();
            sniper.isSniper = true;
            sniper.bulletTemplate = bulletTemplate;
            // The muzzle is a child of the weapon; StartWaveAfterKills moves it to a fixed place
            // relative to the target.
            sniper.bulletSpawnTransform = scene.CreateObject("Muzzle", &weapon).transform();
            sniper.shootingForce = 100.0f;
            sniper.bulletTimeController = director;
        };
    }

    Weapon& WeaponIn(int slot) const {
        return *Object("Player/Weapons/Weapon" + std::to_string(slot)).GetComponent<Weapon>();
    }
    SniperWeapon& Sniper() const { return *WeaponIn(sniperSlot).gameObject().GetComponent<SniperWeapon>(); }
    PlayerController& Player() const { return *Match().player; }

    /// Starts a wave of five and counts `kills` of them; the fifth target is returned.
    EnemyAgent& StartWaveAfterKills(int kills) {
        StartMatch(BattleType::Sniper);
        const std::vector<GameObject*> targets = Roots("SniperTarget");
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        // The lines below still rely on the list not being empty.
        EXPECT_EQ(targets.size(), 5u);
        for (int i = 0; i < kills; ++i) {
            // Kills run from the front of the list and the returned target is the back one, so
            // `kills` may be at most 4 if that target is to be alive.
            Kill(*targets[static_cast<std::size_t>(i)]);
        }
        EnemyAgent& last = *targets.back()->GetComponent<EnemyAgent>();
        // The muzzle 50 units before the target, so the bullet's flight is half a second.
        Sniper().bulletSpawnTransform->SetPosition(last.transform().GetPosition() + glm::vec3(0, 1, -50));
        return last;
    }

    // Calls the extension directly, with no shot fired or ray cast. The point is one unit above
    // the target's origin, the same height as the muzzle, so the bullet flies level along z.
    void Hit(Weapon& weapon, EnemyAgent& target) const {
        const glm::vec3 point = target.transform().GetPosition() + glm::vec3(0, 1, 0);
        WeaponHitExtension::OnCharacterHit(WeaponHit{weapon, *target.GetComponent<Collider>(), point,
                                                     glm::vec3(0, 0, -1), 50.0f, &Player()});
    }

    Ref<Bullet> bulletTemplate;
};

TEST_F(KillCamShotTest, TheSniperShotAtTheLastTargetLaunchesOneBulletThatKillsOnArrival) {
    EnemyAgent& last = StartWaveAfterKills(4);
    ASSERT_TRUE(Match().CanPerformBullteSlowMo());
    // The crosshair is turned on first; otherwise finding it hidden after the hit would prove
    // nothing.
    Ui().ToggleSniperCrossHair(true);
    const float health = last.GetHealth();

    Hit(WeaponIn(sniperSlot), last);

    EXPECT_EQ(Roots("TestBullet").size(), 1u);
    EXPECT_EQ(last.GetHealth(), health) << "the hit itself deals no damage";
    // -1 is the value before any hit has counted, so an unchanged -1 shows the plain-damage path
    // was not taken.
    EXPECT_EQ(Player().LastHitTime(), -1.0) << "nor refreshes the last-hit time";
    EXPECT_EQ(last.GetWanderMode(), WanderMode::Stationary);
    EXPECT_TRUE(last.navAgent.isStopped);
    EXPECT_FALSE(IsShown("Canvas/SniperCrossHair"));
    EXPECT_FALSE(IsShown("Canvas/PlayControls"));
    const BulletTimeController& director = *Object("KillCam").GetComponent<BulletTimeController>();
    ASSERT_NE(director.GetActiveBullet(), nullptr);
    EXPECT_EQ(director.GetActiveBullet()->GetHitEnemyTransform(), &last.transform());
    EXPECT_FALSE(Player().IsEnabled());

    // One second leaves time to spare over the half-second flight.
    StepFor(1.0f, 1.0f / 60.0f);
    EXPECT_TRUE(last.IsDead());
    // Four kills came from StartWaveAfterKills and the fifth from the bullet.
    EXPECT_EQ(Match().GetSnipoerNumberOfZombiesKilledInfiniteMode(), 5);
    EXPECT_TRUE(Ui().IsGameFinish()) << "the bullet's kill wins the wave";
    EXPECT_EQ(Logged("Gamemanager"), 1);
}

TEST_F(KillCamShotTest, OtherHitsArePlainDamageHitsWithoutABullet) {
    struct Case {
        const char* name;
        int kills;
        int slot;
        bool withBulletTemplate;
    };
    // Each case breaks one condition for the bullet. With 0 kills the other four targets still
    // live; the rifle has no SniperWeapon; the last case has the right weapon and target but
    // nothing to launch.
    for (const Case& c : {Case{"sniper weapon, not the last target", 0, sniperSlot, true},
                          Case{"rifle at the last target", 4, rifleSlot, true},
                          Case{"sniper weapon without its bullet", 4, sniperSlot, false}}) {
        SCOPED_TRACE(c.name);
        EnemyAgent& target = StartWaveAfterKills(c.kills);
        if (!c.withBulletTemplate) {
            // This has to follow the start of the wave, because configureMatch sets the template
            // while the match is being built.
            Sniper().bulletTemplate = nullptr;
        }
        Weapon& weapon = WeaponIn(c.slot);
        const float health = target.GetHealth();
        Hit(weapon, target);
        EXPECT_TRUE(Roots("TestBullet").empty());
        // Damage loses its fraction before it is applied, so the expected value goes through int
        // as well.
        EXPECT_FLOAT_EQ(target.GetHealth(), health - static_cast<float>(static_cast<int>(weapon.damage)));
        EXPECT_GE(Player().LastHitTime(), 0.0);
        EXPECT_TRUE(IsShown("Canvas/PlayControls"));
        EXPECT_EQ(Logged("bulletTemplate is not set"), c.withBulletTemplate ? 0 : 1);
        // Clearing the log keeps the message count of one case out of the next.
        log.Clear();
    }
}

}  // namespace
}  // namespace horde::test
