/*
 * Plays agents against a player in small worlds built by EnemyTestLevel and judges them from
 * outside, by position, state, pending path requests and the player's health. A test places walls
 * and the player, makes an agent whose settings a lambda adjusts, then advances time with Play,
 * PlayUntil or single world steps before it checks. Tests on the fixture use one level throughout,
 * while those that loop over cases build a new level for each case, so nothing carries over.
 * Distances are in metres, zero yaw faces +z, and a frame is a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EnemyTestLevel.h"
#include "platform/enemy/NavigationSystem.h"

namespace horde::test {
namespace {

class EnemyAgentBehaviourTest : public ::testing::Test, protected EnemyTestLevel {};

TEST_F(EnemyAgentBehaviourTest, TheStopFlagHaltsMovementUntilCleared) {
    EnemyAgent& agent = Hunter({0, 0, -10});
    Play(0.5f);
    const glm::vec3 before = agent.transform().GetPosition();
    // The agent has to cover more than half a metre first; if it had never moved, standing still
    // under the stop flag would prove nothing.
    ASSERT_GT(before.z, -10.0f + 0.5f) << "it was chasing";

    agent.navAgent.isStopped = true;
    Play(1.0f);
    EXPECT_EQ(agent.transform().GetPosition(), before);
    EXPECT_TRUE(IsChasing(agent)) << "stopped, not distracted";

    agent.navAgent.isStopped = false;
    Play(0.5f);
    EXPECT_GT(agent.transform().GetPosition().z, before.z + 0.5f);
}

TEST_F(EnemyAgentBehaviourTest, FreezeKeepsAWanderingAgentWhereItStands) {
    PlacePlayer({0, 0, 19});
    EnemyAgent& agent = MakeAgent({0, 0, -15}, [](EnemyAgent& a) {
        // Without sight or hearing the agent cannot notice the player, so it goes from idling to
        // wandering instead of into a chase.
        a.sightRange = 0.0f;
        a.hearingRange = 0.0f;
        a.idleTime = 0.2f;
    });
    ASSERT_TRUE(PlayUntil([&] { return agent.State() == EnemyState::Wander; }, 3.0f));
    agent.Freeze();
    const glm::vec3 frozenAt = agent.transform().GetPosition();
    Play(3.0f);
    EXPECT_EQ(agent.transform().GetPosition(), frozenAt);
    // Freeze has to change both the mode and the stop flag: the flag ends the walk in progress,
    // and the stationary mode keeps a new one from being chosen.
    EXPECT_EQ(agent.GetWanderMode(), WanderMode::Stationary);
    EXPECT_TRUE(agent.navAgent.isStopped);
}

TEST_F(EnemyAgentBehaviourTest, AChaseGoesAroundAWallToThePlayer) {
    Wall({0, 0, 0}, {16, 2, 1});
    EnemyAgent& agent = Hunter({0, 0, -10});
    // The predicate passed to PlayUntil doubles as a probe. Once a single call finds the agent off
    // walkable ground the flag stays false, so a brief cut through the wall still fails the test
    // at the end.
    bool alwaysOnWalkableGround = true;
    const bool reached = PlayUntil(
        [&] {
            alwaysOnWalkableGround = alwaysOnWalkableGround && OnWalkableGround(agent);
            return agent.State() == EnemyState::Attack;
        },
        20.0f);
    // If the grid did not know the wall, a straight walk would count as walkable ground and the
    // checks below would pass without any detour.
    ASSERT_FALSE(Grid().IsWalkable(glm::vec3(0, 0, 0))) << "the wall is known to the grid";
    EXPECT_TRUE(reached);
    EXPECT_LE(DistanceToPlayer(agent), agent.attackRange + 0.05f);
    EXPECT_TRUE(alwaysOnWalkableGround) << "it never cut through the wall";
}

TEST_F(EnemyAgentBehaviourTest, StrikesLowerThePlayersHealthAtIntervalsWhileItLives) {
    EnemyAgent& agent = MakeAgent({0, 0, 9}, [](EnemyAgent& a) {
        a.attackDamage = 30.0f;
        a.attackWindup = 0.5f;
        a.attackInterval = 1.5f;
    });
    // The checks fall at 0.45, 0.75, 1.95 and 2.35 s. The first strike is due at about 0.5 s and
    // the second 1.5 s later, at about 2.0 s, so each strike is bracketed by a check before it and
    // one after it.
    Play(0.45f);
    EXPECT_FLOAT_EQ(controller->GetHealth(), 100.0f) << "not before the wind-up";
    Play(0.3f);
    EXPECT_FLOAT_EQ(controller->GetHealth(), 70.0f);
    Play(1.2f);
    EXPECT_FLOAT_EQ(controller->GetHealth(), 70.0f) << "not before the interval";
    Play(0.4f);
    EXPECT_FLOAT_EQ(controller->GetHealth(), 40.0f);

    // This runs to about 5.85 s, enough for the strikes due near 3.5 and 5.0 s: 40 falls to 10,
    // and the next 30 is fatal.
    Play(3.5f);
    ASSERT_TRUE(controller->IsDead());
    const float healthAtDeath = controller->GetHealth();
    Play(5.0f);
    EXPECT_FLOAT_EQ(controller->GetHealth(), healthAtDeath) << "a dead player is left alone";
    EXPECT_FALSE(IsChasing(agent));
}

TEST_F(EnemyAgentBehaviourTest, APlayerWhoStepsOutOfReachIsChasedAgain) {
    EnemyAgent& agent = MakeAgent({0, 0, 9});
    ASSERT_TRUE(PlayUntil([&] { return agent.State() == EnemyState::Attack; }, 1.0f));
    PlacePlayer({0, 0, 15});
    // The short limit asks for the attack to be dropped promptly; the longer one below leaves time
    // to walk the new distance.
    EXPECT_TRUE(PlayUntil([&] { return agent.State() == EnemyState::Chase; }, 0.5f));
    EXPECT_TRUE(PlayUntil([&] { return agent.State() == EnemyState::Attack; }, 5.0f));
}

TEST(EnemyAgentPerception, NeedsSightRangeAngleAndAClearLineOrHearing) {
    struct Case {
        const char* name;
        glm::vec3 player;
        bool wallBetween;
        bool perceived;
    };
    // The agent stands at the origin facing +z; sight 10 m in a 90 degree cone, hearing 2 m.
    const std::vector<Case> cases = {
        {"ahead, in range", {0, 0, 8}, false, true},
        {"ahead, out of range", {0, 0, 12}, false, false},
        {"ahead, behind a wall", {0, 0, 8}, true, false},
        {"inside the cone's edge", {3, 0, 5}, false, true},
        {"outside the cone", {7, 0, 3}, false, false},
        {"behind, beyond hearing", {0, 0, -8}, false, false},
        {"behind, within hearing", {0, 0, -1.5f}, false, true},
    };
    // Sight needs range and angle together. The cone reaches 45 degrees to either side: (3, 0, 5)
    // lies about 31 degrees off and is seen, while (7, 0, 3) lies about 67 degrees off and is
    // missed, although its 7.6 m are within range. Hearing ignores direction, so 1.5 m behind is
    // noticed and 8 m behind is not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyTestLevel level;
        if (c.wallBetween) {
            level.Wall({0, 0, 4}, {4, 2, 1});
        }
        level.PlacePlayer(c.player);
        EnemyAgent& agent = level.MakeAgent({0, 0, 0}, [](EnemyAgent& a) {
            // A wandering agent would change the distances and angles that the cases are built on.
            a.wanderMode = WanderMode::Stationary;
            a.sightRange = 10.0f;
            a.sightAngle = 90.0f;
            a.hearingRange = 2.0f;
        });
        level.Play(0.3f);
        EXPECT_EQ(EnemyTestLevel::IsChasing(agent), c.perceived);
    }
}

TEST_F(EnemyAgentBehaviourTest, APlayersHitTurnsAnUnawareAgentOnThePlayer) {
    PlacePlayer({0, 0, -20});
    EnemyAgent& agent = MakeAgent({0, 0, 0}, [](EnemyAgent& a) { a.wanderMode = WanderMode::Stationary; });
    Play(0.5f);
    ASSERT_FALSE(IsChasing(agent)) << "the player is behind it";
    // The hit carries no attacker transform, so the attacker kind alone has to be enough to point
    // the agent at the player behind it.
    agent.Damage(10, AttackerKind::Player, nullptr, 100, false);
    Play(0.2f);
    EXPECT_TRUE(IsChasing(agent));
}

TEST_F(EnemyAgentBehaviourTest, AnAgentThatIsNotHostileNeverChases) {
    EnemyAgent& agent = MakeAgent({0, 0, 8}, [](EnemyAgent& a) { a.hostileToPlayer = false; });
    // A hit from the player alerts an agent that is unaware, but it must not override
    // hostileToPlayer.
    agent.Damage(10, AttackerKind::Player, nullptr, 100, false);
    Play(3.0f);
    EXPECT_FALSE(IsChasing(agent));
    EXPECT_FLOAT_EQ(controller->GetHealth(), 100.0f);
}

TEST(EnemyAgentWithoutPath, AnAgentWithoutAWayToThePlayerAnAgentWaitsOrWandersCalmly) {
    struct Case {
        WanderMode mode;
        bool moves;
    };
    for (const Case c : {Case{WanderMode::Stationary, false}, Case{WanderMode::Wander, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EnemyTestLevel level;
        // The player stands in a closed pen.
        level.Wall({0, 0, 6}, {9, 2, 1});
        level.Wall({0, 0, 14}, {9, 2, 1});
        level.Wall({-4, 0, 10}, {1, 2, 9});
        level.Wall({4, 0, 10}, {1, 2, 9});
        EnemyAgent& agent = level.MakeAgent({0, 0, -8}, [&c](EnemyAgent& a) {
            // Hearing this far reaches the player inside the pen whatever the walls hide. The
            // agent therefore knows of the player and wants to chase, and what it lacks is a path.
            a.hearingRange = 60.0f;
            a.chaseRange = 60.0f;
            a.wanderMode = c.mode;
            a.wanderRadius = 4.0f;
            a.idleTime = 0.5f;
        });
        NavigationSystem& navigation = level.world.GetSystem<NavigationSystem>();
        float turned = 0.0f;
        float lastYaw = agent.transform().GetEulerAngles().y;
        float farthest = 0.0f;
        std::size_t mostPending = 0;
        for (int i = 0; i < 600; ++i) {
            level.world.Step(EnemyTestLevel::frame);
            const float yaw = agent.transform().GetEulerAngles().y;
            // The remainder brings the change into -180 to 180 degrees, so a step from 179 to -179
            // counts as 2 and not 358. Summing absolute values keeps turns to and fro from
            // cancelling, which is how jitter on the spot would show.
            turned += std::abs(std::remainder(yaw - lastYaw, 360.0f));
            lastYaw = yaw;
            farthest =
                std::max(farthest, EnemyTestLevel::Horizontal(agent.transform().GetPosition(), {0, 0, -8}));
            // Sampled after each of the 600 steps, about 10 s, because a burst of requests could
            // be worked off again before the loop ends.
            mostPending = std::max(mostPending, navigation.PendingRequests());
            ASSERT_TRUE(level.OnWalkableGround(agent));
        }
        EXPECT_FALSE(agent.IsDead());
        EXPECT_LE(mostPending, 1u) << "one plan at a time, not a flood";
        EXPECT_LE(farthest, 4.0f + 0.5f) << "it stays around where it was";
        // Half a metre separates the two modes: a stationary agent must stay below it, and a
        // wandering one must pass it at least once.
        EXPECT_EQ(farthest > 0.5f, c.moves);
        // A wandering agent turns for each new destination, so the limit on turning holds only for
        // the stationary case.
        if (!c.moves) {
            EXPECT_LT(turned, 200.0f) << "no spinning on the spot";
        }
    }
}

TEST_F(EnemyAgentBehaviourTest, AnAgentMovedByTheGamePlansAgainFromWhereItIsPut) {
    Wall({0, 0, 0}, {16, 2, 1});
    EnemyAgent& agent = Hunter({-4, 0, -10});
    Play(1.0f);
    ASSERT_TRUE(IsChasing(agent));
    // The shift is far longer than a frame's walk. If the agent went on along its old path, the
    // single step below would carry it metres away from here, well over the 0.2 m allowed.
    const glm::vec3 moved = agent.transform().GetPosition() + glm::vec3(14, 0, 0);
    agent.transform().SetPosition(moved);
    world.Step(frame);
    EXPECT_LT(Horizontal(agent.transform().GetPosition(), moved), 0.2f) << "no jump back to the old path";
    EXPECT_TRUE(PlayUntil([&] { return agent.State() == EnemyState::Attack; }, 20.0f));
    EXPECT_LE(DistanceToPlayer(agent), agent.attackRange + 0.05f);
}

TEST_F(EnemyAgentBehaviourTest, AnAgentInstantiatedInactiveStartsWhenActivatedLate) {
    GameObject& original = world.CreateTemplate("Zombie");
    original.AddComponent<EnemyAgent>().wanderMode = WanderMode::Stationary;
    // The copies start out inactive like their template, so each agent has its first active frame
    // only after SetActive(true) on the copy, long after it was placed.
    original.SetActive(false);
    // Facing -z, away from the player, who is out of hearing: it must not notice.
    GameObject* facingAway = world.Instantiate(original, {0, 0, 0}, Transform::QuatFromEuler({0, 180, 0}));
    GameObject* facingPlayer = world.Instantiate(original, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(facingAway, nullptr);
    ASSERT_NE(facingPlayer, nullptr);
    Play(2.0f);
    EXPECT_EQ(facingPlayer->transform().GetPosition(), glm::vec3(2, 0, 0)) << "inactive: does nothing";

    facingAway->SetActive(true);
    facingPlayer->SetActive(true);
    Play(0.5f);
    // The two copies differ in rotation and a small sideways offset, so this pair shows that the
    // rotation given to Instantiate still counts when the agent starts late.
    EXPECT_FALSE(IsChasing(*facingAway->GetComponent<EnemyAgent>()));
    EXPECT_TRUE(IsChasing(*facingPlayer->GetComponent<EnemyAgent>()));
}

TEST_F(EnemyAgentBehaviourTest, AHordeSurroundsThePlayerWithoutPilingUp) {
    std::vector<EnemyAgent*> horde;
    for (int i = 0; i < 12; ++i) {
        // The twelve start in a row 2 m apart, from x = -11 to x = 11, and all make for the same
        // player, which draws them together.
        horde.push_back(&Hunter({-11.0f + 2.0f * static_cast<float>(i), 0, -12}));
    }
    Play(12.0f);
    float closest = 1e9f;
    for (std::size_t i = 0; i < horde.size(); ++i) {
        EXPECT_LT(DistanceToPlayer(*horde[i]), 6.0f);
        // Starting at i + 1 visits each pair once and never compares an agent with itself, whose
        // distance of zero would spoil the minimum.
        for (std::size_t j = i + 1; j < horde.size(); ++j) {
            closest = std::min(closest, Horizontal(horde[i]->transform().GetPosition(),
                                                   horde[j]->transform().GetPosition()));
        }
    }
    EXPECT_GT(closest, 0.4f);
}

TEST(EnemyAgentTurning, AnAgentTurnsToThePlayerTheShortWayRoundAtItsTurnSpeed) {
    struct Case {
        float facing;  ///< degrees of yaw, from +z towards +x
        float player;  ///< direction of the player, likewise
        float turn;    ///< the short way from one to the other
    };
    const std::vector<Case> cases = {
        {0.0f, 90.0f, 90.0f},      {10.0f, -10.0f, -20.0f}, {170.0f, -170.0f, 20.0f},
        {-170.0f, 170.0f, -20.0f}, {0.0f, 179.0f, 179.0f},  {0.0f, -179.0f, -179.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player - c.facing);
        EnemyTestLevel level;
        const glm::vec3 position(0.0f, 0.0f, -5.0f);
        const float towards = glm::radians(c.player);
        // Yaw runs from +z towards +x, so x takes the sine and z the cosine: 90 degrees gives (1,
        // 0, 0). At 1 m the player is within reach, so the agent turns where it stands and the
        // direction to the player stays the same throughout.
        level.PlacePlayer(position + glm::vec3(std::sin(towards), 0.0f, std::cos(towards)));  // in reach
        EnemyAgent& agent = level.MakeAgent(position, [&c](EnemyAgent& a) {
            a.transform().SetRotation(glm::angleAxis(glm::radians(c.facing), glm::vec3(0, 1, 0)));
            a.turnSpeed = 180.0f;
        });
        const auto yaw = [&agent] {
            const glm::vec3 forward = agent.transform().Forward();
            return glm::degrees(std::atan2(forward.x, forward.z));
        };
        float turned = 0.0f;
        float largestStep = 0.0f;
        float lastYaw = yaw();
        // Ninety frames are 1.5 s, enough for 270 degrees at full speed. The longest turn, 179
        // degrees, ends after about 60 frames, and the remaining ones would reveal an overshoot.
        for (int i = 0; i < 90; ++i) {
            level.world.Step(EnemyTestLevel::frame);
            const float step = std::remainder(yaw() - lastYaw, 360.0f);
            // Signed steps add up to the way actually taken: from 10 to -10 degrees the short way
            // gives -20, while the long way would give 340 and end at the same yaw.
            turned += step;
            largestStep = std::max(largestStep, std::abs(step));
            lastYaw = yaw();
        }
        ASSERT_EQ(agent.State(), EnemyState::Attack);
        EXPECT_NEAR(turned, c.turn, 0.01f) << "the short way, and no further";
        EXPECT_NEAR(std::remainder(yaw() - c.player, 360.0f), 0.0f, 0.01f);
        EXPECT_NEAR(largestStep, std::min(3.0f, std::abs(c.turn)), 0.01f) << "180 degrees a second";
    }
}

TEST(EnemyAgentTurning, AnAgentTurnedByTheGameOrByItsParentFacesThePlayerAgainAtOnce) {
    struct Case {
        const char* name;
        float agentTurn;   ///< degrees the game turns the agent by, once it faces the player
        float parentTurn;  ///< degrees the game turns the agent's parent by
    };
    // Each within one frame's turn (3 degrees at 180 a second), so the agent's first answer is to
    // face the player exactly as it did: the same yaw it set last.
    const std::vector<Case> cases = {
        {"a little, the agent", 1.0f, 0.0f},
        {"the other way, the agent", -2.5f, 0.0f},
        {"its parent", 0.0f, 2.0f},
        {"both", 1.0f, -2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyTestLevel level;
        const glm::vec3 position(2.0f, 0.0f, -3.0f);
        level.PlacePlayer(position + glm::vec3(0.6f, 0.0f, 0.8f));  // in reach
        GameObject& carrier = level.world.CreateObject("Carrier");
        carrier.transform().SetPosition(position);
        const bool carried = c.parentTurn != 0.0f;
        EnemyAgent& agent = level.MakeAgent(position, [&carrier, carried](EnemyAgent& a) {
            // The carrier stands exactly where the agent does, so turning it turns the agent
            // without moving it, and the direction to the player stays valid.
            if (carried) {
                a.gameObject().SetParent(&carrier);
            }
            a.turnSpeed = 180.0f;
        });
        const auto yaw = [&agent] {
            const glm::vec3 forward = agent.transform().Forward();
            return glm::degrees(std::atan2(forward.x, forward.z));
        };
        const float towardsPlayer = glm::degrees(std::atan2(0.6f, 0.8f));
        level.Play(1.0f);
        ASSERT_EQ(agent.State(), EnemyState::Attack);
        ASSERT_NEAR(yaw(), towardsPlayer, 1e-3f);
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        if (c.agentTurn != 0.0f) {
            agent.transform().SetRotation(glm::angleAxis(glm::radians(c.agentTurn), up) *
                                          agent.transform().GetRotation());
        }
        if (c.parentTurn != 0.0f) {
            carrier.transform().SetRotation(glm::angleAxis(glm::radians(c.parentTurn), up));
        }
        // Confirms that the disturbance reached the agent's world yaw. In the last case 1 and -2
        // degrees leave a net turn of -1, still above the limit.
        ASSERT_GT(std::abs(yaw() - towardsPlayer), 0.5f);
        level.world.Step(EnemyTestLevel::frame);
        EXPECT_NEAR(yaw(), towardsPlayer, 1e-3f);
    }
}

}  // namespace
}  // namespace horde::test
