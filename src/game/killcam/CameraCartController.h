#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class DollyCart;
class Reflector;
class SmoothTrack;
class Transform;
class VirtualCamera;

/// A kill-cam dolly: the rig's cart on the same object and the virtual camera riding it, set onto a
/// track by the kill-cam director.
///
/// Designer notes: put it on the dolly template beside a DollyCart, with a VirtualCamera on the
/// object or a child. `followTarget` makes the camera look at the followed object; otherwise it
/// looks along the track.
class CameraCartController final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Finds the cart and the virtual camera.
    void OnCreate() override;

    /// Puts the cart on `dollyTrack`; a `speed` other than 0 replaces the template's speed; with
    /// `followTarget` the camera looks at `target`.
    void InitDolly(SmoothTrack* dollyTrack, Transform* target, float speed);

    bool followTarget = false;
    Ref<DollyCart> cart;
    Ref<VirtualCamera> virtualCamera;
};

}  // namespace horde
