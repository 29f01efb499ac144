/*
 * Follows one bullet at a time, with activeBullet as the switch: while it is empty, OnUpdate does
 * nothing. StartSequence picks a track that suits the shot, copies the track and dolly templates
 * into the world and takes the view from the player. OnUpdate then measures the bullet's distance
 * to targetPosition and, once it is short enough, calls ChangeCamera, which swaps in a track at
 * the target and starts the timed FinishSequence. Both that sequence and Skip end in EndKillCam,
 * which destroys the copies and the bullet before ResetVariables drops the references to them.
 */
#include "game/killcam/BulletTimeController.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/reflect/Reflector.h"
#include "game/killcam/Bullet.h"
#include "game/killcam/CameraCartController.h"
#include "game/killcam/TimeScaleController.h"
#include "game/killcam/TrackPathController.h"
#include "game/settings/SettingsController.h"
#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/SmoothTrack.h"
#include "platform/player/PlayerController.h"

namespace horde {

namespace {

/// A rotation about the vertical axis by the yaw of `rotation`.
glm::quat YawOnly(glm::quat rotation) {
    // Pitch and roll are dropped so that a steep shot does not tilt the track around the target:
    // Euler angles (-20, 90, 5) become (0, 90, 0).
    return Transform::QuatFromEuler(glm::vec3(0.0f, Transform::EulerFromQuat(rotation).y, 0.0f));
}

// Climbs the parents up to the root object; an object without a parent yields its own transform.
const Transform& Outermost(const Transform& transform) {
    const GameObject* object = &transform.gameObject();
    while (object->GetParent() != nullptr) {
        object = object->GetParent();
    }
    return object->transform();
}

// Erases the first entry in place, so a list of three leaves two candidates and a list of one
// leaves none. An empty list is only reported, because erasing begin() of an empty vector is
// undefined.
template <typename Setup>
void DropPlaceholder(std::vector<Setup>& setups, const char* listName, const GameObject& owner) {
    if (setups.empty()) {
        Log::Error(
            "BulletTimeController at {}: {} is empty; its first entry is a placeholder that is dropped, so "
            "give it one before the candidates",
            owner.Path(), listName);
        return;
    }
    setups.erase(setups.begin());
}

}  // namespace

void BulletTimeController::Reflect(Reflector& r) {
    r.Field("cameraBrain", &BulletTimeController::cameraBrain);
    r.Field("bulletTackingSetup", &BulletTimeController::bulletTackingSetup);
    r.Field("enemyTrackingSetup", &BulletTimeController::enemyTrackingSetup);
    r.Field("shootingController", &BulletTimeController::shootingController);
    r.Field("distanceToChangeCamera", &BulletTimeController::distanceToChangeCamera);
    r.Field("finishingCameraDuration", &BulletTimeController::finishingCameraDuration);
}

void BulletTimeController::OnCreate() {
    DropPlaceholder(bulletTackingSetup, "bulletTackingSetup", gameObject());
    DropPlaceholder(enemyTrackingSetup, "enemyTrackingSetup", gameObject());
    timeScaleController = GetComponent<TimeScaleController>();
    if (!timeScaleController) {
        Log::Error(
            "BulletTimeController at {}: no TimeScaleController on the object; the kill-cam runs "
            "without slow motion",
            gameObject().Path());
    }
    // Reserved after the placeholders are gone, so the sizes are those of the real candidates and
    // filling the lists during play does not have to allocate for the vectors themselves.
    clearTracks.reserve(enemyTrackingSetup.size() + bulletTackingSetup.size());
    fittingTracks.reserve(bulletTackingSetup.size());
}

void BulletTimeController::OnUpdate() {
    // The press that fired the shot may still read as new in the frame after the shot.
    const World& world = gameObject().GetWorld();
    // For a shot in frame 100, frames 100 and 101 are ignored and a press in frame 102 is the
    // first that can skip.
    if (activeBullet && world.time.frameCount > startFrame + 1 && SettingsController::Current().skipKillCam &&
        world.input.AnyPressed()) {
        Skip();
        return;
    }
    if (activeBullet && CheckIfBulletIsNearTarget()) {
        ChangeCamera();
    }
}

void BulletTimeController::Skip() {
    Bullet* bullet = activeBullet.Get();
    if (bullet == nullptr) {
        return;
    }
    Log::Info("kill cam skipped");
    // The kill has to be delivered before EndKillCam, which destroys the bullet.
    bullet->ArriveNow();
    // In the target phase the end timer is already waiting. It is stopped here, or it would run
    // EndKillCam again later and could cut short a kill cam started in the meantime.
    if (!finishing.IsEmpty()) {
        StopSequence(finishing);
        finishing = {};
    }
    EndKillCam();
}

void BulletTimeController::StartSequence(Bullet& bullet, glm::vec3 target) {
    // Clears what an earlier kill cam left. If no track is found below, activeBullet therefore
    // stays empty, OnUpdate stays idle and the player keeps the view.
    ResetVariables();
    Transform& bulletTransform = bullet.transform();
    const float distanceToTarget = glm::distance(bulletTransform.GetPosition(), target);
    fittingTracks.clear();
    for (const BulletTrackingSetup& setup : bulletTackingSetup) {
        if (setup.Fits(distanceToTarget)) {
            fittingTracks.push_back(setup);
        }
    }
    const std::optional<TargetTrackingSetup> selected =
        SelectTrackingSetup(bulletTransform, fittingTracks, bulletTransform.GetRotation());
    if (!selected) {
        Log::Warning(
            "BulletTimeController at {}: no bullet track fits a shot of {:.1f} m; it plays without "
            "the kill-cam camera",
            gameObject().Path(), distanceToTarget);
        return;
    }
    activeBullet = bullet;
    startFrame = gameObject().GetWorld().time.frameCount;
    targetPosition = target;
    // The order matters from here on: CalculateDollySpeed reads activeBullet, targetPosition and
    // the new track copy, and InitDolly needs both copies. The track can be dereferenced because
    // SelectTrackingSetup passes over setups without one.
    CreateBulletPath(bulletTransform, *selected->avaliableTrack);
    CreateDolly(*selected);
    SetBrainActive(true);
    HandOverFromPlayer();
    if (CameraCartController* dolly = dollyInstance.Get()) {
        dolly->InitDolly(trackInstance.Get(), &bulletTransform, CalculateDollySpeed());
    }
}

// Only forgets references and destroys nothing, so objects still in the world must be destroyed
// before this call, as EndKillCam does.
void BulletTimeController::ResetVariables() {
    isLastCameraActive = false;
    activeBullet.Reset();
    dollyInstance.Reset();
    trackInstance.Reset();
    clearTracks.clear();
    targetPosition = glm::vec3(0.0f);
}

// Shared by both phases: trans is the bullet in the first and the target in the second. The result
// is a copy of the chosen setup, so it stays valid when clearTracks is next refilled, and it is
// empty when no candidate passes.
std::optional<TargetTrackingSetup> BulletTimeController::SelectTrackingSetup(
    Transform& trans, const std::vector<TargetTrackingSetup>& setups, glm::quat orientation) {
    clearTracks.clear();
    for (const TargetTrackingSetup& setup : setups) {
        TrackPathController* track = setup.avaliableTrack.Get();
        if (track == nullptr) {
            Log::Error("BulletTimeController at {}: a tracking setup has no avaliableTrack; it is skipped",
                       gameObject().Path());
            continue;
        }
        if (CheckIfPathIsClear(*track, trans, orientation)) {
            clearTracks.push_back(setup);
        }
    }
    if (clearTracks.empty()) {
        return std::nullopt;
    }
    // The draw relies on Range leaving out its upper bound: three clear tracks give index 0, 1 or
    // 2, each a valid entry.
    return clearTracks[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clearTracks.size())))];
}

