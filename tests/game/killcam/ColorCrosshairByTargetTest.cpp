/*
 * Puts an enemy in front of the player and checks the crosshair's tint and whether the rifle fires
 * by itself. The fixture adds the colouring component to the kit's player; a table of cases then
 * varies faction, distance, life, weapon and the auto-shoot switch. Shots are measured by the
 * rounds missing from the magazine. A separate test swaps in the colour-blind palette through the
 * saved settings.
 */
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/ScopedCurrentPreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/killcam/ColorCrosshairByTarget.h"
#include "game/settings/SettingsController.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/player/PlayerKitFixture.h"

namespace horde::test {
namespace {

const Color white{1, 1, 1, 1};
const Color green{0, 1, 0, 1};
const Color red{1, 0, 0, 1};

// Fields left out of a case keep their defaults: an enemy 20 units away, alive, auto-shoot on,
// rifle in hand and no shots expected.
struct CrosshairCase {
    const char* name;
    std::optional<int> faction;  ///< nothing: no enemy ahead
    float distance = 20.0f;
    bool dead = false;
    bool autoShoot = true;
    bool armed = true;
    Color color;
    bool fires = false;
};

/// The kit's player with a crosshair image and the colouring component, the rifle in hand (firing as
/// often as it is asked), looking down +z at an enemy when the case has one.
class ColorCrosshairByTargetTest : public PlayerKitTest, public ::testing::WithParamInterface<CrosshairCase> {
protected:
    ColorCrosshairByTargetTest() {
        GameTypes::Register();
        // With no delay between shots and 100 rounds loaded, neither the fire rate nor an empty
        // magazine can hide a shot in the few frames counted.
        rig.rifle->fireRate = 0.0f;
        rig.rifle->magazineSize = rig.rifle->ammoInMagazine = 100;
        GameObject& crosshairObject = world.CreateObject("Crosshair");
        crosshair = &crosshairObject.AddComponent<Image>();
        // Starts grey, a colour no case expects, so even the white cases prove that the component
        // wrote the tint.
        crosshair->color = Color{0.5f, 0.5f, 0.5f, 1.0f};
        rig.player->crosshair = crosshair;
        rig.body->AddComponent<ColorCrosshairByTarget>();
    }
    // The switch is static and outlives the fixture, so it is reset to keep one case from
    // affecting later tests.
    ~ColorCrosshairByTargetTest() override { CommonInfo::autoShoot = false; }

    /// An enemy standing `distance` ahead, its middle at eye height.
    EnemyAgent& EnemyAhead(float distance, int faction) {
        GameObject& object = world.CreateObject("Enemy");
        // Inactive while it is assembled, so the agent first becomes active with its faction,
        // health and mode already set. The capsule's centre ends up at 0.7 + 0.9 = 1.6 high.
        object.SetActive(false);
        object.SetLayer(13);
        object.transform().SetPosition(glm::vec3(0.0f, 0.7f, distance));
        object.AddComponent<CapsuleCollider>().center = glm::vec3(0.0f, 0.9f, 0.0f);
        EnemyAgent& agent = object.AddComponent<EnemyAgent>();
        agent.wanderMode = WanderMode::Stationary;
        agent.hostileToPlayer = false;
        // Large enough for the enemy to outlast the automatic shots, so a living target stays
        // alive while they are counted.
        agent.maxHealth = 1.0e6f;
        agent.currentFaction = faction;
        object.SetActive(true);
        return agent;
    }

    PlayerRig rig = BuildPlayer();
    Image* crosshair = nullptr;
};

TEST_P(ColorCrosshairByTargetTest, TintsByTheFactionUnderTheCrosshairAndAutoShootsAtLivingHostiles) {
    const CrosshairCase& c = GetParam();
    CommonInfo::autoShoot = c.autoShoot;
    if (!c.armed) {
        rig.switcher->unarmedIndex = PlayerRig::unarmedSlot;
        rig.player->StartSequence(rig.switcher->SelectWeapon(PlayerRig::unarmedSlot, true, true));
    }
    if (c.faction) {
        EnemyAgent& agent = EnemyAhead(c.distance, *c.faction);
        if (c.dead) {
            // Twice the maximum health, so one hit kills. The body stays ahead with its faction
            // unchanged: the crosshair is still red, but nothing may fire.
            agent.Damage(2000000, AttackerKind::Player, nullptr, 0, false);
        }
    }
    // One frame passes before the count starts, so the five frames measured begin with the target
    // already seen: a firing case uses exactly five rounds.
    Step();
    const int before = rig.rifle->AmmoInMagazine();
    constexpr int frames = 5;
    Step(frames);
    EXPECT_EQ(crosshair->color, c.color);
    EXPECT_EQ(before - rig.rifle->AmmoInMagazine(), c.fires ? frames : 0) << "one shot each frame, or none";
}

// The unarmed cases at 40 and 60 units lie on either side of the unarmed range, and 150 lies
// beyond the rifle's. Out of range, a hostile gives the same white as no enemy at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorCrosshairByTargetTest,
    ::testing::Values(
        CrosshairCase{.name = "nothing_ahead", .faction = std::nullopt, .color = white},
        CrosshairCase{.name = "living_hostile_auto_shoot_on", .faction = 0, .color = red, .fires = true},
        CrosshairCase{
            .name = "living_hostile_auto_shoot_off", .faction = 0, .autoShoot = false, .color = red},
        CrosshairCase{.name = "dead_hostile", .faction = 0, .dead = true, .color = red},
        CrosshairCase{.name = "faction_two", .faction = 2, .color = green},
        CrosshairCase{.name = "faction_one", .faction = 1, .color = white},
        CrosshairCase{
            .name = "hostile_beyond_the_weapons_range", .faction = 0, .distance = 150.0f, .color = white},
        CrosshairCase{.name = "unarmed_within_the_unarmed_range",
                      .faction = 0,
                      .distance = 40.0f,
                      .armed = false,
                      .color = red},
        CrosshairCase{.name = "unarmed_beyond_the_unarmed_range",
                      .faction = 0,
                      .distance = 60.0f,
                      .armed = false,
                      .color = white}),
    CaseName());

// Shares the fixture with the parameterised test but has no parameter of its own, so it must not
// call GetParam.
TEST_F(ColorCrosshairByTargetTest, TheColourBlindSafePaletteReplacesTheConfiguredColours) {
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore currentStore{store};
    SavedKeys::crosshairPalette.Write(store, CrosshairPalette::ColourBlindSafe);
    SettingsController::Reload();
    const CrosshairPalette::Colors& safe = CrosshairPalette::Of(CrosshairPalette::ColourBlindSafe);
    // Pairs a faction with its place in the palette: hostile faction 0 takes entry 2, and faction
    // 2 takes entry 1.
    for (const auto& [faction, index] : {std::pair{0, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE(faction);
        EnemyAgent& agent = EnemyAhead(20.0f, faction);
        Step(2);
        EXPECT_EQ(crosshair->color, safe[static_cast<std::size_t>(index)]);
        // The first enemy stands exactly where the next will, so it is removed and a frame passes
        // before the second faction is tried.
        world.Destroy(agent.gameObject());
        Step();
    }
    // Drops the loaded settings before the local store goes out of scope, so the palette does not
    // carry over into other tests.
    SettingsController::Forget();
}

}  // namespace
}  // namespace horde::test
