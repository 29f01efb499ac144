/*
 * Each late update turns what lies under the crosshair into a colour and, with auto-shoot on, a
 * shot. OnLateUpdate finds the agent with a single raycast and hands the same result to Tint and
 * AutoShoot, so the colour and the shot agree on the target. Without a player controller or a main
 * camera the frame is skipped and the crosshair keeps its last colour.
 */
#include "game/killcam/ColorCrosshairByTarget.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/settings/SettingsController.h"
#include "game/state/CommonInfo.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/player/PlayerController.h"
#include "platform/player/Weapon.h"

namespace horde {

namespace {
constexpr int hostileFaction = 0;
constexpr int friendlyFaction = 2;
}  // namespace

void ColorCrosshairByTarget::Reflect(Reflector& r) {
    r.Field("factionColor", &ColorCrosshairByTarget::factionColor);
    r.Field("unarmedCrosshairRange", &ColorCrosshairByTarget::unarmedCrosshairRange);
    r.Field("unarmedCrosshairMask", &ColorCrosshairByTarget::unarmedCrosshairMask);
    r.Field("lookDirection", &ColorCrosshairByTarget::lookDirection);
}

void ColorCrosshairByTarget::OnCreate() {
    if (const Camera* camera = Camera::Main()) {
        mainCamTransform = camera->transform();
    }
    player = GetComponent<PlayerController>();
    if (!player) {
        Log::Error(
            "ColorCrosshairByTarget at {}: no PlayerController on the object; the crosshair keeps its "
            "colour",
            gameObject().Path());
    }
}

void ColorCrosshairByTarget::OnLateUpdate() {
    const PlayerController* shooter = player.Get();
    if (shooter == nullptr) {
        return;
    }
    // A camera below the player is switched on after the player's own components are created.
    if (!mainCamTransform) {
        // Retried each frame until a main camera is found, then kept.
        if (const Camera* camera = Camera::Main()) {
            mainCamTransform = camera->transform();
        }
    }
    const Transform* camera = mainCamTransform.Get();
    if (camera == nullptr) {
        return;
    }
    // Neither the ray nor the tint changes the weapon in hand.
    Weapon* weapon = shooter->CurrentWeapon();
    const EnemyAgent* agent = AgentUnderCrosshair(*shooter, weapon, *camera);
    Tint(*shooter, ColorIndexFor(agent));
    AutoShoot(weapon, agent);
}

EnemyAgent* ColorCrosshairByTarget::AgentUnderCrosshair(const PlayerController& shooter, const Weapon* weapon,
                                                        const Transform& camera) {
    const Transform& body = shooter.transform();
    // The eye point follows the body's own up axis, so it stays at head height relative to a
    // tilted player.
    const glm::vec3 eye = body.GetPosition() + eyeHeight * body.Up();
    const glm::vec3 from = camera.GetPosition();
    const glm::vec3 forward = camera.Forward();
    const float eyeDistance = glm::distance(from, eye);
    const float reach = weapon != nullptr ? weapon->range : unarmedCrosshairRange;
    const LayerMask layers = weapon != nullptr ? weapon->hitMask : unarmedCrosshairMask;
    // Starting as far ahead as the eye is away keeps things between a trailing camera and the
    // player from being hit. With the camera 3 units from the eye and a range of 50, the ray
    // covers 3 to 53 units from the camera. Triggers are ignored so that invisible volumes do not
    // hide an enemy.
    const std::optional<RaycastHit> hit = gameObject().GetWorld().GetSystem<PhysicsWorld>().Raycast(
        from + forward * eyeDistance, forward, reach, layers, QueryTriggers::Ignore, crosshairRay);
    // Only the first thing hit counts: a wall in front of an enemy carries no EnemyAgent and gives
    // nullptr, the same as hitting nothing.
    return hit ? hit->object->GetComponent<EnemyAgent>() : nullptr;
}

// The index is not the faction number: faction 2 gives 1, faction 0 gives 2, and other factions
// share 0 with an empty crosshair. Death is not considered here, so a dead agent still colours the
// crosshair.
int ColorCrosshairByTarget::ColorIndexFor(const EnemyAgent* agent) {
    if (agent == nullptr) {
        return 0;
    }
    switch (agent->CurrentFaction()) {
        case friendlyFaction:
            return 1;
        case hostileFaction:
            return 2;
        default:
            return 0;
    }
}

void ColorCrosshairByTarget::Tint(const PlayerController& shooter, int index) {
    Image* crosshair = shooter.crosshair.Get();
    if (crosshair == nullptr) {
        return;
    }
    // Colour-blind players get the safe palette whatever the scene configured.
    if (const PlayerSettings& settings = SettingsController::Current();
        settings.crosshairPalette != CrosshairPalette::Standard) {
        crosshair->color = CrosshairPalette::Of(settings.crosshairPalette)[static_cast<std::size_t>(index)];
        return;
    }
    // Checked against the index in use, so with two configured colours 0 and 1 still work and only
    // index 2 is refused. The flag keeps the error from being logged every frame.
    if (index >= static_cast<int>(factionColor.size())) {
        if (!reportedShortColors) {
            Log::Error(
                "ColorCrosshairByTarget at {}: factionColor has {} entries and needs at least 3; the "
                "crosshair keeps its colour",
                gameObject().Path(), factionColor.size());
            reportedShortColors = true;
        }
        return;
    }
    crosshair->color = factionColor[static_cast<std::size_t>(index)];
}

void ColorCrosshairByTarget::AutoShoot(Weapon* weapon, const EnemyAgent* agent) {
    // The null test must come first, since the other two read the agent. Unlike the tint, firing
    // stops once the agent is dead.
    if (agent == nullptr || agent->IsDead() || agent->CurrentFaction() != hostileFaction) {
        return;
    }
    if (weapon != nullptr && CommonInfo::autoShoot) {
        // The weapon's "Fire" operation, called directly rather than by name every frame.
        weapon->Fire();
    }
}

}  // namespace horde