bool BulletTimeController::CheckIfPathIsClear(TrackPathController& path, Transform& trans,
                                              glm::quat orientation) {
    const float distance = glm::distance(trans.GetPosition(), targetPosition);
    return path.CheckIfPathISClear(trans, distance, orientation);
}

void BulletTimeController::CreateBulletPath(Transform& bulletTransform,
                                            const TrackPathController& selectedPath) {
    const SmoothTrack* path = selectedPath.path.Get();
    if (path == nullptr) {
        Log::Error("BulletTimeController: the track at {} has no path", selectedPath.gameObject().Path());
        return;
    }
    // The template's placement about the world origin becomes the track's placement about the bullet.
    const Transform& placement = path->transform();
    World& world = gameObject().GetWorld();
    // The copy is made a child of the bullet, so the whole track travels with it.
    if (GameObject* copy = world.Instantiate(path->gameObject(), &bulletTransform.gameObject())) {
        // A template standing at (0, 1, -3) in the world puts its copy at that same offset in the
        // bullet's own axes.
        copy->transform().SetLocalPosition(placement.GetPosition());
        copy->transform().SetLocalRotation(placement.GetRotation());
        trackInstance = copy->GetComponent<SmoothTrack>();
    }
}

void BulletTimeController::CreateEnemyPath(Transform& enemytransform, const Transform& bulletTransform,
                                           const TrackPathController& selectedPath) {
    const SmoothTrack* path = selectedPath.path.Get();
    if (path == nullptr) {
        Log::Error("BulletTimeController: the track at {} has no path", selectedPath.gameObject().Path());
        return;
    }
    // Takes the heading from the root of the bullet's hierarchy. For a bullet without a parent
    // that is the bullet's own yaw, the same one ChangeCamera passes to the clearance test.
    const glm::quat facing = YawOnly(Outermost(bulletTransform).GetRotation());
    World& world = gameObject().GetWorld();
    // Placed in the world without a parent, so unlike the bullet's track this one stays put if the
    // target moves or falls.
    if (GameObject* copy = world.Instantiate(path->gameObject(), enemytransform.GetPosition(), facing)) {
        trackInstance = copy->GetComponent<SmoothTrack>();
    }
}

