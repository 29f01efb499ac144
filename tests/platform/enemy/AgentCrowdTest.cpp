#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/enemy/AgentCrowd.h"

namespace horde::test {
namespace {

TEST(AgentCrowdTest, OverlappingBodiesArePushedApartAlongTheLineBetweenThem) {
    AgentCrowd crowd;
    crowd.Submit(1, {0, 0, 0}, 0.5f);
    crowd.Submit(2, {0.6f, 0, 0}, 0.5f);
    crowd.Submit(3, {10, 0, 10}, 0.5f);
    crowd.Publish();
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
    EXPECT_LT(crowd.Separation(1, {1.9f, 0, -0.1f}, 0.4f).x, 0.0f);
    EXPECT_GT(crowd.Separation(2, {2.1f, 0, 0.1f}, 0.4f).z, 0.0f);
}

TEST(AgentCrowdTest, QueriesSeeWhatWasPublishedUntilTheNextPublish) {
    AgentCrowd crowd;
    crowd.Submit(1, {0, 0, 0}, 0.5f);
    crowd.Publish();
    crowd.Submit(1, {5, 0, 5}, 0.5f);  // next frame's position, not yet visible
    EXPECT_NE(crowd.Separation(2, {0.5f, 0, 0}, 0.5f), glm::vec3(0.0f));
    crowd.Publish();
    EXPECT_EQ(crowd.Separation(2, {0.5f, 0, 0}, 0.5f), glm::vec3(0.0f));
    EXPECT_EQ(crowd.PublishedCount(), 1u);
    crowd.Publish();  // a frame in which nobody walked
    EXPECT_EQ(crowd.PublishedCount(), 0u);
    EXPECT_EQ(crowd.Separation(2, {5.2f, 0, 5}, 0.5f), glm::vec3(0.0f));
}

}  // namespace
}  // namespace horde::test
