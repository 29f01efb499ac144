#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class BoxCollider;
class Collider;
class Reflector;

/// Enables the box volume `triggerToActivate` when any body enters this one, whatever its tag (an
/// enemy's too). It never disables it again.
///
/// Designer notes: put it beside a trigger collider at the edge to climb; `triggerToActivate` is a
/// BoxCollider left disabled in the scene.
class EdgeClimbTriggerActivate final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnTriggerEnter(Collider& other) override;

    Ref<BoxCollider> triggerToActivate;
};

}  // namespace horde
