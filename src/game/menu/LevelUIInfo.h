#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/RecordReflector.h"

namespace horde {

/// One story level as the menu's level list shows it. `btn` is the level's button; it has a child
/// "infoPanel" (shown while the level is selected) holding the texts "titleText" and "discriptionText".
struct LevelUIInfo {
    static void Reflect(RecordReflector<LevelUIInfo>& r) {
        r.Field("levelTitle", &LevelUIInfo::levelTitle);
        r.Field("levelDiscription", &LevelUIInfo::levelDiscription);
        r.Field("btn", &LevelUIInfo::btn);
    }

    std::string levelTitle;
    /// Typed out letter by letter when the level is selected.
    std::string levelDiscription;
    Ref<GameObject> btn;
};

}  // namespace horde
