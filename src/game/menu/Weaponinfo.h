#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/RecordReflector.h"

namespace horde {

/// One weapon of the menu's weapon panel. Its saved keys are named after `weaponName`, which is
/// taken from the object name of `model` when the panel is created.
struct Weaponinfo {
    static void Reflect(RecordReflector<Weaponinfo>& r) {
        r.Field("weaponName", &Weaponinfo::weaponName);
        r.Field("model", &Weaponinfo::model);
        r.Field("weaponImage", &Weaponinfo::weaponImage);
        r.Field("weaponGameplayIndex", &Weaponinfo::weaponGameplayIndex);
        r.Field("price", &Weaponinfo::price);
        r.Field("watchAdToUnlockTimes", &Weaponinfo::watchAdToUnlockTimes);
        r.Field("range", &Weaponinfo::range);
        r.Field("stability", &Weaponinfo::stability);
        r.Field("zoom", &Weaponinfo::zoom);
        r.Field("damage", &Weaponinfo::damage);
        r.Field("isSniper", &Weaponinfo::isSniper);
    }

    std::string weaponName;
    /// The 3D model shown while the weapon is selected.
    Ref<GameObject> model;
    /// Sprite of the weapon button's icon; empty keeps the icon the scene gives it.
    std::string weaponImage;
    /// Slot of the player's weapon switcher that the match arms with this weapon.
    int weaponGameplayIndex = 0;
    /// Coins; 0 or less makes the weapon free, owned from the first start.
    int price = 0;
    int watchAdToUnlockTimes = 0;
    float range = 0.0f;
    float stability = 0.0f;
    float zoom = 0.0f;
    float damage = 0.0f;
    bool isSniper = false;
};

}  // namespace horde
