/*
 * Drives a real camera from the newest live dolly cart, in the late update. The registry picks the
 * cart, and its virtual camera's view is then copied to the output camera.
 */
#include "platform/camrig/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/DollyCartRegistry.h"
#include "platform/camrig/VirtualCamera.h"

namespace horde {

void CameraBrain::Reflect(Reflector& r) {
    r.Field("outputCamera", &CameraBrain::outputCamera);
}

Camera* CameraBrain::OutputCamera() const {
    if (Camera* configured = outputCamera.Get()) {
        return configured;
    }
    if (Camera* own = GetComponent<Camera>()) {
        return own;
    }
    return Camera::Main();
}

void CameraBrain::OnLateUpdate() {
    DollyCart* cart = gameObject().GetWorld().GetSystem<DollyCartRegistry>().NewestWithLiveCamera();
    Camera* camera = OutputCamera();
    if (cart == nullptr || camera == nullptr) {
        return;
    }
    // Must come before the view is read, because a virtual camera on the cart moves with it.
    cart->Place();
    // Not null here: the registry returns only carts with a live camera.
    const VirtualCamera* view = cart->LiveCamera();
    Transform& pose = camera->transform();
    pose.SetPosition(view->Position());
    pose.SetRotation(view->Rotation());
    camera->fieldOfView = view->fieldOfView;
}

}  // namespace horde
