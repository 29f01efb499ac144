/*
 * Reflects the interactable flag and builds event labels from the object's path, the component's
 * type name and the event name.
 */
#include "engine/ui/Selectable.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void Selectable::Reflect(Reflector& r) {
    r.Field("interactable", &Selectable::interactable);
}

std::string Selectable::EventLabel(std::string_view eventName) const {
    return fmt::format("{}: {}.{}", gameObject().Path(), TypeName(), eventName);
}

}  // namespace horde
