#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/ColliderShape.h"

namespace horde::test {
namespace {

ColliderShape Box(glm::vec3 halfExtents) {
    ColliderShape shape;
    shape.halfExtents = halfExtents;
    return shape;
}

// A turning object's scale, read back from its world matrix, wobbles in the last bits; a real resize
// is far larger than that.
TEST(ColliderShape, SizesWithinTheLastBitsAreTheSameAndARealResizeIsNot) {
    const ColliderShape box = Box({0.5f, 1.0f, 2.0f});
    EXPECT_TRUE(box.SameSize(Box({std::nextafter(0.5f, 1.0f), 1.0f, std::nextafter(2.0f, 0.0f)})));
    EXPECT_FALSE(box.SameSize(Box({0.5f, 1.001f, 2.0f})));
    ColliderShape sphere;
    sphere.kind = ColliderShape::Kind::Sphere;
    sphere.radius = 0.5f;
    EXPECT_FALSE(box.SameSize(sphere));
    ColliderShape smaller = sphere;
    smaller.radius = 0.49f;
    EXPECT_FALSE(sphere.SameSize(smaller));
}

}  // namespace
}  // namespace horde::test
