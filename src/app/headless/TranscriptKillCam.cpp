/*
 * Reports the kill camera's course by comparing the director's state at each call with the flags
 * kept in view.killCam. The director is looked up once in the active scene and remembered; later
 * calls only poll it. Bullet phase, target phase and arrival each latch a flag, so a phase that
 * lasts many calls gives one line. The bullet's disappearance ends the sequence and clears those
 * flags for the next shot.
 */
#include <functional>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "app/headless/Transcript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/killcam/Bullet.h"
#include "game/killcam/BulletTimeController.h"
#include "game/killcam/CameraCartController.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothTrack.h"

namespace horde {

namespace {

// Searches depth first: an object's own component wins over its descendants', and one child's
// subtree is exhausted before the next child is tried. Null when the subtree holds none.
BulletTimeController* FindDirector(const GameObject& object) {
    if (auto* director = object.GetComponent<BulletTimeController>()) {
        return director;
    }
    for (const auto& child : object.GetChildren()) {
        if (BulletTimeController* found = FindDirector(*child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// The kill camera's phases, each with the scaled time beside the real time that heads every line.
void Transcript::WatchKillCam(World& world) {
    KillCamSeen& seen = view.killCam;
    if (!seen.searched) {
        // Set before the search, so a scene without a director is walked once and not again at
        // each call.
        seen.searched = true;
        for (const auto& root : world.ActiveScene()->GetRoots()) {
            if (BulletTimeController* director = FindDirector(*root)) {
                seen.director = director;
                break;
            }
        }
    }
    const BulletTimeController* director = seen.director.Get();
    if (director == nullptr) {
        return;
    }
    const double scaled = world.time.time;
    const float timeScale = world.time.timeScale;
    const Bullet* bullet = director->GetActiveBullet();
    if (bullet != nullptr && !seen.bulletPhase) {
        seen.bulletPhase = true;
        const float distance =
            glm::distance(bullet->transform().GetPosition(), director->GetTargetPosition());
        const SmoothTrack* track = director->GetTrackInstance();
        const CameraCartController* dolly = director->GetDollyInstance();
        // Track, dolly and cart may each be missing; the line then shows 0.0 for their figures.
        const DollyCart* cart = dolly != nullptr ? dolly->cart.Get() : nullptr;
        Print(now,
              fmt::format("kill cam: bullet phase, {:.1f} m to the target at {:g} m/s; camera track {:.1f} "
                          "long, cart at {:.1f} per s (scaled {:.2f} s)",
                          distance, bullet->GetBulletSpeed(), track ? track->Length() : 0.0f,
                          cart ? cart->speed : 0.0f, scaled));
    }
    // Tested after the bullet phase, so one call can print both lines if the last camera is
    // already active by then.
    if (seen.bulletPhase && director->IsLastCameraActive() && !seen.targetPhase) {
        seen.targetPhase = true;
        Print(now,
              director->GetDollyInstance() != nullptr
                  ? fmt::format("kill cam: target phase in slow motion, time scale {:.2f} (scaled {:.2f} s)",
                                timeScale, scaled)
                  : fmt::format("kill cam: target phase, no clear track at the target (scaled {:.2f} s)",
                                scaled));
    }
    if (bullet != nullptr && bullet->IsEnemyShot() && !seen.arrived) {
        seen.arrived = true;
        Print(now, fmt::format("kill cam: the bullet arrived (scaled {:.2f} s)", scaled));
    }
    if (bullet == nullptr && seen.bulletPhase) {
        Print(now, fmt::format("kill cam over, time scale {:.2f} (scaled {:.2f} s)", timeScale, scaled));
        // Keeps the director and the searched mark but drops the phase flags, so the next bullet
        // is announced afresh.
        seen = KillCamSeen{seen.director, true};
    }
}

}  // namespace horde
