/*
 * Moves an object along a track by distance and finds the virtual camera riding on it. OnUpdate
 * advances the distance and Place turns it into a pose, so Place alone follows a moved track
 * without advancing the cart.
 */
#include "platform/camrig/DollyCart.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflector.h"
#include "platform/camrig/DollyCartRegistry.h"
#include "platform/camrig/SmoothTrack.h"
#include "platform/camrig/VirtualCamera.h"

namespace horde {

void DollyCart::Reflect(Reflector& r) {
    r.Field("track", &DollyCart::track);
    r.Field("speed", &DollyCart::speed);
    r.Field("position", &DollyCart::position);
}

void DollyCart::OnCreate() {
    gameObject().GetWorld().GetSystem<DollyCartRegistry>().Add(*this);
}

void DollyCart::OnDestroy() {
    if (auto* registry = gameObject().GetWorld().FindSystem<DollyCartRegistry>()) {
        registry->Remove(*this);
    }
}

void DollyCart::OnUpdate() {
    const SmoothTrack* path = track.Get();
    if (path == nullptr) {
        return;
    }
    // On a track of length 10, position 9.9 with speed 2 and a 0.1 second frame gives 10.1, which
    // is clamped to 10.
    position = std::clamp(position + speed * gameObject().GetWorld().time.deltaTime, 0.0f, path->Length());
    Place();
}

void DollyCart::Place() {
    const SmoothTrack* path = track.Get();
    if (path == nullptr) {
        return;
    }
    Transform& pose = transform();
    pose.SetPosition(path->EvaluatePosition(position));
    pose.SetRotation(Transform::LookRotation(path->EvaluateTangent(position)));
}

VirtualCamera* DollyCart::LiveCamera() const {
    // The cached camera is kept while it is enabled, even if another is added. The object is
    // searched again only when the cached one is gone or switched off.
    if (VirtualCamera* cached = camera.Get(); cached != nullptr && cached->IsActiveAndEnabled()) {
        return cached;
    }
    VirtualCamera* found = gameObject().GetComponentInChildren<VirtualCamera>();
    if (found == nullptr || !found->IsActiveAndEnabled()) {
        return nullptr;
    }
    camera = found;
    return found;
}

}  // namespace horde
