#include "game/GameTypes.h"

#include "game/ads/AdTypes.h"
#include "game/hud/HudTypes.h"
#include "game/kits/PlayerKitBinding.h"
#include "game/match/MatchTypes.h"
#include "game/menu/ShopTypes.h"
#include "game/zone/ZoneTypes.h"
#include "platform/enemy/EnemyKitTypes.h"
#include "platform/fx/FxKitTypes.h"
#include "platform/offscreen/OffScreenKitTypes.h"
#include "platform/player/PlayerKitTypes.h"
#include "platform/uikit/UiKitTypes.h"

namespace horde {

void GameTypes::Register() {
    PlayerKitTypes::Register();
    EnemyKitTypes::Register();
    OffScreenKitTypes::Register();
    FxKitTypes::Register();
    MatchTypes::Register();
    HudTypes::Register();
    AdTypes::Register();
    UiKitTypes::Register();
    ShopTypes::Register();
    ZoneTypes::Register();
    PlayerKitBinding::Install();
}

}  // namespace horde
