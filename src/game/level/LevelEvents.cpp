/*
 * Invokes a level component's editor event with a label built from its path, type and event name.
 * An event with nothing bound returns first, so no label is built for it.
 */
#include "game/level/LevelEvents.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/EditorEvent.h"

namespace horde {

void LevelEvents::Fire(const EditorEvent& event, const Component& owner, std::string_view eventName) {
    if (event.IsEmpty()) {
        return;
    }
    event.Invoke(fmt::format("{}: {}.{}", owner.gameObject().Path(), owner.TypeName(), eventName));
}

}  // namespace horde
