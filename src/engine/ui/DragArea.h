#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/DragEventData.h"
#include "engine/ui/UiEvent.h"

namespace horde {

class Reflector;

/// A screen area that reports drags across it: onBeginDrag when the pointer goes down and starts to
/// move, onDrag for each move, onEndDrag when it is released. Components that react to drags listen
/// here (subscribe in OnEnable, unsubscribe in OnDisable).
///
/// A drag in progress when the area stops being active and enabled ends there, with onEndDrag at the
/// last position, so listeners never stay stuck in a drag.
class DragArea final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Each returns false, and fires nothing, when the area is not active and enabled or when the call
    /// does not fit the drag's state (a begin during a drag, a move or end without one).
    bool BeginDrag(glm::vec2 position);
    bool DragTo(glm::vec2 position);
    bool EndDrag(glm::vec2 position);

    bool IsDragging() const { return drag.active; }

    void OnDisable() override;

    UiEvent<DragEventData> onBeginDrag;
    UiEvent<DragEventData> onDrag;
    UiEvent<DragEventData> onEndDrag;

private:
    DragEventData MoveTo(glm::vec2 position);

    // Drag state is per instance: a copy starts idle.
    struct DragState {
        DragState() = default;
        DragState(const DragState& /*other*/) {}
        DragState& operator=(const DragState&) = delete;
        bool active = false;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
    };
    DragState drag;
};

}  // namespace horde
