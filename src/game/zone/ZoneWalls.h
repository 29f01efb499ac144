#pragma once

#include <string_view>

#include "engine/core/Ref.h"

namespace horde {

class GameObject;

/// The wall of a zone: the object tagged "ZoneWall", modelled at radius 100 for scale 1, whose
/// horizontal scale follows the zone's radius.
class ZoneWalls {
public:
    static constexpr std::string_view tag = "ZoneWall";
    /// Wall scale per metre of radius: a wall of scale 1 stands at radius 100.
    static constexpr float scalePerRadius = 0.01f;

    /// The active object tagged "ZoneWall" in `zone`'s world; when there is none, an error naming the
    /// zone's object and `zoneType`, and an empty Ref.
    static Ref<GameObject> Find(const GameObject& zone, std::string_view zoneType);
    /// Scales the wall to (radius × 0.01, 1, radius × 0.01); nothing without a wall.
    static void Scale(const Ref<GameObject>& wall, float radius);
};

}  // namespace horde
