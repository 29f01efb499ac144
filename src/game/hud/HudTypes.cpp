#include "game/hud/HudTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/hud/UIManager.h"

namespace horde {

void HudTypes::Register() {
    TypeRegistry::Global().Register<UIManager>("UIManager");
}

}  // namespace horde
