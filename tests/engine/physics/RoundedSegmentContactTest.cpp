/*
 * Checks the contacts computed between two rounded segments against points, normals and depths
 * worked out by hand. Side B stays the same capsule throughout the case table while each row
 * supplies A and the full list of contacts expected, so both the number of contacts and their
 * order are tested. A second test puts B's capsule on the first side, to pin down which surface
 * the point lies on and which way the normal faces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/RoundedSegmentContact.h"

namespace horde::test {
namespace {

struct ExpectedContact {
    glm::vec3 pointOnB;
    glm::vec3 normal;
    // Distance between the axes less both radii, so negative means overlap: the sphere at height
    // 0.69 gives 0.69 - 0.4 - 0.3 = -0.01.
    float depth;
};

struct SegmentCase {
    const char* name;
    // Equal ends make A a sphere, as in the first three cases.
    glm::vec3 a0;
    glm::vec3 a1;
    float radiusA;
    std::vector<ExpectedContact> expected;  // the nearest points first, then ends of A, then ends of B
};

// B is a capsule lying along x from -1 to 1, of radius 0.4; contacts count up to a 0.02 gap.
constexpr glm::vec3 b0{-1, 0, 0};
constexpr glm::vec3 b1{1, 0, 0};
constexpr float radiusB = 0.4f;
// The sphere at height 0.75 leaves a gap of 0.75 - 0.7 = 0.05, beyond this reach, so its case
// expects no contact.
constexpr float reach = 0.02f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(RoundedSegmentContacts, MatchTheContactsWorkedOutByHand) {
    const glm::vec3 up(0, 1, 0);
    const std::vector<SegmentCase> cases = {
        {"a sphere resting on the capsule's side",
         {0.5f, 0.69f, 0},
         {0.5f, 0.69f, 0},
         0.3f,
         {{{0.5f, 0.4f, 0}, up, -0.01f}}},
        {"a sphere 5 cm above: nothing", {0.5f, 0.75f, 0}, {0.5f, 0.75f, 0}, 0.3f, {}},
        {"a sphere against the capsule's end",
         {1.5f, 0, 0},
         {1.5f, 0, 0},
         0.3f,
         {{{1.4f, 0, 0}, {1, 0, 0}, -0.2f}}},
        {"a capsule lying across it", {0, 0.79f, -1}, {0, 0.79f, 1}, 0.4f, {{{0, 0.4f, 0}, up, -0.01f}}},
        {"a shorter capsule lying along it: the ends of the shorter one",
         {-0.5f, 0.79f, 0},
         {0.5f, 0.79f, 0},
         0.4f,
         {{{-0.5f, 0.4f, 0}, up, -0.01f}, {{0.5f, 0.4f, 0}, up, -0.01f}}},
        {"a capsule reaching out past its end: the ends of the overlap",
         {0.5f, 0.79f, 0},
         {2, 0.79f, 0},
         0.4f,
         {{{0.5f, 0.4f, 0}, up, -0.01f}, {{1, 0.4f, 0}, up, -0.01f}}},
        {"axes crossing: pushed apart along both axes' normal",
         {0, 0, -1},
         {0, 0, 1},
         0.4f,
         {{{0, 0.4f, 0}, up, -0.8f}}},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SegmentContacts contacts =
            RoundedSegmentContacts(c.a0, c.a1, c.radiusA, b0, b1, radiusB, reach);
        // Must stop the test on a mismatch: the loop below indexes the expected list by the actual
        // count.
        ASSERT_EQ(contacts.count, static_cast<int>(c.expected.size()));
        for (int i = 0; i < contacts.count; ++i) {
            const SegmentContact& actual = contacts.points[i];
            const ExpectedContact& expected = c.expected[i];
            const std::string which = "contact " + std::to_string(i);
            ExpectNear(actual.pointOnB, expected.pointOnB, which + " point");
            ExpectNear(actual.normal, expected.normal, which + " normal");
            EXPECT_NEAR(actual.depth, expected.depth, 1e-4f) << which << " depth";
        }
    }
}

TEST(RoundedSegmentContacts, SwappingTheSidesTurnsTheNormalAndMovesThePointToTheOtherSurface) {
    // A capsule across B, sunk 1 cm into it, seen from the other side.
    const SegmentContacts contacts =
        RoundedSegmentContacts(b0, b1, radiusB, {0, 0.79f, -1}, {0, 0.79f, 1}, 0.4f, reach);
    ASSERT_EQ(contacts.count, 1);
    // The point lies on the second capsule's underside: its axis at 0.79 less its radius 0.4 gives
    // 0.39, not the 0.4 of the other capsule's top.
    ExpectNear(contacts.points[0].pointOnB, {0, 0.39f, 0}, "point");
    ExpectNear(contacts.points[0].normal, {0, -1, 0}, "normal");
    EXPECT_NEAR(contacts.points[0].depth, -0.01f, 1e-4f);
}

}  // namespace
}  // namespace horde::test
