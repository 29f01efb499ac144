#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderValues.h"

namespace horde {

class Reflector;

/// Shows a primitive mesh in one colour at its object's transform, while the object is active and the
/// component enabled.
class MeshRenderer final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Whether the window should draw it this frame.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    MeshKind mesh = MeshKind::Cube;
    Color color;
};

}  // namespace horde
