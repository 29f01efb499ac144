/*
 * Checks the contacts between a capsule and a box centred on the origin in three ways: against
 * numbers worked out by hand, against the same capsule with its ends swapped, and, for a capsule
 * without length, against one that is barely longer. The capsule is passed as the two ends of its
 * axis and a radius, the box as its half extents. The tests share one box, radius and reach, so
 * changing any of these constants invalidates the expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/CapsuleBoxContact.h"

namespace horde::test {
namespace {

// The normal points out of the box towards the capsule. Depth is signed: negative when they
// overlap, positive for a gap, so -0.01 is sunk by 1 cm and 0.01 hovers by as much.
struct ExpectedContact {
    glm::vec3 pointOnBox;
    glm::vec3 normal;
    float depth;
};

// The points a and b are the ends of the axis, not the tips of the caps. With radius 0.25, an axis
// at y = 0.74 has its underside at 0.49, which is 1 cm below the top face at 0.5.
struct ContactCase {
    const char* name;
    glm::vec3 a;
    glm::vec3 b;
    std::vector<ExpectedContact> expected;  // in the order the ends, then the nearest stretch, give them
};

// A box 2 x 1 x 4 at the origin and a capsule of radius 0.25; contacts count up to a 0.02 gap.
constexpr glm::vec3 half{1.0f, 0.5f, 2.0f};
constexpr float radius = 0.25f;
// An axis at y = 0.76 leaves a gap of 0.01 and counts as a contact; one at 0.8 leaves 0.05 and
// does not.
constexpr float reach = 0.02f;
// Half the diagonal offset that puts a segment 0.2 from the box's top +x edge.
const float diagonal = 0.2f / std::sqrt(2.0f);

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(CapsuleBoxContacts, MatchTheContactsWorkedOutByHand) {
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 edgeNormal = glm::vec3(1, 1, 0) / std::sqrt(2.0f);
    // In the edge case the middle of the axis lies 0.2 from the edge, along the edge normal, so
    // the depth is 0.2 - 0.25 = -0.05. Once the axis is inside the box, the way out adds to the
    // radius: at y = 0.3 the top is 0.2 away, giving -(0.2 + 0.25) = -0.45. In the last case the
    // ends lie 1 m outside the box, so the contacts sit at z = -2 and 2, where the axis crosses
    // the faces.
    const std::vector<ContactCase> cases = {
        {"lying on the top face, sunk 1 cm: both ends",
         {-0.5f, 0.74f, 0},
         {0.5f, 0.74f, 0},
         {{{-0.5f, 0.5f, 0}, up, -0.01f}, {{0.5f, 0.5f, 0}, up, -0.01f}}},
        {"standing on the top face, just touching: the lower end",
         {0.2f, 0.75f, 0.3f},
         {0.2f, 1.75f, 0.3f},
         {{{0.2f, 0.5f, 0.3f}, up, 0.0f}}},
        {"hovering 5 cm above the top face: nothing", {-0.5f, 0.8f, 0}, {0.5f, 0.8f, 0}, {}},
        {"hovering 1 cm above: both ends, ahead of the touch",
         {-0.5f, 0.76f, 0},
         {0.5f, 0.76f, 0},
         {{{-0.5f, 0.5f, 0}, up, 0.01f}, {{0.5f, 0.5f, 0}, up, 0.01f}}},
        {"tilted, one end down: that end only", {0, 0.7f, 0}, {0.6f, 1.5f, 0}, {{{0, 0.5f, 0}, up, -0.05f}}},
        {"across the top +x edge: the edge",
         {0.6f + diagonal, 0.9f + diagonal, 0},
         {1.4f + diagonal, 0.1f + diagonal, 0},
         {{{1, 0.5f, 0}, edgeNormal, -0.05f}}},
        {"reaching out over the +x edge: its end and the edge",
         {0.5f, 0.7f, 0},
         {1.5f, 0.7f, 0},
         {{{0.5f, 0.5f, 0}, up, -0.05f}, {{1, 0.5f, 0}, up, -0.05f}}},
        {"end cap against the +x face", {1.2f, 0, 0}, {2.2f, 0, 0}, {{{1, 0, 0}, {1, 0, 0}, -0.05f}}},
        {"end cap against the -z face, off centre",
         {0.3f, -0.2f, -2.1f},
         {0.3f, -0.2f, -3.1f},
         {{{0.3f, -0.2f, -2}, {0, 0, -1}, -0.15f}}},
        {"no length (a sphere): one contact", {0, 0.7f, 0}, {0, 0.7f, 0}, {{{0, 0.5f, 0}, up, -0.05f}}},
        {"axis sunk into the box: out through the top, the nearest face, at both ends",
         {-0.5f, 0.3f, 0},
         {0.5f, 0.3f, 0},
         {{{-0.5f, 0.5f, 0}, up, -0.45f}, {{0.5f, 0.5f, 0}, up, -0.45f}}},
        {"axis through the box end to end along z: out through +y",
         {0, 0.4f, -3},
         {0, 0.4f, 3},
         {{{0, 0.5f, -2}, up, -0.35f}, {{0, 0.5f, 2}, up, -0.35f}}},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxContacts contacts = CapsuleBoxContacts(c.a, c.b, radius, half, reach);
        // The count must match before the loop uses i to index the expected contacts; a mismatch
        // ends the whole test, later cases included.
        ASSERT_EQ(contacts.count, static_cast<int>(c.expected.size()));
        for (int i = 0; i < contacts.count; ++i) {
            const BoxContact& actual = contacts.points[i];
            const ExpectedContact& expected = c.expected[i];
            const std::string which = "contact " + std::to_string(i);
            ExpectNear(actual.pointOnBox, expected.pointOnBox, which + " point");
            ExpectNear(actual.normal, expected.normal, which + " normal");
            EXPECT_NEAR(actual.depth, expected.depth, 1e-4f) << which << " depth";
        }
    }
}

TEST(CapsuleBoxContacts, TheEndsOrderDoesNotChangeTheContacts) {
    // Swapping the segment's ends must give the same set: the manifold must not jitter as a body turns.
    const glm::vec3 a{0.5f, 0.7f, 0.3f};
    // The slight tilt and the differing z make the two ends unlike each other, so swapping them is
    // a real change.
    const glm::vec3 b{1.5f, 0.72f, -0.4f};
    const BoxContacts forward = CapsuleBoxContacts(a, b, radius, half, reach);
    const BoxContacts backward = CapsuleBoxContacts(b, a, radius, half, reach);
    ASSERT_EQ(forward.count, backward.count);
    // Without this, two empty results would agree and the loop would check nothing.
    ASSERT_GT(forward.count, 0);
    for (int i = 0; i < forward.count; ++i) {
        // Contacts come in an order that depends on which end is passed first, so each is looked
        // for anywhere in the other result.
        bool found = false;
        for (int j = 0; j < backward.count && !found; ++j) {
            found = glm::length(forward.points[i].pointOnBox - backward.points[j].pointOnBox) < 1e-4f &&
                    std::abs(forward.points[i].depth - backward.points[j].depth) < 1e-4f;
        }
        EXPECT_TRUE(found) << "contact " << i;
    }
}

TEST(CapsuleBoxContacts, ASphereMeetsTheBoxAsTheShortestCapsuleDoes) {
    // A sphere takes a short cut: the general search along a segment, run on one of 1e-7 m, is the
    // reference.
    struct Centre {
        const char* name;
        glm::vec3 at;
    };
    // These centres cover a face, an edge, a corner, the inside and the surface. At the corner the
    // offset is 0.1 on each axis, so the distance is about 0.173 and the depth about -0.077. With
    // the centre exactly on the +x face, the offset to the nearest box point is zero and gives no
    // direction, so the normal has to come from the face.
    const std::vector<Centre> centres = {
        {"resting on the top face, sunk 1 mm", {0.3f, 0.749f, -0.7f}},
        {"hovering within reach", {-0.2f, 0.76f, 1.0f}},
        {"hovering out of reach", {-0.2f, 0.8f, 1.0f}},
        {"beyond the top +x edge", {1.1f, 0.6f, 0.5f}},
        {"beyond a corner", {1.1f, 0.6f, 2.1f}},
        {"against the -z face", {0.2f, -0.1f, -2.2f}},
        {"centre inside, near the -y face", {0.1f, -0.4f, 0.3f}},
        {"centre on the +x face", {1.0f, 0.1f, 0.2f}},
    };
    for (const Centre& c : centres) {
        SCOPED_TRACE(c.name);
        const BoxContacts sphere = CapsuleBoxContacts(c.at, c.at, radius, half, reach);
        // The offset is close to the spacing of floats just above 1, about 1.2e-7. Much less would
        // be rounded away at x = 1.1, making both ends equal and the comparison one of the short
        // cut with itself.
        const BoxContacts shortest =
            CapsuleBoxContacts(c.at, c.at + glm::vec3(1e-7f, 0, 0), radius, half, reach);
        ASSERT_EQ(sphere.count, shortest.count);
        ASSERT_LE(sphere.count, 1);
        // Out of reach, both calls must give no contact, and there is nothing further to compare.
        if (sphere.count == 1) {
            ExpectNear(sphere.points[0].pointOnBox, shortest.points[0].pointOnBox, "point");
            ExpectNear(sphere.points[0].normal, shortest.points[0].normal, "normal");
            EXPECT_NEAR(sphere.points[0].depth, shortest.points[0].depth, 1e-4f) << "depth";
        }
    }
}

}  // namespace
}  // namespace horde::test
