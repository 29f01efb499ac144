/*
 * Runs a drag as a small state machine: BeginDrag opens it, DragTo reports moves and EndDrag
 * closes it. MoveTo measures each delta from the previous event's position.
 */
#include "engine/ui/DragArea.h"

#include "engine/reflect/Reflector.h"

namespace horde {

void DragArea::Reflect(Reflector&) {
    // Drags come from the pointer; listeners are added in code.
}

bool DragArea::BeginDrag(glm::vec2 position) {
    if (!IsActiveAndEnabled() || drag.active) {
        return false;
    }
    drag.active = true;
    drag.pressPosition = position;
    drag.lastPosition = position;
    onBeginDrag.InvokeFor(*this, "onBeginDrag", DragEventData{position, position, glm::vec2(0.0f)});
    return true;
}

bool DragArea::DragTo(glm::vec2 position) {
    if (!IsActiveAndEnabled() || !drag.active) {
        return false;
    }
    onDrag.InvokeFor(*this, "onDrag", MoveTo(position));
    return true;
}

// Checks only for a drag in progress, not that the area is active, so OnDisable can end one
// through here.
bool DragArea::EndDrag(glm::vec2 position) {
    if (!drag.active) {
        return false;
    }
    const DragEventData data = MoveTo(position);
    // Cleared before the listeners run, so they already see IsDragging() as false.
    drag.active = false;
    onEndDrag.InvokeFor(*this, "onEndDrag", data);
    return true;
}

void DragArea::OnDisable() {
    EndDrag(drag.lastPosition);
}

// After a press at x 10, moves to 15 and 18 give deltas of 5 and 3.
DragEventData DragArea::MoveTo(glm::vec2 position) {
    const DragEventData data{drag.pressPosition, position, position - drag.lastPosition};
    drag.lastPosition = position;
    return data;
}

}  // namespace horde
