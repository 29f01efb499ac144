#include "engine/physics/BodyWorld.h"

namespace horde {

void BodyWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        // The solver integrates velocities; here only damping and the motion the bounds stretch over.
        if (!body.isStaticOrKinematicObject() && body.isActive()) {
            body.applyDamping(timeStep);
            body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
        }
    }
}

void BodyWorld::createPredictiveContacts(btScalar) {}

}  // namespace horde
