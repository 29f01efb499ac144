/*
 * Fills the global type registry with the game's component classes and then connects the game to
 * the kits. Control runs once from top to bottom: the platform's types go in first, then the
 * game's own, grouped by area, and the two binding installs come last. Each entry ties a class to
 * a string equal to its class name. No component is created here, so the order that matters is
 * that of the three stages and of a base type before the types that name it.
 */
#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdManager.h"
#include "game/hud/Subtitles.h"
#include "game/hud/UIManager.h"
#include "game/hud/ZoneHud.h"
#include "game/killcam/Bullet.h"
#include "game/killcam/BulletTimeController.h"
#include "game/killcam/BulletTrackPathController.h"
#include "game/killcam/CameraCartController.h"
#include "game/killcam/ColorCrosshairByTarget.h"
#include "game/killcam/EnemyTrackPathController.h"
#include "game/killcam/SniperScope.h"
#include "game/killcam/SniperWeapon.h"
#include "game/killcam/TimeScaleController.h"
#include "game/killcam/TrackPathController.h"
#include "game/kits/DailyRewardBinding.h"
#include "game/kits/PlayerKitBinding.h"
#include "game/level/EdgeClimbTriggerActivate.h"
#include "game/level/HoldPositionTriger.h"
#include "game/level/Injector.h"
#include "game/level/MoveOrRotator.h"
#include "game/level/PickUp.h"
#include "game/level/RPG.h"
#include "game/level/Rotator.h"
#include "game/level/SetUpSemiTimerLevel.h"
#include "game/level/SimpleTrigger.h"
#include "game/level/SniperLoseTrigger.h"
#include "game/level/TriggerCinematics.h"
#include "game/level/WinOrLoseTrigger.h"
#include "game/match/GameManager.h"
#include "game/match/ZombieDead.h"
#include "game/menu/IntegrationDailyRewards.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/WeaponRotatorZoneForWeaponPanel.h"
#include "game/menu/WeaponSelectionManager.h"
#include "game/settings/SettingsController.h"
#include "game/state/LoadingPanelScript.h"
#include "game/state/Splash.h"
#include "game/zone/BRS_ChangeCircle.h"
#include "game/zone/BRS_ZoneDamage.h"
#include "game/zone/ChangeCircle.h"
#include "platform/PlatformTypes.h"

namespace horde {

void GameTypes::Register() {
    // Runs before the game's own entries, so the platform's types are already known when these are
    // added.
    PlatformTypes::Register();
    TypeRegistry& registry = TypeRegistry::Global();
    // Match control.
    registry.Register<GameManager>("GameManager");
    registry.Register<ZombieDead>("ZombieDead");
    // In-match interface.
    registry.Register<UIManager>("UIManager");
    // HudTypes::Register makes this entry and the UIManager one too, and AdTypes::Register repeats
    // the one for AdManager. A renamed string has to change in both places, or one class ends up
    // under two names.
    registry.Register<ZoneHud>("ZoneHud");
    registry.Register<Subtitles>("Subtitles");
    // Settings.
    registry.Register<SettingsController>("SettingsController");
    // Ad service.
    registry.Register<AdManager>("AdManager");
    // Scene flow.
    registry.Register<Splash>("Splash");
    registry.Register<LoadingPanelScript>("LoadingPanelScript");
    // Menu: profile, coins, settings, ranking, daily reward.
    registry.Register<MainMenuManager>("MainMenuManager");
    registry.Register<IntegrationDailyRewards>("IntegrationDailyRewards");
    // Menu: levels, weapon panel and shop.
    registry.Register<LevelManager>("LevelManager");
    registry.Register<WeaponSelectionManager>("WeaponSelectionManager");
    registry.Register<WeaponRotatorZoneForWeaponPanel>("WeaponRotatorZoneForWeaponPanel");
    // Zone.
    registry.Register<BRS_ChangeCircle>("BRS_ChangeCircle");
    // A separate class from BRS_ChangeCircle, with its own header and its own entry; neither name
    // stands in for the other.
    registry.Register<ChangeCircle>("ChangeCircle");
    registry.Register<BRS_ZoneDamage>("BRS_ZoneDamage");
    // Sniper kill camera.
    registry.Register<Bullet>("Bullet");
    registry.Register<TimeScaleController>("TimeScaleController");
    registry.Register<BulletTimeController>("BulletTimeController");
    registry.Register<CameraCartController>("CameraCartController");
    registry.Register<TrackPathController>("TrackPathController");
    // The second template argument ties this type to TrackPathController, which is why that class
    // is registered on the line above. The enemy variant below follows the same pattern, so keep
    // both after it.
    registry.Register<BulletTrackPathController, TrackPathController>("BulletTrackPathController");
    registry.Register<EnemyTrackPathController, TrackPathController>("EnemyTrackPathController");
    registry.Register<ColorCrosshairByTarget>("ColorCrosshairByTarget");
    registry.Register<SniperWeapon>("SniperWeapon");
    registry.Register<SniperScope>("SniperScope");
    // Level scripting.
    registry.Register<WinOrLoseTrigger>("WinOrLoseTrigger");
    registry.Register<SimpleTrigger>("SimpleTrigger");
    registry.Register<SniperLoseTrigger>("SniperLoseTrigger");
    registry.Register<TriggerCinematics>("TriggerCinematics");
    // The string repeats the class name letter for letter, as the other entries do. Correcting the
    // spelling on one side only would break that match.
    registry.Register<HoldPositionTriger>("HoldPositionTriger");
    registry.Register<SetUpSemiTimerLevel>("SetUpSemiTimerLevel");
    registry.Register<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate");
    registry.Register<PickUp>("PickUp");
    registry.Register<Injector>("Injector");
    registry.Register<RPG>("RPG");
    registry.Register<MoveOrRotator>("MoveOrRotator");
    registry.Register<Rotator>("Rotator");
    // The installs follow the registrations, so the game's types are all known by the time the
    // kits receive their hooks.
    PlayerKitBinding::Install();
    DailyRewardBinding::Install();
}

}  // namespace horde
