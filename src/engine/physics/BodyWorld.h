#pragma once

// Private to engine/physics.

#include <btBulletDynamicsCommon.h>

namespace horde {

/// Bullet's dynamics world without the per-step work that cannot change anything here. Bodies move by
/// discrete steps: Bullet only makes predictive contacts for a body with a continuous-motion threshold,
/// and none has one. A sleeping body stands still (Bullet zeroes its velocity and leaves its pose
/// alone), so predicting its motion again at every step gives the pose it already has.
class BodyWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace horde
