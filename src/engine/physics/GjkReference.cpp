#include "engine/physics/GjkReference.h"

#include <algorithm>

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

struct GjkReference::Shapes {
    std::unique_ptr<btConvexShape> a;
    std::unique_ptr<btConvexShape> b;
    btTransform poseA;
    btTransform poseB;

    /// The separation GJK finds from `guess`, or nothing when the cores overlap.
    std::optional<float> Distance(const btVector3& guess) const {
        btGjkEpaSolver2::sResults result;
        // Distance works on the shapes' cores, without their margins (a sphere's or capsule's radius).
        if (!btGjkEpaSolver2::Distance(a.get(), poseA, b.get(), poseB, guess, result)) {
            return std::nullopt;
        }
        return result.distance - a->getMargin() - b->getMargin();
    }
    std::optional<float> Depth(const btVector3& guess) const {
        btGjkEpaSolver2::sResults result;
        if (!btGjkEpaSolver2::Penetration(a.get(), poseA, b.get(), poseB, guess, result, true)) {
            return std::nullopt;
        }
        return result.distance;
    }
};

GjkReference::GjkReference(const PlacedVolume& a, const PlacedVolume& b)
    : shapes(std::make_unique<Shapes>(Shapes{ShapeOf(a), ShapeOf(b), PoseOf(a), PoseOf(b)})) {}

GjkReference::~GjkReference() = default;
GjkReference::GjkReference(GjkReference&&) noexcept = default;
GjkReference& GjkReference::operator=(GjkReference&&) noexcept = default;

std::optional<float> GjkReference::Separation() const {
    // GJK's distance is between points on the two cores, so it is never below the truth; now and
    // then it stops above it, even for cores that overlap. So it starts from several directions and
    // the least distance is taken. Finding the cores overlap from any start is a proof, and EPA then
    // tells the depth.
    const btVector3 guesses[] = {shapes->poseB.getOrigin() - shapes->poseA.getOrigin(), btVector3(1, 0, 0),
                                 btVector3(0, 1, 0), btVector3(0, 0, 1), btVector3(1, 1, 1)};
    std::optional<float> least;
    for (const btVector3& guess : guesses) {
        const std::optional<float> distance = shapes->Distance(guess);
        if (!distance) {
            return shapes->Depth(guess);
        }
        least = std::min(least.value_or(*distance), *distance);
    }
    return least;
}

bool GjkReference::OverlapsAtFirstTry() const {
    const std::optional<float> distance =
        shapes->Distance(shapes->poseB.getOrigin() - shapes->poseA.getOrigin());
    return !distance || *distance <= 0.0f;
}

}  // namespace horde
