#pragma once

#include "engine/core/Ref.h"

namespace horde {

class BulletTimeController;

/// What a transcript last saw of the kill camera of the loaded scene.
struct KillCamSeen {
    Ref<BulletTimeController> director;
    bool searched = false;
    bool bulletPhase = false;
    bool targetPhase = false;
    bool arrived = false;
};

}  // namespace horde
