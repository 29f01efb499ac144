#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class Camera;
class Reflector;

/// While its object is active, shows the view of the live virtual camera of the dolly cart that was
/// created last: after all frame updates it places the cart on its track, then gives `outputCamera`
/// that virtual camera's position, rotation and field of view. Without a live cart it leaves the
/// camera where it is; switched off, it leaves the camera at the last view.
///
/// Designer notes: `outputCamera` defaults to the Camera on the brain's object, else the main camera.
/// A camera that stays on after the brain is switched off keeps showing the last view; give it a
/// depth below the player's camera so that it shows only while that one is off.
class CameraBrain final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnLateUpdate() override;

    /// The camera the brain drives now, or nullptr.
    Camera* OutputCamera() const;

    Ref<Camera> outputCamera;
};

}  // namespace horde
