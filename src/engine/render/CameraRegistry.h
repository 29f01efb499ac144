#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace horde {

class Camera;

/// The cameras of a world that are active and enabled, in the order they became so.
class CameraRegistry final : public WorldSystem {
public:
    void Add(Camera& camera);
    void Remove(Camera& camera);

    Camera* Main() const;
    Camera* Rendering() const;

private:
    std::vector<Ref<Camera>> cameras;
};

}  // namespace horde
