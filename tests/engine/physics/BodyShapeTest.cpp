#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace horde::test {
namespace {

/// A 40 m floor whose top is at y = 0.
class BodyShapeTest : public PhysicsFixture {
public:
    void SetUp() override {
        PhysicsFixture::SetUp();
        floor = &Object("Floor", glm::vec3(0, -0.5f, 0));
        Box(*floor, glm::vec3(40.0f, 1.0f, 40.0f));
    }

    GameObject* floor = nullptr;
};

/// A body of one collider about its centre of mass, as a dropped pickup or a fallen enemy is.
struct LoneCase {
    const char* name;
    /// Gives `object` its collider, centred on the returned point (in its local space).
    glm::vec3 (*shape)(GameObject& object);
    glm::vec3 start;
    float tilt;  ///< degrees about z
    glm::vec3 push;
};

void PrintTo(const LoneCase& loneCase, std::ostream* out) {
    *out << loneCase.name;
}

class LoneCollider : public BodyShapeTest, public ::testing::WithParamInterface<LoneCase> {
public:
    struct Outcome {
        glm::vec3 position{0.0f};
        glm::vec3 up{0.0f};
        bool asleep = false;
    };

    /// Throws the case's body and lets it settle. With `inner`, a small sphere at its centre, inside
    /// its shape, makes it a compound of two: the same mass, inertia and contacts by the general path.
    Outcome Throw(bool inner) {
        const LoneCase& c = GetParam();
        GameObject& thrown = Object(inner ? "Compound" : "Lone", c.start);
        thrown.transform().SetRotation(glm::angleAxis(glm::radians(c.tilt), glm::vec3(0, 0, 1)));
        const glm::vec3 centre = c.shape(thrown);
        if (inner) {
            auto& core = thrown.AddComponent<SphereCollider>();
            core.radius = 0.05f;
            core.center = centre;
        }
        Rigidbody& body = thrown.AddComponent<Rigidbody>();
        body.mass = 10.0f;
        body.centerOfMass = centre;
        body.drag = 0.3f;
        body.angularDrag = 0.8f;
        body.sleepDelay = 0.5f;
        Step();
        body.SetVelocity(c.push);
        Step(250);
        const Outcome outcome{thrown.transform().GetPosition(), thrown.transform().Up(), body.IsSleeping()};
        world.Destroy(thrown);
        Step();
        return outcome;
    }
};

TEST_P(LoneCollider, SettlesAsTheSameBodyMadeOfACompound) {
    const Outcome lone = Throw(false);
    const Outcome compound = Throw(true);
    EXPECT_TRUE(lone.asleep);
    EXPECT_TRUE(compound.asleep);
    EXPECT_NEAR(lone.position.y, compound.position.y, 0.01f) << "resting on the floor alike";
    EXPECT_LT(glm::distance(lone.position, compound.position), 0.1f);
    EXPECT_GT(glm::dot(lone.up, compound.up), 0.99f) << "lying the same way";
}

INSTANTIATE_TEST_SUITE_P(Shapes, LoneCollider,
                         ::testing::Values(LoneCase{"Pickup",
                                                    [](GameObject& object) {
                                                        object.AddComponent<SphereCollider>().radius = 0.3f;
                                                        return glm::vec3(0.0f);
                                                    },
                                                    glm::vec3(0, 1.0f, 0), 0.0f, glm::vec3(1.5f, 0, 0)},
                                           LoneCase{"Crate",
                                                    [](GameObject& object) {
                                                        object.AddComponent<BoxCollider>().size =
                                                            glm::vec3(0.6f, 0.4f, 0.5f);
                                                        return glm::vec3(0.0f);
                                                    },
                                                    glm::vec3(0, 1.5f, 0), 30.0f, glm::vec3(2.0f, 0, 0)},
                                           LoneCase{"FallenEnemy",
                                                    [](GameObject& object) {
                                                        auto& capsule =
                                                            object.AddComponent<CapsuleCollider>();
                                                        capsule.center = glm::vec3(0, 0.9f, 0);
                                                        capsule.radius = 0.4f;
                                                        capsule.height = 1.8f;
                                                        return capsule.center;
                                                    },
                                                    glm::vec3(0, 0.05f, 0), -20.0f, glm::vec3(1.0f, 0, 0)}),
                         [](const ::testing::TestParamInfo<LoneCase>& param) {
                             return std::string(param.param.name);
                         });

/// A ball of radius 0.25 resting on the floor, made of one collider about its centre of mass.
class RestingBall : public BodyShapeTest {
public:
    void SetUp() override {
        BodyShapeTest::SetUp();
        ball = &Object("Ball", glm::vec3(0, 0.25f, 0));
        sphere = &Sphere(*ball, 0.25f);
        body = &ball->AddComponent<Rigidbody>();
        Step(20);
        ASSERT_NEAR(Height(), 0.25f, 0.01f);
    }

