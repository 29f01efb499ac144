/*
 * Puts a player's rifle through firing, reloading, adding ammo and zooming, and judges it by its
 * ammo counts, the sounds played, the log and the zoom hook. Shots are asked for in three ways: a
 * held or clicked mouse button, the "Fire" message and direct TryFire calls. Simulated time moves
 * only when a test steps frames, so fire intervals, reloads and zoom delays are checked by
 * stepping to just before or just after they are due. Tests set the rifle's public fields first
 * and then act, so that the numbers they expect follow from their own settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/player/PlayerKitFixture.h"
#include "platform/player/Weapon.h"

namespace horde::test {
namespace {

// The rig must be declared before the rifle, because the reference is bound to the rig's weapon
// while the members are being constructed. SetUp runs one frame, so each test body starts with a
// rig that has already been stepped.
class WeaponTest : public PlayerKitTest {
protected:
    PlayerRig rig = BuildPlayer();
    Weapon& rifle = *rig.rifle;

    void SetUp() override { Step(); }

    // Counts shots by the drop in the magazine, which holds only as long as no reload has refilled
    // it since magazineBefore was read.
    int Fired(const Weapon& weapon, int magazineBefore) const {
        return magazineBefore - weapon.AmmoInMagazine();
    }
};

struct FireRateCase {
    const char* name;
    bool automatic;
    float fireRate;
    int shotsInOneSecond;
};

class FireRateTest : public WeaponTest, public ::testing::WithParamInterface<FireRateCase> {};

TEST_P(FireRateTest, HoldingTheTriggerFiresAtTheFireRate) {
    const FireRateCase& c = GetParam();
    rifle.automatic = c.automatic;
    rifle.fireRate = c.fireRate;
    // A hundred rounds are far more than the eight shots expected at most, so no reload can
    // disturb the count.
    rifle.magazineSize = rifle.ammoInMagazine = 100;
    // The button stays down for the whole second. At 0.125 s between shots an automatic weapon
    // fires 1 / 0.125 = 8 times, while a single-shot one sees one press and fires once.
    world.input.PressMouse(0);
    StepFor(1.0f);
    EXPECT_EQ(Fired(rifle, 100), c.shotsInOneSecond);
    EXPECT_EQ(PlayCount("weapon_fire"), c.shotsInOneSecond);
}

INSTANTIATE_TEST_SUITE_P(Cases, FireRateTest,
                         ::testing::Values(FireRateCase{"automatic_eight_a_second", true, 0.125f, 8},
                                           FireRateCase{"automatic_four_a_second", true, 0.25f, 4},
                                           FireRateCase{"single_shot_once_per_press", false, 0.125f, 1}),
                         CaseName());

TEST_F(WeaponTest, SingleShotFiresAgainOnlyOnANewPressAfterTheFireRate) {
    rifle.automatic = false;
    rifle.fireRate = 0.25f;
    const int before = rifle.AmmoInMagazine();
    // Press and release get a frame each, so the next click counts as a new press and not as a
    // button still held.
    const auto click = [this] {
        world.input.PressMouse(0);
        Step();
        world.input.ReleaseMouse(0);
        Step();
    };
    click();
    click();  // 2 frames later: too soon
    StepFor(0.25f);
    click();
    // The first and third clicks fired; the second was a new press but came inside the 0.25 s
    // interval.
    EXPECT_EQ(Fired(rifle, before), 2);
}

TEST_F(WeaponTest, TheFireMessageFiresOnceWhenTheWeaponCan) {
    rifle.fireRate = 0.25f;
    const int before = rifle.AmmoInMagazine();
    rifle.gameObject().SendMessage("Fire");
    rifle.gameObject().SendMessage("Fire");
    // One frame is still far less than the fire interval, so the third message is turned down like
    // the second and the count stays at one.
    Step();
    rifle.gameObject().SendMessage("Fire");
    EXPECT_EQ(Fired(rifle, before), 1);
    StepFor(0.25f);
    rifle.gameObject().SendMessage("Fire");
    EXPECT_EQ(Fired(rifle, before), 2);
}

TEST_F(WeaponTest, AnEmptyMagazineReloadsFromTheReserveAndFiringWaitsForIt) {
    rifle.magazineSize = rifle.ammoInMagazine = 3;
    rifle.reserveAmmo = 4;
    rifle.reloadTime = 0.5f;
    // With an interval of one frame the weapon can fire in each frame, so only the ammo and the
    // reload limit the shots counted below.
    rifle.fireRate = frameTime;
    const auto fireEachFrame = [this](int frames) {
        int shots = 0;
        for (int i = 0; i < frames; ++i) {
            shots += rifle.TryFire() ? 1 : 0;
            Step();
        }
        return shots;
    };

    // The third shot empties the magazine and a reload begins without being asked for. It blocks
    // the next ten tries, then takes three of the four reserve rounds and leaves one.
    EXPECT_EQ(fireEachFrame(3), 3);
    EXPECT_TRUE(rifle.IsReloading());
    EXPECT_EQ(fireEachFrame(10), 0);
    StepFor(0.5f);
    EXPECT_FALSE(rifle.IsReloading());
    EXPECT_EQ(rifle.AmmoInMagazine(), 3);
    EXPECT_EQ(rifle.ReserveAmmo(), 1);

    // This reload wants three rounds but finds one, so the magazine ends up part full and the
    // reserve empty.
    EXPECT_EQ(fireEachFrame(3), 3);
    StepFor(0.5f);
    EXPECT_EQ(rifle.AmmoInMagazine(), 1);
    EXPECT_EQ(rifle.ReserveAmmo(), 0);

    // The single round fires and the two further tries fail. With nothing in reserve no third
    // reload starts, which is why the reload sound was played twice in all.
    EXPECT_EQ(fireEachFrame(3), 1);
    EXPECT_FALSE(rifle.IsReloading());
    EXPECT_EQ(rifle.AmmoInMagazine(), 0);
    EXPECT_GE(PlayCount("weapon_empty"), 1);
    EXPECT_EQ(PlayCount("weapon_reload"), 2);
}

TEST_F(WeaponTest, RKeyReloadsAPartMagazineAndNothingWhenFull) {
    rifle.magazineSize = 10;
    rifle.ammoInMagazine = 10;
    rifle.reserveAmmo = 20;
    rifle.reloadTime = 0.5f;
    world.input.Press(Key::R);
    Step();
    world.input.Release(Key::R);
    EXPECT_FALSE(rifle.IsReloading());

    // Six rounds are missing from the magazine of ten, so the reserve must go from 20 to 14.
    rifle.ammoInMagazine = 4;
    world.input.Press(Key::R);
    Step();
    world.input.Release(Key::R);
    EXPECT_TRUE(rifle.IsReloading());
    // Halfway through the reload the count is unchanged: rounds move when the reload completes,
    // not bit by bit.
    StepFor(0.25f);
    EXPECT_EQ(rifle.AmmoInMagazine(), 4);
    // The extra frame takes the clock past the 0.5 s, so the check does not hang on the exact
    // frame in which the reload ends.
    StepFor(0.25f + frameTime);
    EXPECT_EQ(rifle.AmmoInMagazine(), 10);
    EXPECT_EQ(rifle.ReserveAmmo(), 14);
}

TEST_F(WeaponTest, PuttingTheWeaponAwayDropsAReloadWithoutMovingAmmo) {
    rifle.ammoInMagazine = 5;
    rifle.reserveAmmo = 50;
    ASSERT_TRUE(rifle.Reload());
    rifle.gameObject().SetActive(false);
    StepFor(2.0f);
    rifle.gameObject().SetActive(true);
    EXPECT_FALSE(rifle.IsReloading());
    EXPECT_EQ(rifle.AmmoInMagazine(), 5);
    EXPECT_EQ(rifle.ReserveAmmo(), 50);
    // A shot right after the weapon comes back shows that no remainder of the dropped reload still
    // blocks firing.
    EXPECT_TRUE(rifle.TryFire());
}

// The time scale and the disabled player are restored before the next condition is set, so each
// refusal has a single cause. Death comes last because it is not undone.
TEST_F(WeaponTest, NoShotWhileThePlayerIsDeadDisabledOrTheTimeStands) {
    const int before = rifle.AmmoInMagazine();
    world.SetTimeScale(0.0f);
    EXPECT_FALSE(rifle.TryFire());
    world.SetTimeScale(1.0f);
    rig.player->SetEnabled(false);
    EXPECT_FALSE(rifle.TryFire());
    rig.player->SetEnabled(true);
    rig.player->TakeDamage(1000.0f);
    EXPECT_FALSE(rifle.TryFire());
    EXPECT_EQ(rifle.AmmoInMagazine(), before);
}

TEST_F(WeaponTest, WithoutACameraTheShotIsRefusedWithTheWeaponNamed) {
    // Clearing the camera set on the weapon makes it look for another one, and disabling the rig's
    // camera leaves it none to find.
    rifle.viewCamera.Reset();
    rig.camera->SetEnabled(false);  // the camera above the weapon, and the main camera
    const int before = rifle.AmmoInMagazine();
    EXPECT_FALSE(rifle.TryFire());
    Step();
    EXPECT_FALSE(rifle.TryFire());
    EXPECT_EQ(rifle.AmmoInMagazine(), before);
    // Two refused shots leave one log entry with the weapon's path, so the message is not repeated
    // for each try.
    EXPECT_EQ(log.Count(rifle.gameObject().Path()), 1);
}

TEST_F(WeaponTest, AddAmmoFillsTheReserveUpToItsMaximum) {
    rifle.reserveAmmo = 290;
    rifle.maxReserveAmmo = 300;
    // 290 + 50 would be 340, so the reserve stops at 300 and the call still succeeds because some
    // rounds were taken. A full reserve and a negative amount are both refused without changing
    // the count.
    EXPECT_TRUE(rifle.AddAmmo(50));
    EXPECT_EQ(rifle.ReserveAmmo(), 300);
    EXPECT_FALSE(rifle.AddAmmo(1));
    EXPECT_FALSE(rifle.AddAmmo(-5));
    EXPECT_EQ(rifle.ReserveAmmo(), 300);
    EXPECT_EQ(log.Count(rifle.gameObject().Path()), 1);
}

/// Zoom changes as the game's hook sees them: (zoomed in?, weapon reads as zoomed during the call).
class ZoomTest : public WeaponTest {
protected:
    std::vector<std::pair<bool, bool>> changes;

    void SetUp() override {
        WeaponTest::SetUp();
        rifle.zoomDelay = 0.125f;
        rifle.zoomFieldOfView = 30.0f;
        rig.camera->fieldOfView = 60.0f;
        // The lambda captures this fixture, so the hook must not be called once the test is over.
        PlayerKitHooks::Get().onZoomChanged = [this](Weapon& weapon, bool zoomedIn) {
            EXPECT_EQ(&weapon, &rifle);
            changes.emplace_back(zoomedIn, weapon.IsZoomed());
        };
    }

    void PressZoom() {
        world.input.PressMouse(1);
        Step();
    }
    void ReleaseZoom() {
        world.input.ReleaseMouse(1);
        Step();
    }
};

TEST_F(ZoomTest, TakesEffectAfterTheDelayAndEndsOnRelease) {
    PressZoom();
    // PressZoom has already used one frame, so this stops one frame short of the delay. The three
    // frames after the checks then end two frames past it.
    StepFor(0.125f - 2 * frameTime);
    EXPECT_FALSE(rifle.IsZoomed());
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60.0f);
    Step(3);
    EXPECT_TRUE(rifle.IsZoomed());
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 30.0f);

    ReleaseZoom();
    EXPECT_FALSE(rifle.IsZoomed());
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60.0f);
    // The second value is true even for zooming out: the hook is called while the weapon still
    // reads as zoomed.
    EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}}));
}

TEST_F(ZoomTest, ReleasedBeforeTheDelayItNeverZooms) {
    PressZoom();
    ReleaseZoom();
    StepFor(0.5f);
    EXPECT_FALSE(rifle.IsZoomed());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ZoomTest, SprintReloadAndABoltActionShotCancelTheZoom) {
    const auto zoomIn = [this] {
        // Calls the weapon directly instead of holding the mouse button, so no release can be what
        // ends the zoom.
        rifle.ZoomIn();
        StepFor(0.125f + frameTime);
        ASSERT_TRUE(rifle.IsZoomed());
    };

    zoomIn();
    world.input.Press(Key::W);
    world.input.Press(Key::LeftShift);
    Step();
    EXPECT_FALSE(rifle.IsZoomed());
    rifle.ZoomIn();  // refused while sprinting
    // Twice the zoom delay, so a zoom that was merely pending and not refused would show by now.
    StepFor(0.25f);
    EXPECT_FALSE(rifle.IsZoomed());
    world.input.ReleaseAll();
    Step();

    zoomIn();
    // Leaves room in the magazine so that the reload is accepted.
    rifle.ammoInMagazine = 1;
    ASSERT_TRUE(rifle.Reload());
    EXPECT_FALSE(rifle.IsZoomed());
    // Lets the reload finish, since the shot below would be refused during it.
    StepFor(2.0f);

    rifle.unzoomOnFire = true;
    zoomIn();
    ASSERT_TRUE(rifle.TryFire());
    EXPECT_FALSE(rifle.IsZoomed());
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60.0f);

    // One pair of changes for each of the three cancels; the zoom refused while sprinting adds
    // none.
    EXPECT_EQ(changes,
              (std::vector<std::pair<bool, bool>>{
                  {true, true}, {false, true}, {true, true}, {false, true}, {true, true}, {false, true}}));
}

}  // namespace
}  // namespace horde::test
