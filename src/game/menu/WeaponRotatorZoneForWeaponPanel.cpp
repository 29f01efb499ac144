/*
 * Turns drags on the object's DragArea into rotation of the model in currentWeapon. OnEnable
 * subscribes to the area's begin, drag and end events with listeners that hold a plain `this`, so
 * OnDisable has to take them off again. Between begin and end isDraging is set, and IsDragging
 * makes it readable without a reference to the zone.
 */
#include "game/menu/WeaponRotatorZoneForWeaponPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/DragArea.h"

namespace horde {

Ref<WeaponRotatorZoneForWeaponPanel> WeaponRotatorZoneForWeaponPanel::instance;

void WeaponRotatorZoneForWeaponPanel::Reflect(Reflector& r) {
    r.Field("rotattionSpeed", &WeaponRotatorZoneForWeaponPanel::rotattionSpeed);
    r.Field("currentWeapon", &WeaponRotatorZoneForWeaponPanel::currentWeapon);
}

bool WeaponRotatorZoneForWeaponPanel::IsDragging() {
    const WeaponRotatorZoneForWeaponPanel* zone = instance.Get();
    return zone != nullptr && zone->isDraging;
}

// The first zone created keeps `instance`; a second one leaves it alone, and IsDragging does not
// see its drags.
void WeaponRotatorZoneForWeaponPanel::OnCreate() {
    if (!instance.Get()) {
        instance = this;
    }
    isDraging = false;
}

void WeaponRotatorZoneForWeaponPanel::OnEnable() {
    DragArea* area = gameObject().GetComponent<DragArea>();
    if (area == nullptr) {
        Log::Error(
            "WeaponRotatorZoneForWeaponPanel on {}: the object has no DragArea; drags cannot turn the model",
            gameObject().Path());
        return;
    }
    beginListener = area->onBeginDrag.AddListener([this](const DragEventData&) { isDraging = true; });
    dragListener = area->onDrag.AddListener([this](const DragEventData& data) { OnDrag(data); });
    endListener = area->onEndDrag.AddListener([this](const DragEventData&) { isDraging = false; });
}

void WeaponRotatorZoneForWeaponPanel::OnDisable() {
    if (DragArea* area = gameObject().GetComponent<DragArea>()) {
        area->onBeginDrag.RemoveListener(beginListener);
        area->onDrag.RemoveListener(dragListener);
        area->onEndDrag.RemoveListener(endListener);
    }
    // With the listeners gone no end event can clear the flag, so a zone disabled in mid-drag
    // would otherwise report a drag for as long as it stays disabled.
    isDraging = false;
}

void WeaponRotatorZoneForWeaponPanel::OnDrag(const DragEventData& /*data*/) {
    GameObject* model = currentWeapon.Get();
    if (model == nullptr) {
        return;
    }
    // The minus sign turns the model against the axis value: an axis of 2 at speed 100 and a frame
    // of 0.02 s gives -4 degrees about the world's Y axis.
    const float degrees = -(Input::Current().GetAxis("Mouse X") * rotattionSpeed * Time::Current().deltaTime);
    model->transform().Rotate(glm::vec3(0.0f, degrees, 0.0f), Space::World);
}

}  // namespace horde
