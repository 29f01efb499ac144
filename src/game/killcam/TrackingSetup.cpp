/*
 * Reflects the two kinds of camera candidate, so their track, dolly and distance limits can be set
 * as data. The bullet kind lists the inherited fields again beside its own limits.
 */
#include "game/killcam/TrackingSetup.h"

#include "game/killcam/CameraCartController.h"
#include "game/killcam/TrackPathController.h"

namespace horde {

void TargetTrackingSetup::Reflect(RecordReflector<TargetTrackingSetup>& r) {
    r.Field("avaliableTrack", &TargetTrackingSetup::avaliableTrack);
    r.Field("avaliableDolly", &TargetTrackingSetup::avaliableDolly);
}

void BulletTrackingSetup::Reflect(RecordReflector<BulletTrackingSetup>& r) {
    // The base's fields, reached through the derived record.
    r.Field<Ref<TrackPathController>>("avaliableTrack", &BulletTrackingSetup::avaliableTrack);
    // Naming an inherited member gives a pointer to a member of the base; the explicit field type
    // lets it convert to one of the derived record.
    r.Field<Ref<CameraCartController>>("avaliableDolly", &BulletTrackingSetup::avaliableDolly);
    r.Field("minDistance", &BulletTrackingSetup::minDistance);
    r.Field("maxDistance", &BulletTrackingSetup::maxDistance);
}

}  // namespace horde
