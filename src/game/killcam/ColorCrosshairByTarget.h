#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/RayMemo.h"

namespace horde {

class EnemyAgent;
class PlayerController;
class Reflector;
class Transform;
class Weapon;

/// Tints the player's crosshair by the faction of the enemy under it, and fires the current weapon
/// at a living enemy of faction 0 while auto-shoot is on. After all frame updates it casts a ray
/// along the main camera's view (from as far ahead of the camera as the player's eye point is from
/// it), as far and on the layers the weapon in hand shoots, or `unarmedCrosshairRange` and
/// `unarmedCrosshairMask` without one.
///
/// Designer notes: put it on the player object, beside the PlayerController whose `crosshair` image
/// it tints. `factionColor` needs at least three entries: 0 nothing or another faction, 1 faction 2,
/// 2 faction 0.
class ColorCrosshairByTarget final : public Component {
public:
    /// Height of the player's eye point above its position, along its up axis.
    static constexpr float eyeHeight = 0.8f;

    static void Reflect(Reflector& r);

    /// Finds the main camera and the player controller.
    void OnCreate() override;
    void OnLateUpdate() override;

    /// The `factionColor` index for an agent (nullptr: nothing under the crosshair).
    static int ColorIndexFor(const EnemyAgent* agent);

    std::vector<Color> factionColor{Color{1.0f, 1.0f, 1.0f, 1.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f},
                                    Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{1.0f, 0.0f, 1.0f, 1.0f}};
    float unarmedCrosshairRange = 50.0f;
    LayerMask unarmedCrosshairMask = LayerBit(0) | LayerBit(13) | LayerBit(18);
    Ref<Transform> mainCamTransform;
    Ref<PlayerController> player;
    glm::vec3 lookDirection{0.0f};

private:
    /// The enemy under the crosshair of `shooter` holding `weapon` (nullptr: unarmed), or nullptr.
    EnemyAgent* AgentUnderCrosshair(const PlayerController& shooter, const Weapon* weapon,
                                    const Transform& camera);
    void Tint(const PlayerController& shooter, int index);
    static void AutoShoot(Weapon* weapon, const EnemyAgent* agent);

    RayMemo crosshairRay;  ///< the view mostly holds still from frame to frame
    bool reportedShortColors = false;
};

}  // namespace horde
