#pragma once

#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// The kill camera's switch between slow motion and normal time. It changes the engine time scale
/// only; the physics step stays 0.02 s of scaled time.
class TimeScaleController final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Time scale `slowTimeScale`.
    void SlowDownTime();
    /// Time scale 1.
    void SpeedUpTime();

    float slowTimeScale = 0.2f;
};

}  // namespace horde
