#include "app/AppTypes.h"

#include "engine/core/EngineTypes.h"
#include "game/ads/AdTypes.h"
#include "platform/enemy/EnemyKitTypes.h"
#include "platform/player/PlayerKitTypes.h"

namespace horde {

void AppTypes::Register() {
    EngineTypes::Register();
    PlayerKitTypes::Register();
    EnemyKitTypes::Register();
    AdTypes::Register();
}

}  // namespace horde
