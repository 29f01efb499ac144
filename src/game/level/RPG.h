#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class Collider;
class ExplosiveProp;
class Reflector;

/// A rocket that flies straight ahead along its own forward axis at `speed` metres per second of
/// scaled time. Every body that enters its volume, whatever its tag, damages `explosive` by 100; when
/// `explosive` is not set, each entry copies `hitEffect` at the rocket and damages the copy's
/// ExplosiveProp instead. The rocket never stops or removes itself.
///
/// Designer notes: give the rocket a trigger collider and a kinematic Rigidbody, so that it notices
/// level geometry as well; `hitEffect` is a template that carries an ExplosiveProp.
class RPG final : public Component {
public:
    static void Reflect(Reflector& r);

    static constexpr float damage = 100.0f;

    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    float speed = 10.0f;
    Ref<ExplosiveProp> explosive;
    Ref<GameObject> hitEffect;

private:
    void SetOffHitEffect();
};

}  // namespace horde
