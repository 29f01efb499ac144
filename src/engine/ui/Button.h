#pragma once

#include "engine/reflect/EditorEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace horde {

/// A push button. A click fires the calls configured in the scene file ("onClick"), then the listeners
/// added in code (`onClick`), in that order.
class Button final : public Selectable {
public:
    static void Reflect(Reflector& r);

    /// A user's click: fires only while the button is interactable. Returns whether it fired.
    bool Click();

    /// Listeners added in code; RemoveAllListeners leaves the scene file's calls in place.
    UiEvent<> onClick;
    /// The scene file's "onClick" calls.
    EditorEvent onClickCalls;
};

}  // namespace horde
