#pragma once

#include <glm/vec2.hpp>

namespace horde {

/// What a drag event reports, in screen pixels (origin top-left, y down).
struct DragEventData {
    /// Where the pointer went down.
    glm::vec2 pressPosition{0.0f};
    /// Where the pointer is now.
    glm::vec2 position{0.0f};
    /// How far it moved since the previous event of this drag (zero at its beginning).
    glm::vec2 delta{0.0f};
};

}  // namespace horde
