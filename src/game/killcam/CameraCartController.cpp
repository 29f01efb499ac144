/*
 * Joins a dolly copy to its track. OnCreate looks up the cart and the camera once and reports what
 * is missing, and InitDolly, called later by the director, uses those references, so it depends on
 * OnCreate having run.
 */
#include "game/killcam/CameraCartController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothTrack.h"
#include "platform/camrig/VirtualCamera.h"

namespace horde {

void CameraCartController::Reflect(Reflector& r) {
    r.Field("followTarget", &CameraCartController::followTarget);
}

void CameraCartController::OnCreate() {
    cart = GetComponent<DollyCart>();
    virtualCamera = gameObject().GetComponentInChildren<VirtualCamera>(true);
    if (!cart) {
        Log::Error("CameraCartController at {}: no DollyCart on the object; the camera cannot ride a track",
                   gameObject().Path());
    }
    if (!virtualCamera) {
        Log::Error("CameraCartController at {}: no VirtualCamera on the object or its children",
                   gameObject().Path());
    }
}

void CameraCartController::InitDolly(SmoothTrack* dollyTrack, Transform* target, float speed) {
    DollyCart* dolly = cart.Get();
    // Without a cart nothing is set, not even the camera's look-at target.
    if (dolly == nullptr) {
        return;
    }
    // Zero means "no speed given": passing 40 overwrites the cart's speed, passing 0 leaves the
    // template's value in place.
    if (speed != 0.0f) {
        dolly->speed = speed;
    }
    dolly->track = dollyTrack;
    if (followTarget) {
        if (VirtualCamera* camera = virtualCamera.Get()) {
            camera->SetLookAt(target);
        }
    }
}

}  // namespace horde
