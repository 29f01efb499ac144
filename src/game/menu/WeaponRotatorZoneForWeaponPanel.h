#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiListenerToken.h"

namespace horde {

class GameObject;
class Reflector;
struct DragEventData;

/// The screen area of the weapon panel that turns the shown weapon model when the player drags
/// across it. While a drag lasts, every Rotator holds still.
///
/// Designer notes: put it on an object with a DragArea; WeaponSelectionManager hands it the model.
class WeaponRotatorZoneForWeaponPanel final : public Component {
public:
    static void Reflect(Reflector& r);
    /// The live drag zone; empty outside the menu scene.
    static Ref<WeaponRotatorZoneForWeaponPanel> instance;
    /// Whether a drag on the live zone is in progress (Rotators stand still then).
    static bool IsDragging();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Degrees per unit of "Mouse X" per second of a drag.
    float rotattionSpeed = 100.0f;
    Ref<GameObject> currentWeapon;
    bool isDraging = false;

private:
    void OnDrag(const DragEventData& data);

    UiListenerToken beginListener;
    UiListenerToken dragListener;
    UiListenerToken endListener;
};

}  // namespace horde
