/*
 * Enters the kill-cam component classes in the global type registry, each under a fixed text name.
 * Because the names are written out as strings, renaming a class in C++ does not change the name
 * it is registered under.
 */
#include "game/killcam/KillCamTypes.h"

#include "engine/reflect/TypeRegistry.h"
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

namespace horde {

void KillCamTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<Bullet>("Bullet");
    registry.Register<TimeScaleController>("TimeScaleController");
    registry.Register<BulletTimeController>("BulletTimeController");
    registry.Register<CameraCartController>("CameraCartController");
    registry.Register<TrackPathController>("TrackPathController");
    // The second template argument names the base class of this track type, as it does for the
    // next one. The base itself is registered just before them, so keep that order when adding
    // another kind of track.
    registry.Register<BulletTrackPathController, TrackPathController>("BulletTrackPathController");
    registry.Register<EnemyTrackPathController, TrackPathController>("EnemyTrackPathController");
    registry.Register<ColorCrosshairByTarget>("ColorCrosshairByTarget");
    registry.Register<SniperWeapon>("SniperWeapon");
    registry.Register<SniperScope>("SniperScope");
}

}  // namespace horde
