#pragma once

namespace horde {

/// Registers the rendering component types (mesh renderer, camera, line renderer, light).
class RenderTypes {
public:
    static void Register();
};

}  // namespace horde
