#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// Marks an object that the player should be able to find: while the marker is active, the window
/// draws an arrow at the edge of the screen pointing at the object whenever it is out of view
/// (OffScreenPlacement says where) and the interface shows the arrows (OffScreenArrows). Destroying or
/// disabling the marker removes the arrow, as the game does for a dead enemy.
class OffScreenMarker final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;

    Color color{1.0f, 0.25f, 0.2f, 1.0f};
    /// Metres from the camera beyond which no arrow is drawn; 0 for no limit.
    float maxDistance = 0.0f;
};

}  // namespace horde
