/*
 * Checks which faction index an agent reports when it is given one outside its list: a later
 * change is refused and the old index stays, a bad configured index becomes 0, and an empty list
 * reads as -1.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "EnemyTestLevel.h"
#include "engine/log/LogCapture.h"

namespace horde::test {
namespace {

class EnemyAgentFactionTest : public ::testing::Test, protected EnemyTestLevel {};

TEST_F(EnemyAgentFactionTest, AnIndexOutsideTheListIsRefusedWithALogLine) {
    EnemyAgent& agent = MakeAgent({0, 0, 0}, [](EnemyAgent& a) { a.currentFaction = 2; });
    // With three factions the valid indices are 0 to 2, so -1 and 3 are the nearest ones outside.
    // Starting at 2 tells an index that stays from one that falls back to 0.
    for (int index : {-1, 3, 100}) {
        SCOPED_TRACE(index);
        LogCapture log;
        EXPECT_FALSE(agent.SetFaction(index));
        EXPECT_EQ(agent.CurrentFaction(), 2);
        EXPECT_TRUE(log.Contains(fmt::format(
            "/Zombie: EnemyAgent faction index {} is outside its 3 factions; it stays 2", index)));
    }
    EXPECT_TRUE(agent.SetFaction(0));
    EXPECT_EQ(agent.CurrentFaction(), 0);
}

TEST_F(EnemyAgentFactionTest, AConfiguredIndexOutsideTheListFallsBackToTheFirstFaction) {
    LogCapture log;
    EnemyAgent& agent = MakeAgent({0, 0, 0}, [](EnemyAgent& a) {
        a.factions = {"Undead", "Bandit"};
        a.currentFaction = 5;
    });
    EXPECT_EQ(agent.CurrentFaction(), 0);
    EXPECT_TRUE(log.Contains("/Zombie: EnemyAgent faction index 5 is outside its 2 factions; it uses 0"));
}

TEST_F(EnemyAgentFactionTest, AnAgentWithoutFactionsReadsAsNoFaction) {
    LogCapture log;
    EnemyAgent& agent = MakeAgent({0, 0, 0}, [](EnemyAgent& a) { a.factions.clear(); });
    EXPECT_EQ(agent.CurrentFaction(), -1);
    EXPECT_FALSE(agent.SetFaction(0));
    EXPECT_TRUE(log.Contains("/Zombie: EnemyAgent has no factions; its faction reads as -1"));
}

}  // namespace
}  // namespace horde::test
