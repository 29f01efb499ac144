#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace horde::test {
namespace {

/// A 40 m floor whose top is at y = 0.
class SettlingTest : public PhysicsFixture {
public:
    void SetUp() override {
        PhysicsFixture::SetUp();
        floor = &Object("Floor", glm::vec3(0, -0.5f, 0));
        Box(*floor, glm::vec3(40.0f, 1.0f, 40.0f));
    }

    /// Steps until the body sleeps, at most `seconds`; the time it took, or infinity.
    float SecondsUntilAsleep(const Rigidbody& body, float seconds) {
        const int count = static_cast<int>(std::lround(seconds / Time::fixedDeltaTime));
        for (int i = 1; i <= count; ++i) {
            Step();
            if (body.IsSleeping()) {
                return static_cast<float>(i) * Time::fixedDeltaTime;
            }
        }
        return std::numeric_limits<float>::infinity();
    }

    GameObject* floor = nullptr;
};

TEST_F(SettlingTest, ABodySleepsItsOwnDelayAfterComingToRest) {
    struct Case {
        float sleepDelay;
        float expectedSeconds;  // dropped from 0.05 m, it is still from about its first steps
    };
    for (const Case c : std::vector<Case>{{0.5f, 0.5f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {5.0f, 2.0f}}) {
        SCOPED_TRACE(c.sleepDelay);
        GameObject& crate = Object("Crate", glm::vec3(0, 0.3f, 0));
        Box(crate, glm::vec3(0.5f));
        Rigidbody& body = crate.AddComponent<Rigidbody>();
        body.sleepDelay = c.sleepDelay;
        const float asleep = SecondsUntilAsleep(body, 4.0f);
        EXPECT_GE(asleep, c.expectedSeconds) << "not before its delay";
        EXPECT_LE(asleep, c.expectedSeconds + 0.3f);
        EXPECT_NEAR(crate.transform().GetPosition().y, 0.25f, 0.01f);
        world.Destroy(crate);
        Step();
    }
}

TEST_F(SettlingTest, DragTakesItsShareOfTheSpeedEachSecond) {
    struct Case {
        float drag;
        float speedAfterASecond;  // from 2 m/s, floating
        bool logged;
    };
    for (const Case c : std::vector<Case>{{0.0f, 2.0f, false},
                                          {0.5f, 1.0f, false},
                                          {1.0f, 0.0f, false},
                                          {3.0f, 0.0f, false},
                                          {-1.0f, 2.0f, false},
                                          {std::nanf(""), 2.0f, true}}) {
        SCOPED_TRACE(c.drag);
        log.Clear();
        GameObject& ball = Object("Ball", glm::vec3(0, 5, 0));
        Sphere(ball, 0.2f);
        Rigidbody& body = ball.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.drag = c.drag;
        Step();
        body.SetVelocity(glm::vec3(2, 0, 0));
        Step(50);
        EXPECT_NEAR(glm::length(body.GetVelocity()), c.speedAfterASecond, 0.01f);
        EXPECT_EQ(log.Contains("Rigidbody drag nan must be a number from 0 to 1; the body takes 0"),
                  c.logged);
        world.Destroy(ball);
        Step();
    }
}

TEST_F(SettlingTest, AThrownCapsuleComesToRestOnTheFloorAndSleeps) {
    // Shaped and set up as a fallen enemy: the origin at the feet, the capsule's centre 0.9 m above.
    struct Case {
        const char* name;
        float tilt;  // degrees from upright, about z
        glm::vec3 push;
        float least;  // how far along +x it ends, at least and at most
        float most;
    };
    for (const Case& c : std::vector<Case>{{"tipping over by itself", 20.0f, glm::vec3(0), 0.0f, 0.5f},
                                           {"thrown", 5.0f, glm::vec3(2, 0, 0), 0.3f, 3.0f}}) {
        SCOPED_TRACE(c.name);
        GameObject& fallen = Object("Fallen", glm::vec3(0, 0.05f, 0));
        fallen.transform().SetRotation(glm::angleAxis(glm::radians(-c.tilt), glm::vec3(0, 0, 1)));
        auto& capsule = fallen.AddComponent<CapsuleCollider>();
        capsule.center = glm::vec3(0, 0.9f, 0);
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        Rigidbody& body = fallen.AddComponent<Rigidbody>();
        body.mass = 70.0f;
        body.drag = 0.3f;
        body.angularDrag = 0.8f;
        body.sleepDelay = 0.5f;
        Step();
        body.SetVelocity(c.push);
        EXPECT_LE(SecondsUntilAsleep(body, 3.0f), 3.0f);
        const Transform& pose = fallen.transform();
        const glm::vec3 centre = pose.TransformPoint(capsule.center);
        const float lowest =
            centre.y - std::abs(pose.Up().y) * (capsule.height / 2 - capsule.radius) - capsule.radius;
        EXPECT_NEAR(lowest, 0.0f, 0.02f) << "resting on the floor";
        EXPECT_GE(centre.x, c.least);
        EXPECT_LE(centre.x, c.most);
        EXPECT_LT(glm::length(body.GetVelocity()), 0.01f);
        world.Destroy(fallen);
        Step();
    }
}

TEST_F(SettlingTest, RoundBodiesComeToRestOnACapsuleLyingOnTheFloor) {
    // A log of radius 0.4 along x, on the floor: its top at 0.8.
    GameObject& trunk = Object("Log", glm::vec3(0, 0.4f, 0));
    trunk.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    auto& trunkShape = trunk.AddComponent<CapsuleCollider>();
    trunkShape.radius = 0.4f;
    trunkShape.height = 4.0f;
    physics.SyncTransforms();
    struct Case {
        const char* name;
        bool capsule;  // else a sphere of radius 0.3
        float restingHeight;
    };
    for (const Case& c :
         std::vector<Case>{{"a ball", false, 1.1f}, {"a capsule lying across it", true, 1.05f}}) {
        SCOPED_TRACE(c.name);
        GameObject& dropped = Object("Dropped", glm::vec3(0.3f, 1.5f, 0));
        if (c.capsule) {
            dropped.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
            auto& shape = dropped.AddComponent<CapsuleCollider>();
            shape.radius = 0.25f;
            shape.height = 1.5f;
        } else {
            Sphere(dropped, 0.3f);
        }
        dropped.AddComponent<Rigidbody>();  // dropped square on the top, it stays balanced there
        Step(100);
        EXPECT_NEAR(dropped.transform().GetPosition().y, c.restingHeight, 0.02f);
        world.Destroy(dropped);
        Step();
    }
}

TEST_F(SettlingTest, AStackOfCratesStandsAndSleeps) {
    // Each crate rests on all below it: a solver that stops short of their weight lets the stack sink
    // into itself, slide apart or never come to rest.
    struct Case {
        const char* name;
        float mass;
    };
    for (const Case& c : std::vector<Case>{{"light crates", 1.0f}, {"heavy crates", 70.0f}}) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> stack;
        for (int i = 0; i < 5; ++i) {
            GameObject& crate = Object("Crate", glm::vec3(0, 0.25f + 0.5f * static_cast<float>(i), 0));
            Box(crate, glm::vec3(0.5f));
            crate.AddComponent<Rigidbody>().mass = c.mass;
            stack.push_back(&crate);
        }
        const Rigidbody& top = *stack.back()->GetComponent<Rigidbody>();
        EXPECT_LE(SecondsUntilAsleep(top, 6.0f), 6.0f);
        for (std::size_t i = 0; i < stack.size(); ++i) {
            const glm::vec3 position = stack[i]->transform().GetPosition();
            EXPECT_NEAR(position.y, 0.25f + 0.5f * static_cast<float>(i), 0.01f) << "crate " << i;
            EXPECT_LT(glm::length(glm::vec2(position.x, position.z)), 0.05f) << "crate " << i;
        }
        for (GameObject* crate : stack) {
            world.Destroy(*crate);
        }
        Step();
    }
}

TEST_F(SettlingTest, AKinematicPlatformFarFromTheOriginCarriesWhatRestsOnIt) {
    // Far out, a turned body's offset read as "world centre less origin" wobbled by more than its
    // tolerance, and rebuilding it every step took away its motion.
    const glm::vec3 far(3000.0f, 0.0f, 3000.0f);
    floor->transform().SetPosition(far + glm::vec3(0, -0.5f, 0));
    physics.SyncTransforms();
    GameObject& platform = Object("Platform", far);
    platform.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    auto& deck = platform.AddComponent<BoxCollider>();
    deck.size = glm::vec3(3.0f, 0.2f, 3.0f);
    deck.center = glm::vec3(0, 0.1f, 0);
    platform.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& crate = Object("Crate", far + glm::vec3(0, 0.45f, 0));
    Box(crate, glm::vec3(0.5f));
    crate.AddComponent<Rigidbody>();
    Step(20);
    const float start = crate.transform().GetPosition().x;
    for (int i = 0; i < 100; ++i) {
        platform.transform().Translate(glm::vec3(0.02f, 0, 0), Space::World);  // 1 m/s along +x
        Step();
    }
    EXPECT_GT(crate.transform().GetPosition().x - start, 1.2f) << "friction took it along";
}

}  // namespace
}  // namespace horde::test
