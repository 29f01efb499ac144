#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdManager.h"
#include "game/hud/UIManager.h"
#include "game/kits/PlayerKitBinding.h"
#include "game/match/GameManager.h"
#include "game/match/ZombieDead.h"
#include "platform/PlatformTypes.h"

namespace horde {

void GameTypes::Register() {
    PlatformTypes::Register();
    TypeRegistry& registry = TypeRegistry::Global();
    // Match control.
    registry.Register<GameManager>("GameManager");
    registry.Register<ZombieDead>("ZombieDead");
    // In-match interface.
    registry.Register<UIManager>("UIManager");
    // Ad service.
    registry.Register<AdManager>("AdManager");
    PlayerKitBinding::Install();
}

}  // namespace horde
