/*
 * Runs a gun from the trigger to the hit: input or a call from outside asks for a shot, a reload
 * or a zoom, each checks its own conditions, and the shot goes to a hit handler found on or above
 * the weapon. Firing is gated by two moments in scaled game time, so slow motion slows the gun
 * too. Reloads and zoom delays run as sequences, with flags that keep them from overlapping.
 * Whatever ends a zoom goes through one method, which restores the camera's field of view.
 */
#include "platform/player/Weapon.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PlayerKitHooks.h"
#include "platform/player/PositionalAudio.h"
#include "platform/player/WeaponHitHandler.h"

namespace horde {

namespace {
// Frame times add up in floats; a shot due within this much of now counts as due.
constexpr double timeTolerance = 1e-5;
}  // namespace

void Weapon::Reflect(Reflector& r) {
    r.Field("damage", &Weapon::damage);
    r.Field("range", &Weapon::range);
    r.Field("hitMask", &Weapon::hitMask);
    r.Field("fireRate", &Weapon::fireRate);
    r.Field("automatic", &Weapon::automatic);
    r.Field("magazineSize", &Weapon::magazineSize);
    r.Field("ammoInMagazine", &Weapon::ammoInMagazine);
    r.Field("reserveAmmo", &Weapon::reserveAmmo);
    r.Field("maxReserveAmmo", &Weapon::maxReserveAmmo);
    r.Field("reloadTime", &Weapon::reloadTime);
    r.Field("canZoom", &Weapon::canZoom);
    r.Field("zoomDelay", &Weapon::zoomDelay);
    r.Field("zoomFieldOfView", &Weapon::zoomFieldOfView);
    r.Field("unzoomOnFire", &Weapon::unzoomOnFire);
    r.Field("viewCamera", &Weapon::viewCamera);
    r.Field("muzzle", &Weapon::muzzle);
    r.Field("muzzleFlash", &Weapon::muzzleFlash);
    r.Field("muzzleFlashTime", &Weapon::muzzleFlashTime);
    r.Field("showMuzzleFlash", &Weapon::showMuzzleFlash);
    r.Field("fireSound", &Weapon::fireSound);
    r.Field("reloadSound", &Weapon::reloadSound);
    r.Field("emptySound", &Weapon::emptySound);
    r.Field("drawSound", &Weapon::drawSound);
    r.Field("soundVolume", &Weapon::soundVolume);
    r.Operation("Fire", &Weapon::Fire);
    r.Operation("Reload", &Weapon::ReloadOperation);
}

void Weapon::OnCreate() {
    holder = gameObject().GetComponentInParent<PlayerController>();
    hitHandler = gameObject().GetComponentInParent<WeaponHitHandler>();
    if (!hitHandler) {
        Log::Warning("Weapon at {}: no WeaponHitHandler on it or above it; its shots hit nothing",
                     gameObject().Path());
    }
    if (magazineSize < 1) {
        Log::Error("Weapon at {}: magazineSize {} refused; a magazine holds at least 1 round",
                   gameObject().Path(), magazineSize);
        magazineSize = 1;
    }
    // std::clamp needs an upper bound no lower than the lower one. The magazine size is at least 1
    // by now, and a negative reserve maximum counts as 0.
    ammoInMagazine = std::clamp(ammoInMagazine, 0, magazineSize);
    reserveAmmo = std::clamp(reserveAmmo, 0, std::max(maxReserveAmmo, 0));
}

void Weapon::OnUpdate() {
    const PlayerController* player = holder.Get();
    // Without a holder only the running time counts, so such a weapon still reads the input.
    if ((player != nullptr && !player->AcceptsInput()) || !TimeIsRunning()) {
        return;
    }
    ReadInput();
}

void Weapon::OnDisable() {
    // Deactivation stops this weapon's sequences: a reload or a zoom in progress is dropped.
    reloading = false;
    // The camera may stay in use after this weapon is put away, so its field of view is restored
    // now. The flash is hidden here too, since its stopped sequence no longer will.
    ZoomOut();
    if (GameObject* flash = muzzleFlash.Get()) {
        flash->SetActive(false);
    }
}

void Weapon::ReadInput() {
    const Input& input = gameObject().GetWorld().input;
    // A held trigger asks for a shot on each frame; Ready spaces the shots out.
    if (automatic ? input.GetAction(InputAction::Fire) : input.GetActionDown(InputAction::Fire)) {
        TryFire();
    }
    if (input.GetActionDown(InputAction::Reload)) {
        Reload();
    }
    if (input.GetActionDown(InputAction::Aim)) {
        ZoomIn();
    }
    if (input.GetActionUp(InputAction::Aim)) {
        ZoomOut();
    }
}

bool Weapon::Ready() const {
    const PlayerController* player = holder.Get();
    if (player != nullptr && (player->IsDead() || !player->IsActiveAndEnabled())) {
        return false;
    }
    // For a shot due at 0.4, a clock that has summed to 0.399995 counts as 0.400005 and passes;
    // without the margin the shot would slip by a frame.
    const double now = Now() + timeTolerance;
    return IsActiveAndEnabled() && TimeIsRunning() && !reloading && now >= nextShotTime && now >= readyTime;
}

bool Weapon::CanFire() const {
    return Ready() && ammoInMagazine > 0;
}

bool Weapon::TryFire() {
    if (!Ready()) {
        return false;
    }
    if (ammoInMagazine <= 0) {
        // `fireRate` is the seconds between shots, so 0.1 allows up to ten a second. An empty pull
        // uses up an interval as well, or a held automatic weapon with no reserve would click on
        // every frame.
        nextShotTime = Now() + fireRate;
        PlaySound(emptySound);
        Reload();
        return false;
    }
    // Looked up before anything is spent, so a refused shot costs neither a round nor a wait.
    Camera* camera = ViewCamera();
    if (camera == nullptr) {
        if (!reportedMissingCamera) {
            Log::Error(
                "Weapon at {}: no camera to aim along (viewCamera is not set and there is no main camera); "
                "the shot is refused",
                gameObject().Path());
            reportedMissingCamera = true;
        }
        return false;
    }
    // A camera lost again later is reported again.
    reportedMissingCamera = false;

    --ammoInMagazine;
    // Counted from the actual shot and not from when it was due, so a long frame is not followed
    // by a burst of catch-up shots.
    nextShotTime = Now() + fireRate;
    PlaySound(fireSound);
    if (muzzleFlash && showMuzzleFlash) {
        StartSequence(FlashMuzzle());
    }
    // Comes before ZoomOut, so the handler gets the camera while it is still zoomed.
    if (WeaponHitHandler* handler = hitHandler.Get()) {
        handler->Shoot(*this, *camera);
    }
    if (unzoomOnFire) {
        ZoomOut();
    }
    // The last round starts the reload without waiting for another pull; Reload refuses when the
    // reserve is empty.
    if (ammoInMagazine == 0) {
        Reload();
    }
    return true;
}

bool Weapon::Reload() {
    if (reloading || ammoInMagazine >= magazineSize || reserveAmmo <= 0 || !IsActiveAndEnabled()) {
        return false;
    }
    // Placed after the checks, so a refused reload leaves the zoom as it is.
    ZoomOut();
    reloading = true;
    PlaySound(reloadSound);
    StartSequence(FinishReload());
    return true;
}

Sequence Weapon::FinishReload() {
    co_await Wait(reloadTime);
    // Rounds move only after the wait, so a dropped reload costs none and ammo picked up meanwhile
    // counts. With 3 of 30 in the magazine and 20 in reserve, min(27, 20) moves 20 and leaves 23
    // and 0.
    const int moved = std::min(magazineSize - ammoInMagazine, reserveAmmo);
    ammoInMagazine += moved;
    reserveAmmo -= moved;
    reloading = false;
}

// Only starts the delay. The camera is untouched until ZoomAfterDelay goes on, so releasing the
// aim before then just cancels the wait.
void Weapon::ZoomIn() {
    const PlayerController* player = holder.Get();
    if (!canZoom || zoomed || IsSequenceRunning(zoomWait) || reloading || !IsActiveAndEnabled() ||
        (player != nullptr && player->IsSprinting())) {
        return;
    }
    zoomWait = StartSequence(ZoomAfterDelay());
}

Sequence Weapon::ZoomAfterDelay() {
    co_await Wait(zoomDelay);
    // Emptied because the wait is over: a hook that calls ZoomOut would otherwise make it stop the
    // sequence it is running in.
    zoomWait = {};
    Camera* camera = ViewCamera();
    if (camera == nullptr) {
        Log::Error(
            "Weapon at {}: no camera to zoom (viewCamera is not set, and there is no camera above the "
            "weapon and no main camera)",
            gameObject().Path());
        co_return;
    }
    // Remembered because ViewCamera may name another camera by the time the zoom ends.
    zoomedCamera = camera;
    normalFieldOfView = camera->fieldOfView;
    camera->fieldOfView = zoomFieldOfView;
    zoomed = true;
    if (const auto& hook = PlayerKitHooks::Get().onZoomChanged) {
        hook(*this, true);
    }
}

// Handles both stages of a zoom: a waiting one is stopped without a hook call, one in effect is
// announced and undone.
void Weapon::ZoomOut() {
    if (!zoomWait.IsEmpty()) {
        StopSequence(zoomWait);
        zoomWait = {};
    }
    if (!zoomed) {
        return;
    }
    // The hook sees the weapon still zoomed, as the zoom's last moment.
    if (const auto& hook = PlayerKitHooks::Get().onZoomChanged) {
        hook(*this, false);
    }
    if (Camera* camera = zoomedCamera.Get()) {
        camera->fieldOfView = normalFieldOfView;
    }
    zoomedCamera.Reset();
    zoomed = false;
}

void Weapon::SetNormalFieldOfView(float degrees) {
    // While zoomed the value is stored for ZoomOut to apply; written to the camera now, it would
    // spoil the zoom and then be replaced by the old one.
    if (zoomed) {
        normalFieldOfView = degrees;
    } else if (Camera* camera = ViewCamera()) {
        camera->fieldOfView = degrees;
    }
}

bool Weapon::AddAmmo(int amount) {
    if (amount <= 0) {
        Log::Warning("Weapon at {}: AddAmmo({}) refused; add a positive number of rounds",
                     gameObject().Path(), amount);
        return false;
    }
    if (reserveAmmo >= maxReserveAmmo) {
        return false;
    }
    // Added in 64 bits because a large amount could overflow an int before the cap applies. 95
    // plus 10 with a maximum of 100 gives 100 and still counts as added.
    const std::int64_t total = static_cast<std::int64_t>(reserveAmmo) + amount;
    reserveAmmo = static_cast<int>(std::min<std::int64_t>(total, maxReserveAmmo));
    return true;
}

void Weapon::BlockFiringFor(float seconds) {
    // A shorter block does not cut a longer one: blocked until 12, a call at 10 for 1 second
    // leaves 12.
    readyTime = std::max(readyTime, Now() + seconds);
}

PlayerController* Weapon::Holder() const {
    return holder.Get();
}

// Searched on each call instead of stored, so a new parent or main camera counts from the next
// shot or zoom.
Camera* Weapon::ViewCamera() const {
    if (Camera* camera = viewCamera.Get()) {
        return camera;
    }
    // A weapon copied from a template cannot name the player's camera; it hangs under it instead.
    if (Camera* above = gameObject().GetComponentInParent<Camera>();
        above != nullptr && above->IsActiveAndEnabled()) {
        return above;
    }
    return Camera::Main();
}

Sequence Weapon::FlashMuzzle() {
    if (GameObject* flash = muzzleFlash.Get()) {
        flash->SetActive(true);
    }
    co_await Wait(muzzleFlashTime);
    // Resolved again, since the flash object may be gone after the wait.
    if (GameObject* flash = muzzleFlash.Get()) {
        flash->SetActive(false);
    }
}

void Weapon::PlaySound(const std::string& clip) const {
    // A sound left unset is skipped quietly here; PlayClipAt would log a warning each time.
    if (clip.empty()) {
        return;
    }
    const Transform* from = muzzle.Get();
    const glm::vec3 position = from != nullptr ? from->GetPosition() : transform().GetPosition();
    // The player's own gun is heard flat, right at the ear.
    PositionalAudio::PlayClipAt(clip, position, soundVolume, 0.0f, 1.0f, 1.0f, 500.0f);
}

double Weapon::Now() const {
    return gameObject().GetWorld().time.time;
}

bool Weapon::TimeIsRunning() const {
    return gameObject().GetWorld().time.timeScale > 0.0f;
}

}  // namespace horde
