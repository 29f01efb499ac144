/*
 * Adds the match interface's two component types to the global type registry by name.
 */
#include "game/hud/HudTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/hud/UIManager.h"
#include "game/hud/ZoneHud.h"

namespace horde {

void HudTypes::Register() {
    TypeRegistry::Global().Register<UIManager>("UIManager");
    TypeRegistry::Global().Register<ZoneHud>("ZoneHud");
}

}  // namespace horde
