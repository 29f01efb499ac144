#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// A picture on the UI: a sprite named by `sprite` (empty: a plain rectangle), tinted by `color`.
/// Disabling the component hides the picture and leaves the object's other widgets alone.
class Image final : public Component {
public:
    static void Reflect(Reflector& r);

    std::string sprite;
    Color color;
};

}  // namespace horde
