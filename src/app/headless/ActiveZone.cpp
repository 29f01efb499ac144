#include "app/headless/ActiveZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/zone/BRS_ChangeCircle.h"

namespace horde {

namespace {

BRS_ChangeCircle* FindIn(const GameObject& object) {
    if (!object.IsActiveInHierarchy()) {
        return nullptr;
    }
    if (BRS_ChangeCircle* zone = object.GetComponent<BRS_ChangeCircle>();
        zone && zone->IsActiveAndEnabled()) {
        return zone;
    }
    for (const auto& child : object.GetChildren()) {
        if (BRS_ChangeCircle* zone = FindIn(*child)) {
            return zone;
        }
    }
    return nullptr;
}

}  // namespace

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
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& root : scene->GetRoots()) {
        if (BRS_ChangeCircle* zone = FindIn(*root)) {
            return zone;
        }
    }
    return nullptr;
}

}  // namespace horde
