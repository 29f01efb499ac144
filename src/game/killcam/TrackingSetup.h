#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/RecordReflector.h"

namespace horde {

class CameraCartController;
class TrackPathController;

/// A kill-cam camera candidate: a track template and the dolly template that rides it.
struct TargetTrackingSetup {
    static void Reflect(RecordReflector<TargetTrackingSetup>& r);

    Ref<TrackPathController> avaliableTrack;
    Ref<CameraCartController> avaliableDolly;
};

/// A candidate for the bullet phase, used only for shots whose distance to the target lies strictly
/// between `minDistance` and `maxDistance`.
struct BulletTrackingSetup : TargetTrackingSetup {
    static void Reflect(RecordReflector<BulletTrackingSetup>& r);

    /// Whether a shot of `distance` may use this candidate.
    bool Fits(float distance) const { return minDistance < distance && distance < maxDistance; }

    float minDistance = 0.0f;
    float maxDistance = 0.0f;
};

}  // namespace horde
