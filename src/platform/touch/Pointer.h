#pragma once

#include <glm/vec2.hpp>

namespace horde {

/// Where a pointer is in its press.
enum class PointerPhase {
    Began,  ///< it touched down in this frame
    Held,   ///< it touched down in an earlier frame and is still down
    Ended,  ///< it was lifted in this frame
};

/// A finger on the screen, or the mouse while its primary button is down.
struct Pointer {
    /// 0 for the primary pointer (the first finger, or the mouse).
    int id = 0;
    /// Screen position in pixels, as the window reports it.
    glm::vec2 position{0.0f};
    PointerPhase phase = PointerPhase::Began;
};

}  // namespace horde
