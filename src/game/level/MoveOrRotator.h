#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/state/Transform_Directions.h"

namespace horde {

class Reflector;

/// Sets its object in looping motion with one tween of its local position, rotation or scale towards
/// `dir`, each loop lasting `speed` seconds, `numberOfTimesRepeat` loops (-1: endless), with the tween
/// kit's default easing.
/// - On each enable, when `allowFromStart`: Move goes back and forth, Rotate goes back and forth (or
///   keeps turning the same way, loop after loop, for `isBikeTyres`), Scale restarts each loop.
/// - DoAnimations (bound to an editor event): Move first takes the object's current world x and z
///   into `dir` and then rises or sinks to `dir`.y, restarting each loop; Rotate keeps turning the
///   same way; Scale as on enable.
/// Each start adds a tween; those already running go on.
class MoveOrRotator final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnEnable() override;
    void DoAnimations();

    Transform_Directions directions = Transform_Directions::Move;
    glm::vec3 dir{0.0f};
    float speed = 0.0f;
    int numberOfTimesRepeat = 0;
    bool allowFromStart = false;
    bool isBikeTyres = false;

private:
    void WarnOfNoDuration() const;
};

}  // namespace horde
