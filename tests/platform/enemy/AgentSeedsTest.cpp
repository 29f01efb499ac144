/*
 * Draws the first four agent seeds of freshly built worlds to check that the seed given to Random
 * fixes them, and that drawing them does not advance the sequence behind Random::Range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "platform/enemy/AgentSeeds.h"

namespace horde::test {
namespace {

/// The seeds the first agents of a fresh world get under `gameSeed`.
std::vector<std::uint32_t> FirstSeeds(std::uint64_t gameSeed) {
    Random::Seed(gameSeed);
    World world;
    AgentSeeds& seeds = world.GetSystem<AgentSeeds>();
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < 4; ++i) {
        drawn.push_back(seeds.Next());
    }
    return drawn;
}

TEST(AgentSeeds, TheGameSeedDecidesEveryAgentsStream) {
    EXPECT_EQ(FirstSeeds(5), FirstSeeds(5));
    EXPECT_NE(FirstSeeds(5), FirstSeeds(6));
    const std::vector<std::uint32_t> seeds = FirstSeeds(5);
    for (std::size_t i = 1; i < seeds.size(); ++i) {
        EXPECT_NE(seeds[i], seeds[0]) << "each agent has a stream of its own";
    }
}

TEST(AgentSeeds, SeedingAgentsTakesNothingFromTheGamesSequence) {
    Random::Seed(9);
    const int untouched = Random::Range(0, 1 << 30);
    // This call seeds Random with 9 again, so the next Range repeats the first one only if
    // building the world and drawing four seeds took nothing.
    FirstSeeds(9);
    EXPECT_EQ(Random::Range(0, 1 << 30), untouched);
}

}  // namespace
}  // namespace horde::test
