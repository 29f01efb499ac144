#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdManager.h"
#include "game/hud/Subtitles.h"
#include "game/hud/UIManager.h"
#include "game/hud/ZoneHud.h"
#include "game/kits/PlayerKitBinding.h"
#include "game/match/GameManager.h"
#include "game/match/ZombieDead.h"
#include "game/menu/LevelManager.h"
#include "game/menu/WeaponRotatorZoneForWeaponPanel.h"
#include "game/menu/WeaponSelectionManager.h"
#include "game/settings/SettingsController.h"
#include "game/zone/BRS_ChangeCircle.h"
#include "game/zone/BRS_ZoneDamage.h"
#include "game/zone/ChangeCircle.h"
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
    registry.Register<ZoneHud>("ZoneHud");
    registry.Register<Subtitles>("Subtitles");
    // Settings.
    registry.Register<SettingsController>("SettingsController");
    // Ad service.
    registry.Register<AdManager>("AdManager");
    // Menu: levels, weapon panel and shop.
    registry.Register<LevelManager>("LevelManager");
    registry.Register<WeaponSelectionManager>("WeaponSelectionManager");
    registry.Register<WeaponRotatorZoneForWeaponPanel>("WeaponRotatorZoneForWeaponPanel");
    // Zone.
    registry.Register<BRS_ChangeCircle>("BRS_ChangeCircle");
    registry.Register<ChangeCircle>("ChangeCircle");
    registry.Register<BRS_ZoneDamage>("BRS_ZoneDamage");
    PlayerKitBinding::Install();
}

}  // namespace horde
