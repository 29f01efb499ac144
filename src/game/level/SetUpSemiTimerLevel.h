#pragma once

#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// Starts the level timer of a semi-timer level when an editor event calls its SetTimer (a
/// SimpleTrigger's, typically): three replacement enemies come and the level's countdown begins.
/// Each call starts it again.
class SetUpSemiTimerLevel final : public Component {
public:
    static void Reflect(Reflector& r);

    void SetTimer();
};

}  // namespace horde
