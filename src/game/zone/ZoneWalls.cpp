/*
 * Looks up a zone's wall by its tag and resizes it to a radius. Find logs a missing wall and
 * returns an empty Ref, which Scale accepts.
 */
#include "game/zone/ZoneWalls.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace horde {

Ref<GameObject> ZoneWalls::Find(const GameObject& zone, std::string_view zoneType) {
    GameObject* wall = zone.GetWorld().FindWithTag(tag);
    if (wall == nullptr) {
        Log::Error("{}: {} found no active object tagged \"{}\"; the zone has no wall", zone.Path(), zoneType,
                   tag);
    }
    return wall;
}

void ZoneWalls::Scale(const Ref<GameObject>& wall, float radius) {
    if (GameObject* object = wall.Get()) {
        // A radius of 50 gives 0.5 on x and z; the height stays at 1.
        const float horizontal = radius * scalePerRadius;
        object->transform().SetLocalScale(glm::vec3(horizontal, 1.0f, horizontal));
    }
}

}  // namespace horde