void BulletTimeController::CreateDolly(const TargetTrackingSetup& setup) {
    const CameraCartController* dolly = setup.avaliableDolly.Get();
    if (dolly == nullptr) {
        Log::Error("BulletTimeController at {}: a tracking setup has no avaliableDolly", gameObject().Path());
        return;
    }
    // The copy gets no position here; InitDolly sets it onto the track afterwards. Callers test
    // dollyInstance first, since it can be empty when the template is missing.
    if (GameObject* copy = gameObject().GetWorld().Instantiate(dolly->gameObject())) {
        dollyInstance = copy->GetComponent<CameraCartController>();
    }
}

// Matches the ride to the flight: the bullet needs distance / bulletSpeed seconds, and the cart
// must cover the track's length in that time. At 100 units per second over 50 units the flight
// takes 0.5 s, so a track 20 long needs 100 * 20 / 50 = 40. A result of 0 tells InitDolly to keep
// the template's speed.
float BulletTimeController::CalculateDollySpeed() const {
    const SmoothTrack* track = trackInstance.Get();
    const Bullet* bullet = activeBullet.Get();
    if (track == nullptr || bullet == nullptr) {
        return 0.0f;
    }
    const float distance = glm::distance(bullet->transform().GetPosition(), targetPosition);
    // A bullet already at its target has no flight to match: the template's speed serves.
    if (distance <= 0.0f) {
        return 0.0f;
    }
    return bullet->GetBulletSpeed() * track->Length() / distance;
}

bool BulletTimeController::CheckIfBulletIsNearTarget() const {
    const Bullet* bullet = activeBullet.Get();
    return bullet != nullptr &&
           glm::distance(bullet->transform().GetPosition(), targetPosition) < distanceToChangeCamera;
}

