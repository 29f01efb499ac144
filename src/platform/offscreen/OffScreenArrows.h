#pragma once

#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// The place of the markers' arrows in the interface: the window draws them only while an
/// OffScreenArrows is active and enabled. It belongs on an object of the in-play interface, so that the
/// arrows come and go with it: gone during a cinematic, the kill camera and once the match has ended.
class OffScreenArrows final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace horde