    float Height() const { return ball->transform().GetPosition().y; }

    GameObject* ball = nullptr;
    SphereCollider* sphere = nullptr;
    Rigidbody* body = nullptr;
};

struct ShapeChange {
    const char* name;
    std::function<void(RestingBall&)> change;
    float restingHeight;  ///< of the ball's origin, once settled again
};

void PrintTo(const ShapeChange& change, std::ostream* out) {
    *out << change.name;
}

class ChangedBall : public RestingBall, public ::testing::WithParamInterface<ShapeChange> {};

// The body changes between its lone collider and a compound as colliders and its centre of mass
// change; each time it must collide as what it is now.
TEST_P(ChangedBall, RestsOnWhatItIsMadeOfNow) {
    GetParam().change(*this);
    Step(75);
    EXPECT_NEAR(Height(), GetParam().restingHeight, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedBall,
    ::testing::Values(
        ShapeChange{"ColliderGrows", [](RestingBall& test) { test.sphere->radius = 0.5f; }, 0.5f},
        ShapeChange{"CentreOfMassMovedOffTheCollider",
                    [](RestingBall& test) { test.body->centerOfMass = glm::vec3(0, -0.1f, 0); }, 0.25f},
        ShapeChange{"ColliderMovedOffTheCentreOfMass",
                    [](RestingBall& test) { test.sphere->center = glm::vec3(0, 0.2f, 0); }, 0.05f},
        ShapeChange{"StandsOnASecondColliderAddedBelow",
                    [](RestingBall& test) {
                        test.ball->transform().SetPosition(glm::vec3(0, 1.0f, 0));
                        auto& foot = test.ball->AddComponent<BoxCollider>();
                        foot.size = glm::vec3(1.0f, 0.2f, 1.0f);
                        foot.center = glm::vec3(0, -0.5f, 0);
                    },
                    0.6f},
        ShapeChange{"SecondColliderAddedAndRemovedAgain",
                    [](RestingBall& test) {
                        test.ball->transform().SetPosition(glm::vec3(0, 1.0f, 0));
                        auto& foot = test.ball->AddComponent<BoxCollider>();
                        foot.size = glm::vec3(1.0f, 0.2f, 1.0f);
                        foot.center = glm::vec3(0, -0.5f, 0);
                        test.Step(40);
                        foot.SetEnabled(false);
                    },
                    0.25f}),
    [](const ::testing::TestParamInfo<ShapeChange>& param) { return std::string(param.param.name); });

/// A static shelf that stood still long enough for physics to take it as settled, then moved by code.
struct ShelfMove {
    const char* name;
    glm::vec3 from;
    glm::vec3 to;
    float landingHeight;  ///< of the falling ball's origin
};

void PrintTo(const ShelfMove& move, std::ostream* out) {
    *out << move.name;
}

class MovedShelf : public BodyShapeTest, public ::testing::WithParamInterface<ShelfMove> {};

// Bodies and rays must meet the shelf where it is now, not where it stood.
TEST_P(MovedShelf, BallsAndRaysMeetItWhereItIsNow) {
    const ShelfMove& move = GetParam();
    GameObject& shelf = Object("Shelf", move.from);
    Box(shelf, glm::vec3(2.0f, 0.2f, 2.0f));
    // Something simulated far away, so that every step is a full one while the shelf stands still.
    GameObject& rolling = Object("Rolling", glm::vec3(15, 0.25f, 15));
    Sphere(rolling, 0.25f);
    rolling.AddComponent<Rigidbody>().SetVelocity(glm::vec3(-1, 0, 0));
    Step(20);
    Place(shelf, move.to);
    GameObject& ball = Object("Ball", glm::vec3(0, 6.0f, 0));
    Sphere(ball, 0.25f);
    ball.AddComponent<Rigidbody>();
    Step(100);
    EXPECT_NEAR(ball.transform().GetPosition().y, move.landingHeight, 0.02f);
    ball.SetActive(false);
    const auto hit = physics.Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, move.landingHeight - 0.25f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedShelf,
    ::testing::Values(ShelfMove{"IntoTheWay", glm::vec3(8, 0.1f, 8), glm::vec3(0, 3.0f, 0), 3.35f},
                      ShelfMove{"OutOfTheWay", glm::vec3(0, 3.0f, 0), glm::vec3(8, 0.1f, 8), 0.25f},
                      ShelfMove{"Lowered", glm::vec3(0, 3.0f, 0), glm::vec3(0, 1.0f, 0), 1.35f}),
    [](const ::testing::TestParamInfo<ShelfMove>& param) { return std::string(param.param.name); });

/// A ball of 0.3 m pushed along the floor at 2 m/s. Free to turn, it slips, then rolls on at
/// v / (1 + I / (m r²)), which keeps its angular momentum about the contact: a body's inertia is that of
/// the box around its shape, 2/3 m r² for a ball, hence 3/5 of the push. Kept from turning (a dropped
/// pickup), it slides and stops after v² / (2 μ g), μ being the combined friction, 0.5 × 0.5.
struct BallPush {
    const char* name;
    float angularDrag;
    bool seam;  ///< a second floor box from x = 1 on, its top level with the floor's
};

void PrintTo(const BallPush& push, std::ostream* out) {
    *out << push.name;
}

class PushedBall : public BodyShapeTest, public ::testing::WithParamInterface<BallPush> {
public:
    static constexpr float radius = 0.3f;
    static constexpr float speed = 2.0f;
    static constexpr float friction = 0.25f;

    /// Pushes the ball and follows it for `seconds`; its lowest and highest centre on the way.
    void Roll(float seconds) {
        const BallPush& push = GetParam();
        if (push.seam) {
            Box(Object("Slab", glm::vec3(6.0f, -0.5f, 0)), glm::vec3(10.0f, 1.0f, 4.0f));
        }
        ball = &Object("Ball", glm::vec3(0, radius, 0));
        Sphere(*ball, radius);
        body = &ball->AddComponent<Rigidbody>();
        body->angularDrag = push.angularDrag;
        body->sleepDelay = 0.5f;
        Step();
        body->SetVelocity(glm::vec3(speed, 0, 0));
        for (int i = 0; i < static_cast<int>(std::lround(seconds / Time::fixedDeltaTime)); ++i) {
            Step();
            lowest = std::min(lowest, ball->transform().GetPosition().y);
            highest = std::max(highest, ball->transform().GetPosition().y);
        }
    }

    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
    float lowest = 1e9f;
    float highest = -1e9f;
};

TEST_P(PushedBall, RollsOrSlidesOnTheFloorAsABallDoes) {
    if (GetParam().angularDrag < 1.0f) {
        Roll(1.0f);
        EXPECT_NEAR(glm::length(body->GetVelocity()), speed * 3.0f / 5.0f, 0.03f) << "rolling";
        EXPECT_NEAR(ball->transform().GetPosition().z, 0.0f, 1e-3f) << "straight on";
        EXPECT_FALSE(body->IsSleeping());
    } else {
        Roll(2.0f);
        const float stop = speed * speed / (2.0f * friction * 9.81f);
        EXPECT_NEAR(ball->transform().GetPosition().x, stop, 0.1f * stop) << "slid to a stop";
        EXPECT_TRUE(body->IsSleeping());
    }
    EXPECT_NEAR(lowest, radius, 2e-3f) << "never sinks into the floor";
    EXPECT_NEAR(highest, radius, 2e-3f) << "never hops";
}

INSTANTIATE_TEST_SUITE_P(Pushes, PushedBall,
                         ::testing::Values(BallPush{"Rolls", 0.0f, false},
                                           BallPush{"RollsOverASeam", 0.0f, true},
                                           BallPush{"KeptFromTurningSlides", 1.0f, false},
                                           BallPush{"KeptFromTurningSlidesOverASeam", 1.0f, true}),
                         [](const ::testing::TestParamInfo<BallPush>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace horde::test
