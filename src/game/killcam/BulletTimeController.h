#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/killcam/Bullet.h"
#include "game/killcam/CameraCartController.h"
#include "game/killcam/TrackingSetup.h"
#include "platform/camrig/SmoothTrack.h"

namespace horde {

class CameraBrain;
class PlayerController;
class Reflector;
class TimeScaleController;
class TrackPathController;
class Transform;

/// The kill-cam director. Handed a launched bullet, it shows the shot in two phases:
///   1. bullet phase, at normal time: a camera on a dolly rides a track copied onto the bullet, at the
///      speed that covers the track in the bullet's flight time;
///   2. target phase, once the bullet is closer than `distanceToChangeCamera` to the hit point: the
///      camera moves to a track placed around the target and time slows down.
/// `finishingCameraDuration` seconds of real time after the target phase began, the kill-cam camera
/// goes off, time returns to normal, and the track, the dolly and the bullet are destroyed. Tracks
/// are drawn at random among the candidates that fit the shot and pass their clearance test.
///
/// Designer notes: put a TimeScaleController on the same object. The first entry of each setup list
/// is a placeholder and is dropped when the director is created. The player's controls and cameras
/// are not given back: the kill-cam is fired only at the last target, and the match ends with it.
class BulletTimeController final : public Component {
public:
    using TargetTrackingSetup = horde::TargetTrackingSetup;
    using BulletTrackingSetup = horde::BulletTrackingSetup;
    using Component::StartSequence;

    static void Reflect(Reflector& r);

    /// Drops the placeholder entries and finds the TimeScaleController.
    void OnCreate() override;
    /// Starts the target phase when the followed bullet comes close to the hit point; ends the kill cam
    /// at once when the player skips it (a setting: any key or button, pressed after the shot).
    void OnUpdate() override;
    /// Ends the kill cam now: the bullet delivers its kill, the view and time return to normal.
    void Skip();

    /// Takes over the view for `bullet`, launched at `target`, when a bullet track fits the shot.
    void StartSequence(Bullet& bullet, glm::vec3 target);

    // Read-only views of the run-time state.
    Bullet* GetActiveBullet() const { return activeBullet.Get(); }
    SmoothTrack* GetTrackInstance() const { return trackInstance.Get(); }
    CameraCartController* GetDollyInstance() const { return dollyInstance.Get(); }
    glm::vec3 GetTargetPosition() const { return targetPosition; }
    bool IsLastCameraActive() const { return isLastCameraActive; }

    // Configured in the scene.
    Ref<CameraBrain> cameraBrain;
    std::vector<BulletTrackingSetup> bulletTackingSetup;
    std::vector<TargetTrackingSetup> enemyTrackingSetup;
    Ref<PlayerController> shootingController;
    float distanceToChangeCamera = 10.0f;
    float finishingCameraDuration = 3.0f;

private:
    void ResetVariables();
    /// A candidate of `setups` drawn at random among those whose track is clear around `trans`.
    std::optional<TargetTrackingSetup> SelectTrackingSetup(Transform& trans,
                                                           const std::vector<TargetTrackingSetup>& setups,
                                                           glm::quat orientation);
    bool CheckIfPathIsClear(TrackPathController& path, Transform& trans, glm::quat orientation);
    void CreateBulletPath(Transform& bulletTransform, const TrackPathController& selectedPath);
    void CreateEnemyPath(Transform& enemytransform, const Transform& bulletTransform,
                         const TrackPathController& selectedPath);
    void CreateDolly(const TargetTrackingSetup& setup);
    float CalculateDollySpeed() const;
    bool CheckIfBulletIsNearTarget() const;
    void ChangeCamera();
    void DestroyCameraSetup();
    /// Real time: ends the kill-cam `finishingCameraDuration` seconds after the target phase began.
    Sequence FinishSequence();
    /// The view back to the player's, time to normal, the track, dolly and bullet destroyed.
    void EndKillCam();
    void SetBrainActive(bool active) const;
    void HandOverFromPlayer() const;

    Ref<TimeScaleController> timeScaleController;
    Ref<SmoothTrack> trackInstance;
    Ref<CameraCartController> dollyInstance;
    Ref<Bullet> activeBullet;
    glm::vec3 targetPosition{0.0f};
    std::vector<TargetTrackingSetup> clearTracks;
    /// The bullet candidates that fit the shot being started.
    std::vector<TargetTrackingSetup> fittingTracks;
    bool isLastCameraActive = false;
    SequenceHandle finishing;
    std::uint64_t startFrame = 0;
};

}  // namespace horde
