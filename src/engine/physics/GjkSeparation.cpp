#include "engine/physics/GjkSeparation.h"

#include <algorithm>
#include <memory>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

namespace horde {

namespace {

std::unique_ptr<btConvexShape> ShapeOf(const PlacedVolume& volume) {
    switch (volume.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(
                btVector3(volume.halfExtents.x, volume.halfExtents.y, volume.halfExtents.z));
            box->setMargin(0.0f);  // keeps the outer size: sharp edges
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(volume.radius);
        case ColliderShape::Kind::Capsule:
            return std::make_unique<btCapsuleShape>(volume.radius, 2.0f * volume.halfSegment);
    }
    return nullptr;
}

btTransform PoseOf(const PlacedVolume& volume) {
    const glm::mat3& m = volume.axes;  // columns
    const btMatrix3x3 basis(m[0].x, m[1].x, m[2].x, m[0].y, m[1].y, m[2].y, m[0].z, m[1].z, m[2].z);
    return btTransform(basis, btVector3(volume.centre.x, volume.centre.y, volume.centre.z));
}

}  // namespace

std::optional<float> GjkSeparation(const PlacedVolume& a, const PlacedVolume& b) {
    const std::unique_ptr<btConvexShape> shapeA = ShapeOf(a);
    const std::unique_ptr<btConvexShape> shapeB = ShapeOf(b);
    const btTransform poseA = PoseOf(a);
    const btTransform poseB = PoseOf(b);
    const float margins = shapeA->getMargin() + shapeB->getMargin();
    // GJK's distance is between points on the two cores (the shapes without their margins), so it
    // is never below the truth; now and then it stops above it, even for cores that overlap. So it
    // starts from several directions and the least distance is taken. Finding the cores overlap
    // from any start is a proof, and EPA then tells the depth.
    const btVector3 guesses[] = {poseB.getOrigin() - poseA.getOrigin(), btVector3(1, 0, 0),
                                 btVector3(0, 1, 0), btVector3(0, 0, 1), btVector3(1, 1, 1)};
    std::optional<float> least;
    for (const btVector3& guess : guesses) {
        btGjkEpaSolver2::sResults result;
        if (!btGjkEpaSolver2::Distance(shapeA.get(), poseA, shapeB.get(), poseB, guess, result)) {
            if (btGjkEpaSolver2::Penetration(shapeA.get(), poseA, shapeB.get(), poseB, guess, result, true)) {
                return result.distance;
            }
            return std::nullopt;
        }
        least = least ? std::min(*least, result.distance - margins) : result.distance - margins;
    }
    return least;
}

}  // namespace horde
