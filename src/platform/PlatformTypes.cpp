/*
 * Fills the global type registry with the component types of the platform kits, kit by kit. The
 * engine's own types go in first, through EngineTypes::Register, and then each kit type is entered
 * under a string that equals its class name.
 */
#include "platform/PlatformTypes.h"

#include "engine/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothTrack.h"
#include "platform/camrig/VirtualCamera.h"
#include "platform/daily/DailyRewardKit.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/NavGridArea.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/offscreen/OffScreenArrows.h"
#include "platform/offscreen/OffScreenMarker.h"
#include "platform/player/ExplosiveProp.h"
#include "platform/player/HealthReadout.h"
#include "platform/player/LookController.h"
#include "platform/player/PlayerController.h"
#include "platform/player/Weapon.h"
#include "platform/player/WeaponHitHandler.h"
#include "platform/player/WeaponSwitcher.h"
#include "platform/uikit/FrameworkButton.h"

namespace horde {

// Nothing here finds types by itself: a component added to a kit needs its header included above
// and a Register line in its group. The name passed should keep to the class name, as the others
// do.
void PlatformTypes::Register() {
    EngineTypes::Register();
    // Held by reference, so that the entries land in the shared registry and not in a copy.
    TypeRegistry& registry = TypeRegistry::Global();
    // Player kit.
    registry.Register<PlayerController>("PlayerController");
    registry.Register<LookController>("LookController");
    registry.Register<WeaponSwitcher>("WeaponSwitcher");
    registry.Register<Weapon>("Weapon");
    registry.Register<WeaponHitHandler>("WeaponHitHandler");
    registry.Register<ExplosiveProp>("ExplosiveProp");
    registry.Register<HealthReadout>("HealthReadout");
    // Enemy kit.
    registry.Register<EnemyAgent>("EnemyAgent");
    registry.Register<NavGridArea>("NavGridArea");
    // Off-screen marker kit.
    registry.Register<OffScreenMarker>("OffScreenMarker");
    registry.Register<OffScreenArrows>("OffScreenArrows");
    // Particle effects kit.
    registry.Register<ParticleEffect>("ParticleEffect");
    // Framework button kit.
    registry.Register<FrameworkButton>("FrameworkButton");
    // Daily-reward kit.
    registry.Register<DailyRewardKit>("DailyRewardKit");
    // Camera rig kit.
    registry.Register<SmoothTrack>("SmoothTrack");
    registry.Register<DollyCart>("DollyCart");
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<CameraBrain>("CameraBrain");
}

}  // namespace horde
