#include "app/headless/ActiveZone.h"

#include "app/headless/SceneOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/zone/BRS_ChangeCircle.h"

namespace horde {

BRS_ChangeCircle* ActiveZone::Find(World& world) {
    BRS_ChangeCircle* zone = found.Get();
    const bool stillPlaying = zone != nullptr && zone->IsActiveAndEnabled();
    const bool foundNone = found.GetHandle().generation == 0;
    if (searched && searchedAt == world.EnableCount() && (stillPlaying || foundNone)) {
        return zone;
    }
    zone = Search(world);
    found = zone;
    searchedAt = world.EnableCount();
    searched = true;
    return zone;
}

BRS_ChangeCircle* ActiveZone::Search(World& world) {
    const Scene* scene = world.ActiveScene();
    BRS_ChangeCircle* first = nullptr;
    // Of the zones on active objects of the scene, each the first of its object's, the first in scene
    // order, as a walk of the scene would meet them.
    for (Component* component : world.ComponentsOfType(ComponentTypeId::Of<BRS_ChangeCircle>())) {
        auto* zone = static_cast<BRS_ChangeCircle*>(component);
        const GameObject& object = zone->gameObject();
        if (!zone->IsActiveAndEnabled() || &object.GetScene() != scene ||
            object.GetComponent<BRS_ChangeCircle>() != zone) {
            continue;
        }
        if (first == nullptr || ComesBefore(object, first->gameObject())) {
            first = zone;
        }
    }
    return first;
}

}  // namespace horde
