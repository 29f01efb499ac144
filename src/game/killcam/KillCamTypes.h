#pragma once

namespace horde {

/// Registers the kill camera's component types with the type registry; safe to call repeatedly. The
/// camera rig kit they ride on registers its own (CameraRigKitTypes).
class KillCamTypes {
public:
    static void Register();
};

}  // namespace horde
