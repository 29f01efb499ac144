/*
 * Checks how an agent dies: when the death event is raised, who hears it and what becomes of the
 * body. Damage lowers health, and the hit that uses it up marks the agent dead, runs the
 * configured calls of onDeath and then the listeners added in code. DeathCounter is the target of
 * the configured calls, and CountedAgent wires it up together with a listener that records what it
 * sees. The later tests give the agent an attacker's transform and follow the body as it tips over
 * or is thrown by physics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EnemyTestLevel.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/player/ExplosiveProp.h"

namespace horde::test {
namespace {

/// Stands in for the game's ZombieDead: counts the calls of its operation "Dead".
class DeathCounter : public Component {
public:
    // The configured call finds Dead by name through this registration, not through the C++
    // member.
    static void Reflect(Reflector& r) { r.Operation("Dead", &DeathCounter::Dead); }
    void Dead() { ++calls; }
    int calls = 0;
};

/// The configured call a template makes to its own ZombieDead stand-in.
EditorCall CallDead(GameObject& target) {
    EditorCall call;
    call.target = target;
    // The part before the dot must match the name under which SetUp registers DeathCounter;
    // otherwise the call finds no operation to run.
    call.call = "TestDeathCounter.Dead";
    return call;
}

class EnemyAgentDeathTest : public ::testing::Test, protected EnemyTestLevel {
protected:
    void SetUp() override { TypeRegistry::Global().Register<DeathCounter>("TestDeathCounter"); }

    /// An agent whose death is counted, both by a code listener and by its configured event.
    EnemyAgent& CountedAgent(float health) {
        EnemyAgent& agent = MakeAgent({0, 0, 0}, [health](EnemyAgent& a) { a.maxHealth = health; });
        DeathCounter& counter = agent.gameObject().AddComponent<DeathCounter>();
        agent.onDeath.calls.push_back(CallDead(agent.gameObject()));
        agent.AddDeathListener([this](EnemyAgent& dying) {
            deadWhenRaised.push_back(dying.IsDead());
            // Reading the counter from inside the listener captures the order: 1 means that the
            // configured call has already run, 0 would mean that the listener came first.
            configuredCallsWhenRaised.push_back(dying.GetComponent<DeathCounter>()->calls);
        });
        counter.calls = 0;
        return agent;
    }

    // Both lists belong to the fixture and gain one entry for each raised event, so a test that
    // makes several agents has to clear them between cases.
    std::vector<bool> deadWhenRaised;
    std::vector<int> configuredCallsWhenRaised;
};

TEST_F(EnemyAgentDeathTest, DeathEventIsRaisedOnceHoweverTheFatalDamageArrives) {
    struct Case {
        const char* name;
        std::vector<int> hitsInOneFrame;
    };
    // Two of the cases cross zero on a later hit: 60 and 60 leave 40 and then nothing, while with
    // four hits of 70 the second is fatal and the other two strike an agent already dead.
    const std::vector<Case> cases = {
        {"overkill", {5000}},
        {"exact", {100}},
        {"two hits in one frame, the first fatal", {100, 40}},
        {"two hits in one frame, together fatal", {60, 60}},
        {"fatal, then more in the same frame", {70, 70, 70, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deadWhenRaised.clear();
        configuredCallsWhenRaised.clear();
        EnemyAgent& agent = CountedAgent(100.0f);
        for (int amount : c.hitsInOneFrame) {
            agent.Damage(amount, AttackerKind::Player, nullptr, 100, false);
        }
        Play(0.5f);
        // A hit well after the death must be as silent as one in the same frame.
        agent.Damage(10, AttackerKind::Player, nullptr, 100, false);
        EXPECT_TRUE(agent.IsDead());
        EXPECT_EQ(agent.GetHealth(), 0.0f);
        EXPECT_EQ(agent.State(), EnemyState::Dead);
        EXPECT_EQ(agent.GetComponent<DeathCounter>()->calls, 1);
        // Comparing with a list of one entry checks two things at once: that the listener ran
        // exactly once, and what it saw.
        EXPECT_EQ(deadWhenRaised, std::vector<bool>{true}) << "listeners see the agent dead";
        EXPECT_EQ(configuredCallsWhenRaised, std::vector<int>{1}) << "configured calls come first";
    }
}

TEST_F(EnemyAgentDeathTest, DamageFromInsideTheDeathEventDoesNotRaiseItAgain) {
    EnemyAgent& agent = CountedAgent(50.0f);
    int raised = 0;
    agent.AddDeathListener([&raised](EnemyAgent& dying) {
        ++raised;
        // The agent has to count as dead before the event is raised. Otherwise this hit would be
        // fatal again, raise the event again and recurse without end.
        dying.Damage(5000, AttackerKind::AI, nullptr, 0, false);
    });
    agent.Damage(50, std::nullopt, nullptr, 0, true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(agent.GetComponent<DeathCounter>()->calls, 1);
}

TEST_F(EnemyAgentDeathTest, NonFatalHitsLowerHealthAndLeaveTheAgentAlive) {
    EnemyAgent& agent = CountedAgent(100.0f);
    // Of 100 health, 30, 0 and 69 leave exactly 1. A hit of zero is accepted, and LastHit
    // describes the latest hit, not the largest.
    agent.Damage(30, AttackerKind::OtherTarget, nullptr, 0, false);
    agent.Damage(0, AttackerKind::Player, nullptr, 0, false);
    agent.Damage(69, std::nullopt, nullptr, 0, true);
    EXPECT_FLOAT_EQ(agent.GetHealth(), 1.0f);
    EXPECT_FALSE(agent.IsDead());
    EXPECT_EQ(agent.GetComponent<DeathCounter>()->calls, 0);
    ASSERT_TRUE(agent.LastHit().has_value());
    EXPECT_EQ(agent.LastHit()->amount, 69);
    EXPECT_TRUE(agent.LastHit()->critical);
}

TEST_F(EnemyAgentDeathTest, ABlastTakesHealthByDistanceAndKillsOnce) {
    EnemyAgent& near = CountedAgent(40.0f);
    near.gameObject().AddComponent<CapsuleCollider>();
    EnemyAgent& far = MakeAgent({0, 0, 3}, [](EnemyAgent& a) { a.maxHealth = 100.0f; });
    far.gameObject().AddComponent<CapsuleCollider>();
    GameObject& barrel = world.CreateObject("Barrel");
    barrel.transform().SetPosition({0, 0, -1});
    barrel.AddComponent<BoxCollider>();
    ExplosiveProp& prop = barrel.AddComponent<ExplosiveProp>();
    prop.explosionDamage = 120.0f;
    prop.explosionRadius = 8.0f;
    Play(0.1f);
    // Damage equal to the prop's hit points sets it off. With a linear fall-off over 8 m, 120
    // damage becomes 105 at 1 m, more than the near agent's 40, and 60 at 4 m, which leaves the
    // far one 40 of its 100.
    prop.ApplyDamage(prop.hitPoints);
    EXPECT_TRUE(near.IsDead()) << "about 1 m from the barrel: over 100 of 120";
    EXPECT_EQ(near.GetComponent<DeathCounter>()->calls, 1);
    EXPECT_FALSE(far.IsDead()) << "about 4 m from the barrel: about half of 120";
    EXPECT_GT(far.GetHealth(), 30.0f);
    EXPECT_LT(far.GetHealth(), 60.0f);
}

TEST_F(EnemyAgentDeathTest, NegativeDamageIsRefusedWithALogLine) {
    EnemyAgent& agent = CountedAgent(100.0f);
    LogCapture log;
    // Subtracting a negative amount would raise the health, so the call must change nothing and
    // say so in the log.
    agent.Damage(-20, AttackerKind::Player, nullptr, 0, false);
    EXPECT_FLOAT_EQ(agent.GetHealth(), 100.0f);
    EXPECT_TRUE(log.Contains("/Zombie: EnemyAgent refuses a negative damage of -20"));
}

TEST_F(EnemyAgentDeathTest, AnInstanceOfATemplateReportsToItsOwnCounter) {
    GameObject& original = world.CreateTemplate("Zombie");
    // The call targets the template itself, and instantiating must redirect it to the copy. If it
    // did not, a copy's death would count on the template, whose counter is checked to stay at 0.
    original.AddComponent<EnemyAgent>().onDeath.calls.push_back(CallDead(original));
    original.AddComponent<DeathCounter>();
    // Listeners added in code belong to the one agent they were added to. A copy that inherited
    // this one would fail the test when it dies.
    original.GetComponent<EnemyAgent>()->AddDeathListener(
        [](EnemyAgent&) { FAIL() << "template listener called"; });

    GameObject* first = world.Instantiate(original, {1, 0, 1}, glm::quat(1, 0, 0, 0));
    GameObject* second = world.Instantiate(original, {3, 0, 1}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->GetComponent<EnemyAgent>()->Damage(5000, AttackerKind::Player, nullptr, 100, false);

    EXPECT_EQ(first->GetComponent<DeathCounter>()->calls, 1);
    EXPECT_EQ(second->GetComponent<DeathCounter>()->calls, 0);
    EXPECT_EQ(original.GetComponent<DeathCounter>()->calls, 0);
    EXPECT_FALSE(second->GetComponent<EnemyAgent>()->IsDead());
}

TEST_F(EnemyAgentDeathTest, ADeadAgentDeactivatedAndWokenAgainStaysDeadAndSilent) {
    EnemyAgent& agent = CountedAgent(100.0f);
    agent.Damage(100, AttackerKind::Player, nullptr, 100, false);
    Play(3.0f);
    agent.gameObject().SetActive(false);
    Play(0.5f);
    agent.gameObject().SetActive(true);
    // If waking restored the health, this hit would be fatal a second time and the counter would
    // reach 2.
    agent.Damage(100, AttackerKind::Player, nullptr, 100, false);
    Play(0.5f);
    EXPECT_TRUE(agent.IsDead());
    EXPECT_EQ(agent.State(), EnemyState::Dead);
    EXPECT_EQ(agent.GetComponent<DeathCounter>()->calls, 1);
}

TEST_F(EnemyAgentDeathTest, WithoutARigidbodyTheBodyTipsOverAwayFromTheAttacker) {
    EnemyAgent& agent = MakeAgent({0, 0, 0}, [](EnemyAgent& a) { a.deathAnimationTime = 1.0f; });
    GameObject& shooter = world.CreateObject("Shooter");
    shooter.transform().SetPosition({-5, 0, 0});
    // The attacker's transform gives the direction of the fall: a shooter at x = -5 pushes the
    // body towards +x, so its up axis ends along +x.
    agent.Damage(5000, AttackerKind::AI, &shooter.transform(), 100, false);
    Play(1.2f);
    const glm::vec3 up = agent.transform().Up();
    EXPECT_NEAR(up.x, 1.0f, 0.02f) << "lying along +x, away from the shooter";
    EXPECT_NEAR(up.y, 0.0f, 0.02f);
}

TEST_F(EnemyAgentDeathTest, WithAKinematicRigidbodyTheBodyIsThrownAwayFromTheAttacker) {
    EnemyAgent& agent = MakeAgent({0, 0, 0});
    GameObject& body = agent.gameObject();
    body.AddComponent<CapsuleCollider>();
    Rigidbody& rigidbody = body.AddComponent<Rigidbody>();
    rigidbody.isKinematic = true;
    rigidbody.useGravity = false;
    rigidbody.mass = 70.0f;
    GameObject& shooter = world.CreateObject("Shooter");
    shooter.transform().SetPosition({0, 0, -5});
    Play(0.1f);

    agent.Damage(5000, AttackerKind::Player, &shooter.transform(), 100, false);
    Play(1.0f);
    // Forces do not move a kinematic body, so death has to clear the flag before the blow can
    // throw it.
    EXPECT_FALSE(rigidbody.isKinematic);
    EXPECT_GT(body.transform().GetPosition().z, 0.5f) << "thrown along +z, away from the shooter";
    EXPECT_NEAR(body.transform().GetPosition().x, 0.0f, 1e-3f);
}

TEST_F(EnemyAgentDeathTest, AThrownBodyComesToRestOnTheGroundAndSleepsBeforeItIsHidden) {
    GameObject& ground = world.CreateObject("Floor");
    ground.transform().SetPosition({0, -0.5f, 0});
    // The box is 1 m thick and centred at y = -0.5, which puts its top at y = 0, where the agents
    // stand.
    ground.AddComponent<BoxCollider>().size = {40.0f, 1.0f, 40.0f};
    struct Case {
        const char* name;
        int force;
        float least;  // how far it ends from where it stood, along the blow
        float most;
    };
    // Either blow fells it: it tips over about its middle, which ends more than its half-height away.
    for (const Case& c :
         std::vector<Case>{{"a light blow", 20, 0.5f, 2.0f}, {"a heavy blow", 100, 0.5f, 4.0f}}) {
        SCOPED_TRACE(c.name);
        EnemyAgent& agent = MakeAgent({0, 0, 0});
        GameObject& body = agent.gameObject();
        auto& capsule = body.AddComponent<CapsuleCollider>();
        capsule.center = {0, 0.9f, 0};
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        Rigidbody& rigidbody = body.AddComponent<Rigidbody>();
        rigidbody.isKinematic = true;
        rigidbody.mass = 70.0f;
        GameObject& shooter = world.CreateObject("Shooter");
        shooter.transform().SetPosition({0, 0, -5});
        Play(0.1f);

        agent.Damage(5000, AttackerKind::Player, &shooter.transform(), c.force, false);
        // The game hides a dead body 3 s after death; it lies still, asleep, before then.
        EXPECT_TRUE(PlayUntil([&rigidbody] { return rigidbody.IsSleeping(); }, 2.8f));
        EXPECT_LT(std::abs(body.transform().Up().y), 0.2f) << "lying down, not stood up again";
        const glm::vec3 centre = body.transform().TransformPoint(capsule.center);
        // A capsule's lowest point is its centre less the radius and less the vertical share of
        // its half segment, here 0.9 - 0.4 = 0.5. Upright that is 0.9 below the centre, lying flat
        // only 0.4, so the check holds at any tilt.
        const float lowest = centre.y -
                             std::abs(body.transform().Up().y) * (capsule.height / 2 - capsule.radius) -
                             capsule.radius;
        EXPECT_NEAR(lowest, 0.0f, 0.02f) << "on the ground";
        EXPECT_GE(centre.z, c.least) << "away from the shooter";
        EXPECT_LE(centre.z, c.most);
        // The next agent starts at the same spot, so the old body has to go first; the short play
        // afterwards lets the removal take effect.
        world.Destroy(body);
        world.Destroy(shooter);
        Play(0.05f);
    }
}

}  // namespace
}  // namespace horde::test