void BulletTimeController::ChangeCamera() {
    // The bullet stays near the target for many frames, and OnUpdate calls this in each of them.
    // The flag lets only the first call through, so a single end timer is started.
    if (isLastCameraActive) {
        return;
    }
    isLastCameraActive = true;
    // The bullet-phase copies must go before new ones are made, because CreateEnemyPath and
    // CreateDolly overwrite the only references to them.
    DestroyCameraSetup();
    Bullet* bullet = activeBullet.Get();
    if (Transform* target = bullet != nullptr ? bullet->GetHitEnemyTransform() : nullptr) {
        const glm::quat orientation = YawOnly(bullet->transform().GetRotation());
        const std::optional<TargetTrackingSetup> selected =
            SelectTrackingSetup(*target, enemyTrackingSetup, orientation);
        if (selected) {
            CreateEnemyPath(*target, bullet->transform(), *selected->avaliableTrack);
            CreateDolly(*selected);
            if (CameraCartController* dolly = dollyInstance.Get()) {
                // There is no flight left to match, so the speed of 0 keeps the one set on the
                // dolly template.
                dolly->InitDolly(trackInstance.Get(), target, 0.0f);
            }
            if (TimeScaleController* time = timeScaleController.Get()) {
                time->SlowDownTime();
            }
        }
    }
    // Started even when the target is gone or no track is clear, so the kill cam still ends and
    // the bullet is still destroyed. In that case time has not been slowed.
    finishing = StartSequence(FinishSequence());
}

void BulletTimeController::DestroyCameraSetup() {
    World& world = gameObject().GetWorld();
    if (SmoothTrack* track = trackInstance.Get()) {
        world.Destroy(track->gameObject());
    }
    if (CameraCartController* dolly = dollyInstance.Get()) {
        world.Destroy(dolly->gameObject());
    }
}

Sequence BulletTimeController::FinishSequence() {
    // Counted in real time, so slow motion does not stretch the wait: 3 seconds stay 3 seconds for
    // the player.
    co_await WaitRealtime(finishingCameraDuration);
    // The handle is cleared first because this sequence is about to finish by itself and must not
    // be taken for a pending one.
    finishing = {};
    EndKillCam();
}

// Can be reached from either phase, so each part copes with missing pieces: a skip during the
// bullet phase restores time that was never slowed. ResetVariables comes last because the steps
// before it still need the references.
void BulletTimeController::EndKillCam() {
    SetBrainActive(false);
    if (TimeScaleController* time = timeScaleController.Get()) {
        time->SpeedUpTime();
    }
    DestroyCameraSetup();
    if (Bullet* bullet = activeBullet.Get()) {
        gameObject().GetWorld().Destroy(bullet->gameObject());
    }
    ResetVariables();
}

// Switches the whole object that carries the brain, not just the component.
void BulletTimeController::SetBrainActive(bool active) const {
    if (CameraBrain* brain = cameraBrain.Get()) {
        brain->gameObject().SetActive(active);
    } else {
        Log::Error("BulletTimeController at {}: cameraBrain is not set; the kill-cam view is not shown",
                   gameObject().Path());
    }
}

void BulletTimeController::HandOverFromPlayer() const {
    PlayerController* player = shootingController.Get();
    if (player == nullptr) {
        Log::Error("BulletTimeController at {}: shootingController is not set; the player keeps control",
                   gameObject().Path());
        return;
    }
    // Disabling the component stops the player's control, while the two objects below are
    // deactivated to take their cameras off the screen. A reference that is not set is passed
    // over.
    player->SetEnabled(false);
    for (const Ref<GameObject>* object : {&player->cameraControl, &player->weaponCamera}) {
        if (GameObject* shown = object->Get()) {
            shown->SetActive(false);
        }
    }
}

}  // namespace horde
