#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderValues.h"

namespace horde {

class Reflector;

/// A light of the scene, placed and aimed by its object's transform.
class Light final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Named "lightType" in scene files, where "type" names the component.
    LightType lightType = LightType::Directional;
    Color color;
    float intensity = 1.0f;
    /// Metres reached by point and spot lights.
    float range = 10.0f;
    /// Full cone angle of a spot light, in degrees.
    float spotAngle = 30.0f;
};

}  // namespace horde
