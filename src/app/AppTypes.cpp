#include "app/AppTypes.h"

#include "engine/core/EngineTypes.h"
#include "game/GameTypes.h"
#include "platform/enemy/EnemyKitTypes.h"
#include "platform/fx/FxKitTypes.h"
#include "platform/offscreen/OffScreenKitTypes.h"
#include "platform/player/PlayerKitTypes.h"

namespace horde {

void AppTypes::Register() {
    EngineTypes::Register();
    // Every kit is listed here, not only those the game uses today, so content may name any of them.
    PlayerKitTypes::Register();
    EnemyKitTypes::Register();
    OffScreenKitTypes::Register();
    FxKitTypes::Register();
    GameTypes::Register();
}

}  // namespace horde
