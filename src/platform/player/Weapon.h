#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/sequence/SequenceHandle.h"

namespace horde {

class Camera;
class GameObject;
class PlayerController;
class Reflector;
class Transform;
class WeaponHitHandler;

/// A gun in the player's hands. Mouse button 0 fires (held for an `automatic` weapon, once per press
/// otherwise), R reloads, mouse button 1 zooms while held. The message "Fire" fires one shot when
/// the weapon can: it is active, drawn, not reloading, `fireRate` seconds have passed since the last
/// shot, a round is in the magazine, the time is running and its player is alive.
///
/// Each shot is a ray cast along the view camera (`viewCamera`, else an enabled camera on the weapon's
/// object or above it, else the main camera), handled by the
/// WeaponHitHandler on the weapon's object or above it. An empty magazine reloads from the reserve by
/// itself. The game adds its own per-weapon fields as a component beside this one.
class Weapon final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

    /// The operation "Fire": one shot, when the weapon can fire.
    void Fire() { TryFire(); }
    /// One shot when the weapon can fire; whether it fired.
    bool TryFire();
    bool CanFire() const;
    /// Starts a reload of `reloadTime` seconds when the magazine is not full and the reserve is not
    /// empty; cancels the zoom. Whether a reload started.
    bool Reload();
    /// The operation "Reload".
    void ReloadOperation() { Reload(); }
    bool IsReloading() const { return reloading; }

    /// Zooms in after `zoomDelay` seconds (scaled), when the weapon can zoom and is not reloading.
    void ZoomIn();
    /// Ends the zoom, or drops one still waiting for its delay.
    void ZoomOut();
    bool IsZoomed() const { return zoomed; }
    /// The view camera's field of view when not zoomed: set now, or, while zoomed, the one a zoom-out
    /// goes back to.
    void SetNormalFieldOfView(float degrees);

    /// Adds rounds to the reserve, up to `maxReserveAmmo`; false when nothing was added.
    bool AddAmmo(int amount);
    int AmmoInMagazine() const { return ammoInMagazine; }
    int ReserveAmmo() const { return reserveAmmo; }
    /// Played by the switcher when the weapon is drawn.
    void PlayDrawSound() const { PlaySound(drawSound); }
    /// No shot before `seconds` of scaled time from now (drawing, putting away).
    void BlockFiringFor(float seconds);
    /// The camera the weapon aims and zooms with (see above), or nullptr.
    Camera* ViewCamera() const;
    /// The player that holds this weapon, or nullptr.
    PlayerController* Holder() const;

    float damage = 25.0f;
    float range = 100.0f;  ///< metres
    LayerMask hitMask = LayerBit(0) | LayerBit(13) | LayerBit(18);
    float fireRate = 0.1f;  ///< seconds of scaled time between two shots
    bool automatic = true;
    int magazineSize = 30;
    int ammoInMagazine = 30;
    int reserveAmmo = 90;
    int maxReserveAmmo = 300;
    float reloadTime = 1.5f;  ///< seconds of scaled time
    bool canZoom = true;
    float zoomDelay = 0.15f;  ///< seconds of scaled time from the zoom input to the zoom
    float zoomFieldOfView = 40.0f;
    /// Firing ends the zoom (a scope that must be taken down to work the bolt).
    bool unzoomOnFire = false;
    Ref<Camera> viewCamera;
    Ref<Transform> muzzle;
    /// Shown for `muzzleFlashTime` at each shot.
    Ref<GameObject> muzzleFlash;
    float muzzleFlashTime = 0.05f;
    /// Cleared for players who ask for fewer flashes.
    bool showMuzzleFlash = true;
    std::string fireSound = "weapon_fire";
    std::string reloadSound = "weapon_reload";
    std::string emptySound = "weapon_empty";
    std::string drawSound = "weapon_draw";
    float soundVolume = 1.0f;

private:
    Sequence ZoomAfterDelay();
    Sequence FinishReload();
    Sequence FlashMuzzle();
    /// Everything a shot needs but a round in the magazine.
    bool Ready() const;
    void ReadInput();
    void PlaySound(const std::string& clip) const;
    double Now() const;
    bool TimeIsRunning() const;

    Ref<PlayerController> holder;
    Ref<WeaponHitHandler> hitHandler;
    Ref<Camera> zoomedCamera;
    float normalFieldOfView = 60.0f;
    double nextShotTime = 0.0;
    double readyTime = 0.0;
    bool reloading = false;
    bool zoomed = false;
    SequenceHandle zoomWait;
    mutable bool reportedMissingCamera = false;
};

}  // namespace horde
