#pragma once

namespace horde {

/// Registers the kill camera's component types (and the camera rig kit's, which they ride on) with
/// the type registry; safe to call repeatedly.
class KillCamTypes {
public:
    static void Register();
};

}  // namespace horde
