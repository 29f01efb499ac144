/*
 * Checks the push that keeps walking bodies from overlapping. Bodies are handed in with Submit,
 * become visible together at Publish, and are then queried with Separation, which takes an id, a
 * place and a radius and leaves out the published body with that id. The early tests use two or
 * three bodies with results that can be worked out by hand. The last one builds seeded random
 * crowds and compares Separation with SeparationByBuckets bit by bit.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/enemy/AgentCrowd.h"

namespace horde::test {
namespace {

TEST(AgentCrowdTest, OverlappingBodiesArePushedApartAlongTheLineBetweenThem) {
    AgentCrowd crowd;
    crowd.Submit(1, {0, 0, 0}, 0.5f);
    crowd.Submit(2, {0.6f, 0, 0}, 0.5f);
    crowd.Submit(3, {10, 0, 10}, 0.5f);
    crowd.Publish();
    // The radii add up to 1.0 and the centres are 0.6 apart, so the overlap is 0.4. Each body is
    // given the whole 0.4 and not half of it. The third body stands about 14 away and adds
    // nothing.
    const glm::vec3 first = crowd.Separation(1, {0, 0, 0}, 0.5f);
    const glm::vec3 second = crowd.Separation(2, {0.6f, 0, 0}, 0.5f);
    EXPECT_NEAR(first.x, -0.4f, 1e-5f);
    EXPECT_NEAR(second.x, 0.4f, 1e-5f);
    EXPECT_EQ(first.z, 0.0f);
    EXPECT_EQ(crowd.Separation(3, {10, 0, 10}, 0.5f), glm::vec3(0.0f)) << "alone, and not pushed by itself";
}

TEST(AgentCrowdTest, BodiesOnTheSameSpotPartInOppositeDirections) {
    AgentCrowd crowd;
    crowd.Submit(7, {3, 0, 3}, 0.4f);
    crowd.Submit(9, {3, 0, 3}, 0.4f);
    crowd.Publish();
    // Between equal centres there is no line to push along, so a direction has to come from
    // elsewhere. It must not be zero, and must be exactly opposite for the two bodies, or they
    // would move together and stay overlapped.
    const glm::vec3 a = crowd.Separation(7, {3, 0, 3}, 0.4f);
    const glm::vec3 b = crowd.Separation(9, {3, 0, 3}, 0.4f);
    EXPECT_GT(glm::length(a), 0.0f);
    EXPECT_EQ(a, -b);
}

TEST(AgentCrowdTest, NeighboursAcrossBucketBordersAreFound) {
    AgentCrowd crowd;
    // Either side of the border at x = 2 and z = 0, where buckets meet.
    crowd.Submit(1, {1.9f, 0, -0.1f}, 0.4f);
    crowd.Submit(2, {2.1f, 0, 0.1f}, 0.4f);
    crowd.Publish();
    // The bodies differ by 0.2 on both axes, about 0.28 apart against radii adding up to 0.8. They
    // sit in diagonally adjacent buckets, so a search that only looked sideways would miss the
    // pair.
    EXPECT_LT(crowd.Separation(1, {1.9f, 0, -0.1f}, 0.4f).x, 0.0f);
    EXPECT_GT(crowd.Separation(2, {2.1f, 0, 0.1f}, 0.4f).z, 0.0f);
}

TEST(AgentCrowdTest, QueriesSeeWhatWasPublishedUntilTheNextPublish) {
    AgentCrowd crowd;
    crowd.Submit(1, {0, 0, 0}, 0.5f);
    crowd.Publish();
    crowd.Submit(1, {5, 0, 5}, 0.5f);  // next frame's position, not yet visible
    // Id 2 was never submitted: a query needs no entry of its own. It stands 0.5 from the
    // published body, within the 1.0 of both radii.
    EXPECT_NE(crowd.Separation(2, {0.5f, 0, 0}, 0.5f), glm::vec3(0.0f));
    crowd.Publish();
    EXPECT_EQ(crowd.Separation(2, {0.5f, 0, 0}, 0.5f), glm::vec3(0.0f));
    // Publishing replaces the earlier set, so the body's old entry at the origin is gone and the
    // count stays at 1.
    EXPECT_EQ(crowd.PublishedCount(), 1u);
    crowd.Publish();  // a frame in which nobody walked
    EXPECT_EQ(crowd.PublishedCount(), 0u);
    // This spot is only 0.2 from the last published position, so entries left over from the
    // earlier publish would give a push.
    EXPECT_EQ(crowd.Separation(2, {5.2f, 0, 5}, 0.5f), glm::vec3(0.0f));
}

// Comparing bits is stricter than comparing floats: 0.0 and -0.0 are equal as floats but differ
// here.
std::array<std::uint32_t, 3> Bits(glm::vec3 v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
            std::bit_cast<std::uint32_t>(v.z)};
}

TEST(AgentCrowdTest, ASmallCrowdAnswersBitForBitAsTheBucketTable) {
    // The second component of `corner` is world z. The astride case, for example, covers x from
    // 1.8 to 2.2 and z from -0.2 to 0.2, on both sides of the borders at x = 2 and z = 0.
    struct Case {
        std::string name;
        int count;
        float spread;  ///< metres of the square the bodies stand in, around the corner
        glm::vec2 corner;
        float minRadius;
        float maxRadius;
        float sameSpotShare;  ///< of the bodies, the share put on an earlier one's spot
    };
    const std::vector<Case> cases = {
        {"a crowd of one", 1, 1.0f, {3.0f, 3.0f}, 0.4f, 0.4f, 0.0f},
        {"sparse", 6, 20.0f, {-10.0f, -10.0f}, 0.4f, 0.4f, 0.0f},
        {"clustered", 12, 3.0f, {-1.5f, -1.5f}, 0.3f, 0.6f, 0.0f},
        {"a full small crowd", 16, 6.0f, {0.5f, -7.0f}, 0.3f, 0.5f, 0.0f},
        {"wide radii reaching past the neighbouring areas", 10, 9.0f, {-4.0f, 2.0f}, 1.2f, 2.5f, 0.0f},
        {"on the same spots", 8, 2.0f, {1.0f, 1.0f}, 0.4f, 0.4f, 0.5f},
        {"astride the area borders", 10, 0.4f, {1.8f, -0.2f}, 0.3f, 0.4f, 0.0f},
        {"far from the origin", 9, 4.0f, {-3000.0f, 5000.0f}, 0.4f, 0.7f, 0.0f},
    };
    // The offsets range from 0 to about 2.2 from the body. With radii of 0.4 the longest is beyond
    // that body's own reach, so a push there must come from another one.
    const std::vector<glm::vec3> offsets = {
        {0, 0, 0}, {0.3f, 0, 0}, {0, 0, -0.45f}, {-0.7f, 0, 0.2f}, {1.9f, 0, 1.1f}};
    int pushed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The generator is seeded anew for each case, so adding or reordering cases does not alter
        // the others.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        AgentCrowd crowd;
        std::vector<glm::vec3> spots;
        std::vector<float> radii;
        for (int i = 0; i < c.count; ++i) {
            glm::vec3 spot(c.corner.x + c.spread * unit(random), 0.0f, c.corner.y + c.spread * unit(random));
            if (i > 0 && unit(random) < c.sameSpotShare) {
                // Half the index is always an earlier entry when i is above 0: body 5 takes the
                // spot of body 2. The first body has none to copy, hence the check before the
                // draw.
                spot = spots[static_cast<std::size_t>(i / 2)];
            }
            spots.push_back(spot);
            radii.push_back(c.minRadius + (c.maxRadius - c.minRadius) * unit(random));
            crowd.Submit(static_cast<std::uint32_t>(100 + i), spot, radii.back());
        }
        crowd.Publish();
        // Keeps the cases within the size this test is about; the largest has 16 bodies.
        ASSERT_LE(crowd.PublishedCount(), AgentCrowd::smallCrowd);
        for (std::size_t i = 0; i < spots.size(); ++i) {
            for (const glm::vec3& offset : offsets) {
                // Its own entry excluded, and a stranger at the same place, who overlaps it too.
                for (const std::uint32_t id : {static_cast<std::uint32_t>(100 + i), 7u}) {
                    const glm::vec3 at = spots[i] + offset;
                    const glm::vec3 push = crowd.Separation(id, at, radii[i]);
                    ASSERT_EQ(Bits(push), Bits(crowd.SeparationByBuckets(id, at, radii[i])))
                        << "body " << i << " id " << id << " at " << at.x << ", " << at.z;
                    pushed += push != glm::vec3(0.0f) ? 1 : 0;
                }
            }
        }
    }
    // The cases hold 72 bodies, and 5 offsets with 2 ids each make 720 queries. If nearly all gave
    // zero, the two methods would agree without being tested.
    EXPECT_GT(pushed, 100) << "the cases must overlap often, or they show nothing";
}

}  // namespace
}  // namespace horde::test
