/*
 * Checks how many enemies a match spawns, how that number grows from wave to wave, and which kills
 * win. The tests start a match, count scene roots by name, kill some of them and press the
 * end-screen buttons, which load the match again with the counters kept in CommonInfo.
 * SpawnDrawOrderTest covers the random draws: it seeds the generator, lets the match spawn, seeds
 * it again with the same number and repeats the draws by hand. The two results agree only if the
 * match draws the same ranges in the same order.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "game/fixtures/MatchFixture.h"
#include "game/match/ZombieDead.h"
#include "game/state/CommonInfo.h"

namespace horde::test {
namespace {

class WavesTest : public MatchFixture {
protected:
    // Takes the first roots of that name in scene order, whether or not they were killed before.
    // The size check stops the helper before it would index past the list.
    void KillAll(std::string_view name, int count) {
        std::vector<GameObject*> targets = Roots(name);
        ASSERT_GE(targets.size(), static_cast<std::size_t>(count)) << name;
        for (int i = 0; i < count; ++i) {
            Kill(*targets[static_cast<std::size_t>(i)]);
        }
    }

    /// An end-screen button, then the frame on which the match scene is loaded again.
    void Press(void (UIManager::*button)()) {
        (Ui().*button)();
        Step();
    }

    std::size_t Count(std::string_view name) const { return Roots(name).size(); }
};

TEST_F(WavesTest, InfiniteWaveOneSpawnsFiveEnemiesAndFiveKillsWinIt) {
    StartMatch(BattleType::Infinite);
    EXPECT_EQ(Count("Zombie"), 5u);
    EXPECT_EQ(Count("Boss"), 0u);

    KillAll("Zombie", 4);
    EXPECT_FALSE(Ui().IsGameFinish());
    // The four bodies are still among the roots, so this call goes over all five and only the last
    // one is a new kill.
    KillAll("Zombie", 5);
    EXPECT_TRUE(Ui().IsGameFinish());
    EXPECT_TRUE(Match().IsGameFinish());
}

TEST_F(WavesTest, WavesGrowByTheNextButtonAndBossesGrowWithEveryStartOfABossWave) {
    StartMatch(BattleType::Infinite);
    // Wave 1 has 5 enemies and each press adds one, so wave 4 has 8. The fourth press leads to
    // wave 5, the first with a boss.
    for (int wave = 1; wave < 5; ++wave) {
        EXPECT_EQ(Count("Zombie"), static_cast<std::size_t>(wave + 4)) << "wave " << wave;
        Press(&UIManager::NextButtonClick);
    }
    EXPECT_EQ(CommonInfo::infiniteLevel, 5);
    EXPECT_EQ(Count("Zombie"), 9u);
    EXPECT_EQ(Count("Boss"), 1u);
    // The number needed for the win includes the boss: 9 enemies and 1 boss make 10.
    EXPECT_EQ(Match().GetInfiniteEnemiesToSpawn(), 10);

    KillAll("Zombie", 9);
    EXPECT_FALSE(Ui().IsGameFinish()) << "the boss counts towards the win";

    // A restart keeps the wave and its 9 enemies, but starting a boss wave again raises the boss
    // count to 2, so 11 kills are needed.
    Press(&UIManager::RestartButtonClick);
    EXPECT_EQ(Count("Zombie"), 9u);
    EXPECT_EQ(Count("Boss"), 2u);
    EXPECT_EQ(Match().GetInfiniteEnemiesToSpawn(), 11);
    KillAll("Zombie", 9);
    Kill(*Roots("Boss")[0]);
    EXPECT_FALSE(Ui().IsGameFinish());
    Kill(*Roots("Boss")[1]);
    EXPECT_TRUE(Ui().IsGameFinish());
}

TEST_F(WavesTest, AReturnToTheMenuStartsAtWaveOneButKeepsTheBossCount) {
    // Setting the wave directly skips the Next button, so the extra enemies stay at zero while the
    // boss count still rises to 1.
    CommonInfo::infiniteLevel = 5;
    StartMatch(BattleType::Infinite);
    EXPECT_EQ(CommonInfo::infiniteBossesCount, 1);

    // What the menu's controller does when it is created.
    CommonInfo::infiniteLevel = 1;
    CommonInfo::infiniteZombiesExtra = 0;
    ReloadMatch();
    EXPECT_EQ(Count("Zombie"), 5u);
    EXPECT_EQ(Count("Boss"), 0u);

    // This is the second boss wave since the state was reset. The count kept from the first one
    // makes it two bosses, although a wave without any lay between them.
    CommonInfo::infiniteLevel = 5;
    ReloadMatch();
    EXPECT_EQ(Count("Boss"), 2u);
}

TEST_F(WavesTest, TheNextButtonGrowsOnlyTheEndlessCountersOfItsMode) {
    struct Case {
        BattleType mode;
        int level;
        int extra;
        int sniperExtra;
    };
    // The two increments differ, so a counter raised by the other mode's amount would show up as 2
    // in place of 3 or the reverse.
    configureMatch = [](GameManager& match) {
        match.incrementOfNextWave = 2;
        match.sniperIncrementOfNextWave = 3;
    };
    for (const Case& c : {Case{BattleType::Story, 1, 0, 0}, Case{BattleType::BossBattles, 1, 0, 0},
                          Case{BattleType::Infinite, 2, 2, 0}, Case{BattleType::Sniper, 1, 0, 3}}) {
        // The counters survive a match, so each case begins from the same values; without this the
        // Infinite case would leak its growth into the Sniper one.
        CommonInfo::infiniteLevel = 1;
        CommonInfo::infiniteZombiesExtra = 0;
        CommonInfo::sniperInfiniteZombiesExtra = 0;
        StartMatch(c.mode);
        Match().IncreaseZombiesIniniteMode();
        EXPECT_EQ(CommonInfo::infiniteLevel, c.level) << static_cast<int>(c.mode);
        EXPECT_EQ(CommonInfo::infiniteZombiesExtra, c.extra) << static_cast<int>(c.mode);
        EXPECT_EQ(CommonInfo::sniperInfiniteZombiesExtra, c.sniperExtra) << static_cast<int>(c.mode);
    }
}

TEST_F(WavesTest, SniperWavesGrowByTheNextButton) {
    StartMatch(BattleType::Sniper);
    EXPECT_EQ(Count("SniperTarget"), 5u);
    Press(&UIManager::NextButtonClick);
    EXPECT_EQ(Count("SniperTarget"), 6u);
    EXPECT_EQ(Match().GetSniperNumberOfZombiesToSpawn(), 6);
}

TEST_F(WavesTest, ASniperReviveMovesOnlyTheLiveTargetsFiftyUnitsTowardsNegativeX) {
    StartMatch(BattleType::Sniper);
    std::vector<GameObject*> targets = Roots("SniperTarget");
    ASSERT_EQ(targets.size(), 5u);
    // Killing the first two splits the list: indices 0 and 1 must keep their place, while 2 to 4
    // must move.
    Kill(*targets[0]);
    Kill(*targets[1]);
    std::vector<glm::vec3> before;
    for (const GameObject* target : targets) {
        // Positions are copied after the kills and before the reset, so the comparison measures
        // only what the reset does.
        before.push_back(target->transform().GetPosition());
    }

    Match().ResetSniperEnemiesPosition();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const glm::vec3 shift = i < 2 ? glm::vec3(0.0f) : glm::vec3(-50.0f, 0.0f, 0.0f);
        EXPECT_EQ(targets[i]->transform().GetPosition(), before[i] + shift) << "target " << i;
    }

    // With the rest killed the list of live targets is empty, and a further reset must leave even
    // the last body where it is.
    for (std::size_t i = 2; i < targets.size(); ++i) {
        Kill(*targets[i]);
    }
    EXPECT_TRUE(Match().GetSniperEnemiesSpawned().empty());
    const glm::vec3 last = targets[4]->transform().GetPosition();
    Match().ResetSniperEnemiesPosition();
    EXPECT_EQ(targets[4]->transform().GetPosition(), last);
}

/// The spawns of a step compared with the draws the step is meant to make, in their order.
class SpawnDrawOrderTest : public WavesTest {
protected:
    // Adds a second template so that a choice between two can be told apart by name, and three
    // spawn points so that the choice of a point matters as well.
    SpawnDrawOrderTest() {
        GameObject& runner = world.CreateTemplate("Runner");
        runner.AddComponent<ZombieDead>();
        runnerTemplate = Ref<GameObject>(runner);
        arenaSpawnPoints = 3;
    }

    /// Names and positions of the spawned roots, in spawn order.
    std::vector<std::pair<std::string, glm::vec3>> Spawned(std::size_t firstRoot) const {
        std::vector<std::pair<std::string, glm::vec3>> spawned;
        const auto& roots = world.ActiveScene()->GetRoots();
        for (std::size_t i = firstRoot; i < roots.size(); ++i) {
            const std::string& name = roots[i]->GetName();
            // A kill can also put effects and pickups among the roots. They are left out so that
            // the list holds enemies only.
            if (name != "BloodFx" && name != "HealthPickup") {
                spawned.emplace_back(name, roots[i]->transform().GetPosition());
            }
        }
        return spawned;
    }

    Ref<GameObject> runnerTemplate;
};

TEST_F(SpawnDrawOrderTest, TheInfiniteWaveDrawsTheTemplateThenThePoint) {
    configureMatch = [this](GameManager& match) { match.enemies = {zombieTemplate, runnerTemplate}; };
    CommonInfo::battleType = BattleType::Infinite;
    // The scene is loaded without StartMatch, since the spawns happen on the first step. That
    // leaves a moment to count the existing roots, note the points and seed the generator.
    ASSERT_TRUE(world.LoadSceneNow("Gameplay"));
    const std::size_t firstSpawn = world.ActiveScene()->GetRoots().size();
    std::vector<glm::vec3> points;
    for (int i = 0; i < 3; ++i) {
        points.push_back(Object("InfiniteArena/Spawn" + std::to_string(i)).transform().GetPosition());
    }
    Random::Seed(99);
    Step();

    Random::Seed(99);
    std::vector<std::pair<std::string, glm::vec3>> expected;
    for (int i = 0; i < 5; ++i) {
        // The upper bound is exclusive, so 0 to 2 picks one of two templates. The two draws stand
        // in separate statements because C++ does not fix the order in which the arguments of one
        // call are evaluated.
        const char* name = Random::Range(0, 2) == 0 ? "Zombie" : "Runner";
        expected.emplace_back(name, points[static_cast<std::size_t>(Random::Range(0, 3))]);
    }
    EXPECT_EQ(Spawned(firstSpawn), expected);
}

TEST_F(SpawnDrawOrderTest, TheSniperRangeDrawsTheTemplateThenThePoint) {
    configureMatch = [this](GameManager& match) {
        match.sniperEnemies = {sniperTargetTemplate, runnerTemplate};
    };
    CommonInfo::battleType = BattleType::Sniper;
    ASSERT_TRUE(world.LoadSceneNow("Gameplay"));
    const std::size_t firstSpawn = world.ActiveScene()->GetRoots().size();
    std::vector<glm::vec3> points;
    for (int i = 0; i < 3; ++i) {
        points.push_back(Object("SniperRange/Spawn" + std::to_string(i)).transform().GetPosition());
    }
    // Seeding comes directly before the step that spawns, so that no other draw can slip in
    // between and shift the sequence.
    Random::Seed(7);
    Step();

    Random::Seed(7);
    std::vector<std::pair<std::string, glm::vec3>> expected;
    for (int i = 0; i < 5; ++i) {
        const char* name = Random::Range(0, 2) == 0 ? "SniperTarget" : "Runner";
        expected.emplace_back(name, points[static_cast<std::size_t>(Random::Range(0, 3))]);
    }
    EXPECT_EQ(Spawned(firstSpawn), expected);
}

TEST_F(SpawnDrawOrderTest, AStoryReplacementDrawsThePointThenTheTemplate) {
    levels[0].winType = WinType::TriggerWin;
    levels[0].spawnPoints = 3;
    configureMatch = [this](GameManager& match) {
        // The controller's list still holds the placeholder at index 0, so the level that the
        // fixture calls levels[0] is entry 1 here.
        match.levels[1].zombies = {replacementTemplate, runnerTemplate};
    };
    StartMatch(BattleType::Story, 0);
    std::vector<glm::vec3> points;
    for (int i = 0; i < 3; ++i) {
        points.push_back(Object("Level1/Spawn" + std::to_string(i)).transform().GetPosition());
    }
    const std::size_t firstSpawn = world.ActiveScene()->GetRoots().size();

    // Here the draws come from the kills and not from the start, so the seed is set once the match
    // is running.
    Random::Seed(3);
    Kill(Object("Level1/Enemy0"));
    Kill(Object("Level1/Enemy1"));

    Random::Seed(3);
    std::vector<std::pair<std::string, glm::vec3>> expected;
    for (int kill = 0; kill < 2; ++kill) {
        // This order is the reverse of the arenas: the point is drawn first and then the template.
        const glm::vec3 point = points[static_cast<std::size_t>(Random::Range(0, 3))];
        expected.emplace_back(Random::Range(0, 2) == 0 ? "Replacement" : "Runner", point);
        // These three results are thrown away, but the calls must stay. The kill makes the same
        // draws, and leaving one out would shift the point and template expected for the second
        // kill.
        Random::Range(0, 2);  // the kill sound
        Random::Range(0, 1);  // the kill effect
        Random::Range(0, 1);  // the pickup
    }
    EXPECT_EQ(Spawned(firstSpawn), expected);
}

TEST_F(WavesTest, AnEmptyListThatAStepDrawsFromSkipsTheStepAndNamesTheList) {
    struct Case {
        const char* list;
        BattleType mode;
        std::function<void(GameManager&)> empty;
        const char* spawned;
        std::size_t count;
    };
    // Each entry empties one list of an otherwise complete match, so the single logged line and
    // the missing spawns can be traced to that list.
    const std::vector<Case> cases = {
        {"enemies", BattleType::Infinite, [](GameManager& m) { m.enemies.clear(); }, "Zombie", 0},
        {"enemiesSpawnPoints", BattleType::Infinite, [](GameManager& m) { m.enemiesSpawnPoints.clear(); },
         "Zombie", 0},
        {"sniperEnemies", BattleType::Sniper, [](GameManager& m) { m.sniperEnemies.clear(); }, "SniperTarget",
         0},
        {"sniperEnemiesSpawnPoints", BattleType::Sniper,
         [](GameManager& m) { m.sniperEnemiesSpawnPoints.clear(); }, "SniperTarget", 0},
        {"bossSpawnPoints", BattleType::BossBattles, [](GameManager& m) { m.bossSpawnPoints.clear(); },
         "Boss", 0},
    };
    // Without a number of bosses to spawn the boss case would end with none anyway and prove
    // nothing about the empty list.
    CommonInfo::bossesToSpawn = 2;
    for (const Case& c : cases) {
        log.Clear();
        configureMatch = c.empty;
        StartMatch(c.mode);
        EXPECT_EQ(Logged(std::string("the list ") + c.list + " is empty"), 1) << c.list;
        EXPECT_EQ(Count(c.spawned), c.count) << c.list;
    }
}

TEST_F(WavesTest, ABossWaveWithoutBossTemplatesSpawnsItsEnemiesAndNeedsOnlyThem) {
    CommonInfo::infiniteLevel = 5;
    // An empty boss list must not leave a boss in the number of kills needed: that would be 6 with
    // only 5 enemies to kill, and the wave could not be won.
    configureMatch = [](GameManager& match) { match.infiniteModeBoss.clear(); };
    StartMatch(BattleType::Infinite);

    EXPECT_EQ(Logged("the list infiniteModeBoss is empty"), 1);
    EXPECT_EQ(Count("Zombie"), 5u);
    EXPECT_EQ(Match().GetInfiniteEnemiesToSpawn(), 5);
}

}  // namespace
}  // namespace horde::test
