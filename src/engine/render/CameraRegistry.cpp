/*
 * Picks the main and the shown camera by scanning the list on each call. No choice is stored, so a
 * changed tag, depth or active state counts from the next call; a reference that resolves to null
 * is skipped.
 */
#include "engine/render/CameraRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace horde {

void CameraRegistry::Add(Camera& camera) {
    cameras.emplace_back(camera);
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase_if(cameras, [&camera](const Ref<Camera>& ref) { return ref.Get() == &camera; });
}

Camera* CameraRegistry::Main() const {
    for (const Ref<Camera>& ref : cameras) {
        Camera* camera = ref.Get();
        if (camera != nullptr && camera->IsActiveAndEnabled() &&
            camera->gameObject().CompareTag(Camera::mainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

Camera* CameraRegistry::Rendering() const {
    Camera* best = nullptr;
    for (const Ref<Camera>& ref : cameras) {
        Camera* camera = ref.Get();
        // The strict comparison keeps the earlier camera on a tie: of depths 0, 1 and 1 the second
        // is chosen.
        if (camera != nullptr && camera->IsActiveAndEnabled() &&
            (best == nullptr || camera->depth > best->depth)) {
            best = camera;
        }
    }
    return best;
}

}  // namespace horde
