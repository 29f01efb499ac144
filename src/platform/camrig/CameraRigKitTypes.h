#pragma once

namespace horde {

/// Registers the camera rig kit's component types with the type registry; safe to call repeatedly.
class CameraRigKitTypes {
public:
    static void Register();
};

}  // namespace horde
