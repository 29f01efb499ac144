#pragma once

#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// The root of a UI tree: it covers the whole screen, and the RectTransforms below it are placed
/// inside it. Canvases with a higher sorting order are drawn over those with a lower one.
class Canvas final : public Component {
public:
    static void Reflect(Reflector& r);

    int sortingOrder = 0;
};

}  // namespace horde
