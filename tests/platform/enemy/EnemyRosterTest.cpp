/*
 * Follows the roster of a world while agents are made, deactivated, disabled, woken and destroyed,
 * and compares its entries with the expected agents as sorted lists of pointers.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "EnemyTestLevel.h"
#include "platform/enemy/EnemyRoster.h"

namespace horde::test {
namespace {

std::vector<const EnemyAgent*> Listed(World& world) {
    std::vector<const EnemyAgent*> agents;
    for (const EnemyRoster::Entry& entry : EnemyRoster::In(world).Entries()) {
        agents.push_back(entry.agent);
    }
    // Removal moves the last entry into the gap, so the roster's order says nothing; sorting both
    // sides compares membership alone.
    std::sort(agents.begin(), agents.end());
    return agents;
}

std::vector<const EnemyAgent*> Sorted(std::vector<const EnemyAgent*> agents) {
    std::sort(agents.begin(), agents.end());
    return agents;
}

TEST(EnemyRoster, ListsTheActiveEnabledAgentsAsTheyComeAndGo) {
    EnemyTestLevel level;
    World& world = level.world;
    EnemyAgent& a = level.MakeAgent({-5, 0, 0});
    EnemyAgent& b = level.MakeAgent({0, 0, 0});
    EnemyAgent& c = level.MakeAgent({5, 0, 0});
    EXPECT_EQ(Listed(world), Sorted({&a, &b, &c}));

    a.gameObject().SetActive(false);  // the first leaves: the last takes its place
    EXPECT_EQ(Listed(world), Sorted({&b, &c}));
    c.SetEnabled(false);
    EXPECT_EQ(Listed(world), Sorted({&b}));
    c.SetEnabled(false);  // twice: nothing more happens
    EXPECT_EQ(Listed(world), Sorted({&b}));

    // The serial must grow when an agent returns, since the same pointer in the list again would
    // not show that it had been away.
    const std::uint64_t before = EnemyRoster::In(world).LastSerial();
    a.gameObject().SetActive(true);
    EXPECT_EQ(Listed(world), Sorted({&a, &b}));
    EXPECT_GT(EnemyRoster::In(world).LastSerial(), before);  // a watcher sees it join again

    world.Destroy(b.gameObject());
    // The step lets the destruction take effect before the roster is read.
    world.Step(EnemyTestLevel::frame);
    EXPECT_EQ(Listed(world), Sorted({&a}));
}

}  // namespace
}  // namespace horde::test
