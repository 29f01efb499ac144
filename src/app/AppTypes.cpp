#include "app/AppTypes.h"

#include "engine/core/EngineTypes.h"
#include "game/GameTypes.h"

namespace horde {

void AppTypes::Register() {
    EngineTypes::Register();
    GameTypes::Register();
}

}  // namespace horde
