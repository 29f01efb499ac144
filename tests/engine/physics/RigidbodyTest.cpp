/*
 * Exercises Rigidbody from the outside: it sets fields, transforms and forces, runs fixed steps
 * and reads back where things ended up. `RigidbodyTest` provides a crate settled on a floor,
 * `SleepingCrate` continues from there until the crate sleeps, and `FallingCrate` starts apart
 * from both with a crate in free fall. Most expected values follow from gravity of 9.81 and steps
 * of 0.02 s, so 50 steps are one second. Changes made between steps take part in the next step,
 * which is why many tests step once or more before they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace horde::test {
namespace {

/// A 20 m floor whose top is at y = 0, and a 0.5 m crate resting on it.
class RigidbodyTest : public PhysicsFixture {
public:
    GameObject* crate = nullptr;
    Rigidbody* body = nullptr;

    // Half the crate's 0.5 m edge: the height of its centre when it stands on the floor at y = 0.
    static constexpr float restHeight = 0.25f;

    void SetUp() override {
        PhysicsFixture::SetUp();
        Box(Object("Floor", glm::vec3(0, -0.5f, 0)), glm::vec3(20.0f, 1.0f, 20.0f));
        crate = &Object("Crate", glm::vec3(0, restHeight, 0));
        Box(*crate, glm::vec3(0.5f));
        body = &crate->AddComponent<Rigidbody>();
        Step(10);  // settle
    }

    float Height() const { return crate->transform().GetPosition().y; }

    /// Steps for `seconds` and returns the highest the crate got.
    float Peak(float seconds) {
        // Starts from the present height, so a crate that does not rise returns where it was.
        // Heights are read after whole steps, so a peak between two steps is slightly
        // underestimated, and a fraction of a step in `seconds` is dropped.
        float peak = Height();
        for (int i = 0; i < static_cast<int>(seconds / Time::fixedDeltaTime); ++i) {
            Step();
            peak = std::max(peak, Height());
        }
        return peak;
    }
};

TEST_F(RigidbodyTest, RestsOnTheFloor) {
    EXPECT_NEAR(Height(), restHeight, 0.01f);
    EXPECT_NEAR(glm::length(body->GetVelocity()), 0.0f, 0.01f);
}

TEST_F(RigidbodyTest, PickupGivenAnImpulseOfOneUpRisesAndLandsOnTheGround) {
    // As the match controller drops one: instantiated from a template, pushed in the same frame.
    GameObject& pickupTemplate = world.CreateTemplate("Pickup");
    pickupTemplate.AddComponent<BoxCollider>().size = glm::vec3(0.3f);
    pickupTemplate.AddComponent<Rigidbody>();
    // At y = 0.15, half its edge, the pickup starts just touching the floor, and at x = 3 it is
    // well clear of the crate.
    GameObject* pickup = world.Instantiate(pickupTemplate, glm::vec3(3, 0.15f, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(pickup, nullptr);
    pickup->GetComponent<Rigidbody>()->AddForce(glm::vec3(0, 1, 0), ForceMode::Impulse);

    float peak = 0.0f;
    float peakTime = 0.0f;
    for (int i = 1; i <= 50; ++i) {
        Step();
        if (pickup->transform().GetPosition().y > peak) {
            peak = pickup->transform().GetPosition().y;
            peakTime = static_cast<float>(i) * Time::fixedDeltaTime;
        }
    }
    // 1 m/s up: about 5 cm in about 0.1 s under gravity, then back down to rest.
    EXPECT_GT(peak - 0.15f, 0.03f);
    EXPECT_LT(peak - 0.15f, 0.06f);
    EXPECT_NEAR(peakTime, 0.1f, 0.03f);
    // The loop covers a full second, far longer than the 0.2 s of flight, so the pickup has had
    // time to settle.
    EXPECT_NEAR(pickup->transform().GetPosition().y, 0.15f, 0.01f);
    EXPECT_NEAR(glm::length(pickup->GetComponent<Rigidbody>()->GetVelocity()), 0.0f, 0.02f);
}

TEST_F(RigidbodyTest, ForceModesScaleWithMassAsNamed) {
    body->mass = 2.0f;
    // Lets the simulation take up the new mass before the push that depends on it.
    Step();
    body->AddForce(glm::vec3(0, 1, 0), ForceMode::Impulse);  // 0.5 m/s at 2 kg
    // A full second also brings the crate back to rest, so the second push starts from the same
    // height as the first.
    const float impulsePeak = Peak(1.0f) - restHeight;
    body->AddForce(glm::vec3(0, 1, 0), ForceMode::VelocityChange);  // 1 m/s whatever the mass
    const float velocityPeak = Peak(1.0f) - restHeight;
    // Without this lower bound, an impulse that did nothing would make the comparison below pass
    // for nearly any rise.
    EXPECT_GT(impulsePeak, 0.002f);
    EXPECT_GT(velocityPeak, 3.0f * impulsePeak);  // a quarter of the height: v squared
}

/// Pushes its body up against gravity at every fixed step, in the given mode.
class Hover : public Component {
public:
    static void Reflect(Reflector&) {}
    // The Rigidbody must be on the same object, as the result is used unchecked.
    void OnFixedUpdate() override { GetComponent<Rigidbody>()->AddForce(amount, mode); }
    glm::vec3 amount{0.0f};
    ForceMode mode = ForceMode::Force;
};

// `upward` is read in the unit of `mode`: for Force it is the weight, 3 x 9.81 = 29.43, while for
// Acceleration it is 9.81 whatever the mass.
struct HoverCase {
    const char* name;
    float mass;
    ForceMode mode;
    float upward;
};

class Hovering : public RigidbodyTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(Hovering, ContinuousForceThatMatchesGravityHoldsTheBodyUp) {
    body->mass = GetParam().mass;
    crate->transform().SetPosition(glm::vec3(0, 2.0f, 0));
    auto& hover = crate->AddComponent<Hover>();
    hover.amount = glm::vec3(0, GetParam().upward, 0);
    hover.mode = GetParam().mode;
    // One second unsupported is enough to fall the 1.75 m to the floor. If a mode handled the mass
    // of 3 wrongly, the push would no longer balance gravity and the crate would leave the narrow
    // band around 2.
    Step(50);
    EXPECT_NEAR(Height(), 2.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Hovering,
    ::testing::Values(HoverCase{"ForceOfWeight", 3.0f, ForceMode::Force, 3.0f * 9.81f},
                      HoverCase{"AccelerationOfGravity", 3.0f, ForceMode::Acceleration, 9.81f}),
    [](const ::testing::TestParamInfo<HoverCase>& param) { return std::string(param.param.name); });

TEST_F(RigidbodyTest, WithoutGravityItFloatsUntilGravityIsTurnedOn) {
    body->useGravity = false;
    crate->transform().SetPosition(glm::vec3(0, 2.0f, 0));
    // In this half second gravity would have pulled the crate down by about 1.2 m.
    Step(25);
    EXPECT_NEAR(Height(), 2.0f, 1e-4f);
    body->useGravity = true;
    // The fall of 1.75 m takes about 0.6 s, or 30 steps, which leaves 20 to settle.
    Step(50);
    EXPECT_NEAR(Height(), restHeight, 0.01f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsKeepingVelocity) {
    body->useGravity = false;
    body->SetVelocity(glm::vec3(1, 0, 0));
    Step();
    crate->transform().SetPosition(glm::vec3(-5, 3, 0));
    Step(10);
    // Ten steps at 1 m/s add 0.2 m to the new position. Had the teleport cleared the velocity, x
    // would still be -5; had the jump itself been counted as motion, the crate would be far off.
    EXPECT_NEAR(crate->transform().GetPosition().x, -5.0f + 10 * Time::fixedDeltaTime, 0.01f);
    EXPECT_NEAR(Height(), 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndLiftsWhatRestsOnIt) {
    GameObject& lift = Object("Lift", glm::vec3(5, 0.1f, 0));
    Box(lift, glm::vec3(2.0f, 0.2f, 2.0f));
    lift.AddComponent<Rigidbody>().isKinematic = true;
    // The lift's top is at 0.1 + 0.1 = 0.2, so the crate starts in contact with it.
    crate->transform().SetPosition(glm::vec3(5, 0.2f + restHeight, 0));
    Step(10);
    for (int i = 0; i < 50; ++i) {
        lift.transform().Translate(glm::vec3(0, 0.02f, 0));  // 1 m/s up
        Step();
    }
    EXPECT_NEAR(lift.transform().GetPosition().y, 1.1f, 1e-4f);
    // The lift rose 50 x 0.02 = 1 m, which puts its top at 1.2. The crate has no other support and
    // must have been carried up by contact.
    EXPECT_NEAR(Height(), 1.2f + restHeight, 0.05f);
}

TEST_F(RigidbodyTest, BodiesMeetWhatMovedWhileNothingWasSimulated) {
    // With the crate off nothing is simulated: the lift and a shelf move with no body to push.
    body->SetEnabled(false);
    // The lift has a kinematic body and the shelf just a collider, so both ways of moving a
    // support are covered. Each climbs 5 m in 10 steps, to a top at 5.2.
    GameObject& lift = Object("Lift", glm::vec3(5, 0.1f, 0));
    Box(lift, glm::vec3(2.0f, 0.2f, 2.0f));
    lift.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& shelf = Object("Shelf", glm::vec3(-5, 0.1f, 0));
    Box(shelf, glm::vec3(2.0f, 0.2f, 2.0f));
    for (int i = 0; i < 10; ++i) {
        lift.transform().Translate(glm::vec3(0, 0.5f, 0));
        shelf.transform().Translate(glm::vec3(0, 0.5f, 0));
        Step();
    }
    // A crate set on each: neither is flung by the lift's earlier motion, both stay on.
    crate->transform().SetPosition(glm::vec3(5, 5.2f + restHeight, 0));
    // The first simulated step comes after this. Should it take the lift's whole climb for motion
    // within that step, the crate would be thrown off.
    body->SetEnabled(true);
    GameObject& other = Object("Other", glm::vec3(-5, 5.2f + restHeight, 0));
    Box(other, glm::vec3(0.5f));
    other.AddComponent<Rigidbody>();
    Step(25);
    EXPECT_NEAR(Height(), 5.2f + restHeight, 0.02f);
    EXPECT_NEAR(other.transform().GetPosition().y, 5.2f + restHeight, 0.02f);
}

TEST_F(RigidbodyTest, LayersThatStartCollidingPushApart) {
    // Switched off before the crate is sunk into the floor, so that no contact pushes it out in
    // the first part.
    physics.SetLayerCollision(0, 7, false);
    crate->SetLayer(7);
    // With no floor to hold it, gravity would otherwise pull the crate away from 0.1.
    body->useGravity = false;
    crate->transform().SetPosition(glm::vec3(0, 0.1f, 0));  // half sunk into the floor, unhindered
    Step(10);
    EXPECT_NEAR(Height(), 0.1f, 1e-4f);
    // Nothing moves at this point: the overlap already exists, so the new rule has to reach a pair
    // that is at rest.
    physics.SetLayerCollision(0, 7, true);
    Step(25);
    // Only a lower bound, since without gravity nothing stops the crate from drifting on upwards
    // once it is pushed out.
    EXPECT_GT(Height(), restHeight - 0.01f);
}

TEST_F(RigidbodyTest, LayersThatStopCollidingFallThrough) {
    crate->SetLayer(7);
    // First shows that layer 7 alone changes nothing; the fall below then comes from the collision
    // rule.
    Step(10);
    EXPECT_NEAR(Height(), restHeight, 0.01f);
    physics.SetLayerCollision(0, 7, false);
    Step(25);
    // Half a second of free fall is about 1.2 m, which takes the crate from 0.25 to nearly -1.
    EXPECT_LT(Height(), -0.5f);
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesAStaticCollider) {
    crate->transform().SetPosition(glm::vec3(0, 2.0f, 0));
    body->SetEnabled(false);
    Step(25);
    // Exact, because a body that is switched off must leave the transform as it was set.
    EXPECT_EQ(Height(), 2.0f);
    GameObject& ball = Object("Ball", glm::vec3(0, 3.0f, 0));
    Sphere(ball, 0.25f);
    ball.AddComponent<Rigidbody>();
    Step(50);
    EXPECT_NEAR(ball.transform().GetPosition().y, 2.0f + 0.25f + 0.25f, 0.02f);  // landed on the crate
}

TEST_F(RigidbodyTest, BadMassIsRefusedOnceAndTheLastValidMassStays) {
    body->mass = -1.0f;
    // Three steps with the same bad value must produce one log line, not one for each step.
    Step(3);
    EXPECT_EQ(log.Count("/Crate: Rigidbody mass -1 must be positive; the body keeps mass 1"), 1);
    // Taken as a difference, so that any small velocity left in the resting crate does not count.
    // The impulse has to show in `GetVelocity` at once, without a step.
    const float before = body->GetVelocity().y;
    body->AddForce(glm::vec3(0, 1, 0), ForceMode::Impulse);  // still 1 kg: 1 m/s
    EXPECT_NEAR(body->GetVelocity().y - before, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, PushesThatCannotApplyAreRefusedWithALogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    body->AddForce(glm::vec3(nan, 0, 0));
    EXPECT_TRUE(log.Contains("/Crate: Rigidbody.AddForce(nan, 0, 0) refused: not a number"));
    body->isKinematic = true;
    // The switch to kinematic is taken up here, so the velocity set next meets a body that is no
    // longer simulated.
    Step();
    body->SetVelocity(glm::vec3(0, 5, 0));
    EXPECT_TRUE(log.Contains("/Crate: Rigidbody.SetVelocity ignored: the body is not simulated"));
    EXPECT_EQ(body->GetVelocity(), glm::vec3(0.0f));
}

/// The crate left alone until it sleeps; the floor is kept for the cases that take it away.
class SleepingCrate : public RigidbodyTest {
public:
    GameObject* floor = nullptr;

    void SetUp() override {
        RigidbodyTest::SetUp();
        floor = world.Find("Floor");
        // Allows up to 5 s to fall asleep. The assertion after the loop fails the set-up
        // otherwise, and GoogleTest then skips the test body.
        for (int i = 0; i < 250 && !body->IsSleeping(); ++i) {
            Step();
        }
        ASSERT_TRUE(body->IsSleeping());
        // Read only once the crate sleeps, so that later comparisons can be exact.
        slept = crate->transform().GetPosition();
    }

    /// Steps and tells whether the crate was awake at any step.
    bool AwakeWithin(int count) {
        bool awake = false;
        // Runs all the steps even after the crate has woken: `Waking` checks where it ended up and
        // needs the whole second to pass.
        for (int i = 0; i < count; ++i) {
            Step();
            awake = awake || !body->IsSleeping();
        }
        return awake;
    }

    glm::vec3 slept{0.0f};
};

TEST_F(SleepingCrate, StaysWhereItCameToRestAndCostsNoWriteBack) {
    // Position alone would not reveal a write of the same value; an unchanged version shows that
    // the transform was not written at all.
    const std::uint32_t version = crate->transform().WorldVersion();
    EXPECT_FALSE(AwakeWithin(100));
    EXPECT_EQ(crate->transform().GetPosition(), slept);
    EXPECT_EQ(crate->transform().WorldVersion(), version);
    EXPECT_NEAR(Height(), restHeight, 0.01f);
}

// `disturb` runs on the sleeping crate, and `expect` after 50 more steps. Both are plain function
// pointers, so the lambdas given for them cannot capture anything.
struct WakeCase {
    const char* name;
    void (*disturb)(SleepingCrate&);
    void (*expect)(SleepingCrate&);
};

void PrintTo(const WakeCase& wakeCase, std::ostream* out) {
    *out << wakeCase.name;
}

class Waking : public SleepingCrate, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(Waking, DisturbedItWakesAndMoves) {
    GetParam().disturb(*this);
    EXPECT_TRUE(AwakeWithin(50));
    GetParam().expect(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Disturbances, Waking,
    ::testing::Values(
        WakeCase{"FloorMovedAwayByCode",
                 [](SleepingCrate& crateTest) {
                     // The floor's top drops to -2.5, so the crate falls freely and comes to rest
                     // near -2.25, well under the limit of -1 below.
                     crateTest.floor->transform().SetPosition(glm::vec3(0, -3.0f, 0));
                 },
                 [](SleepingCrate& crateTest) { EXPECT_LT(crateTest.Height(), -1.0f); }},
        WakeCase{"FloorSwitchedOff", [](SleepingCrate& crateTest) { crateTest.floor->SetActive(false); },
                 [](SleepingCrate& crateTest) { EXPECT_LT(crateTest.Height(), -1.0f); }},
        WakeCase{"KinematicBodyRunsIntoIt",
                 [](SleepingCrate& crateTest) {
                     GameObject& pusher = crateTest.Object("Pusher", glm::vec3(1.0f, 0.5f, 0));
                     crateTest.Box(pusher, glm::vec3(0.5f, 1.0f, 2.0f));
                     pusher.AddComponent<Rigidbody>().isKinematic = true;
                     // The pusher's near face starts at 0.75 and ends at -0.15. It meets the
                     // crate's side at 0.25 in the 17th step and drives it about 0.4 m along,
                     // twice what is asked for below.
                     for (int i = 0; i < 30; ++i) {
                         pusher.transform().Translate(glm::vec3(-0.03f, 0, 0));  // 1.5 m/s
                         crateTest.Step();
                     }
                 },
                 [](SleepingCrate& crateTest) {
                     EXPECT_LT(crateTest.crate->transform().GetPosition().x, crateTest.slept.x - 0.2f);
                 }},
        WakeCase{"BodyDroppedOnIt",
                 [](SleepingCrate& crateTest) {
                     // The ball's underside is 0.8 m above the crate, a fall of about 0.4 s, so
                     // the hit comes within the 50 steps that are watched.
                     GameObject& ball = crateTest.Object("Ball", glm::vec3(0, 1.5f, 0));
                     crateTest.Sphere(ball, 0.2f);
                     ball.AddComponent<Rigidbody>();
                 },
                 [](SleepingCrate& crateTest) {
                     // The blow has to wake the crate but not shift its height: it still stands on
                     // the floor.
                     EXPECT_NEAR(crateTest.Height(), RigidbodyTest::restHeight, 0.02f);
                 }},
        WakeCase{"StaticColliderAppearsInIt",
                 [](SleepingCrate& crateTest) {
                     // The wall's face is at 0.35 - 0.25 = 0.1 and the crate reaches to 0.25, so
                     // they overlap by 0.15 m and the crate is pushed towards -x. The wall itself
                     // does not move: it has no Rigidbody.
                     crateTest.Box(crateTest.Object("Wall", glm::vec3(0.35f, 0.5f, 0)),
                                   glm::vec3(0.5f, 1, 2));
                 },
                 [](SleepingCrate& crateTest) {
                     EXPECT_LT(crateTest.crate->transform().GetPosition().x, crateTest.slept.x - 0.05f);
                 }},
        WakeCase{"Pushed", [](SleepingCrate& crateTest) { crateTest.body->AddImpulse(glm::vec3(0, 2, 0)); },
                 [](SleepingCrate& crateTest) {
                     // At 1 kg the push gives 2 m/s, which is about 0.2 m up and 0.4 s in the air,
                     // so the crate is back on the floor when this is read.
                     EXPECT_NEAR(crateTest.Height(), RigidbodyTest::restHeight, 0.02f);
                 }},
        WakeCase{
            "TeleportedByCode",
            [](SleepingCrate& crateTest) { crateTest.crate->transform().SetPosition(glm::vec3(0, 2.0f, 0)); },
            [](SleepingCrate& crateTest) {
                EXPECT_NEAR(crateTest.Height(), RigidbodyTest::restHeight, 0.02f);
            }},
        WakeCase{"GravityTurnedUpwards",
                 [](SleepingCrate& crateTest) { crateTest.physics.SetGravity(glm::vec3(0, 9.81f, 0)); },
                 [](SleepingCrate& crateTest) { EXPECT_GT(crateTest.Height(), 1.0f); }}),
    [](const ::testing::TestParamInfo<WakeCase>& param) { return std::string(param.param.name); });

/// A crate falling freely, so that every step writes its pose back and moves what rides on it.
class FallingCrate : public PhysicsFixture {
public:
    GameObject* crate = nullptr;

    void SetUp() override {
        PhysicsFixture::SetUp();
        // There is no floor in this fixture, so nothing interrupts the fall.
        crate = &Object("Crate", glm::vec3(0, 50, 0));
        Box(*crate, glm::vec3(0.5f));
        crate->AddComponent<Rigidbody>();
        Step(5);  // falling, with what rides on it already known to physics
    }

    /// A trigger volume under `parent` (none: at the top level, beside the crate).
    BoxCollider& Volume(const std::string& name, GameObject* parent) {
        // Set 2 m to the side, the volume's centre differs from the crate's. Being a trigger, it
        // does not push against anything.
        return Box(Object(name, crate->transform().GetPosition() + glm::vec3(2, 0, 0), parent), glm::vec3(1),
                   true);
    }
};

// `change` has to return a collider that still exists and hangs under the crate when it returns,
// directly or through a parent.
struct RiderCase {
    const char* name;
    /// Changes what rides on the crate; returns a collider that rides on it afterwards.
    Collider* (*change)(FallingCrate&);
};

void PrintTo(const RiderCase& riderCase, std::ostream* out) {
    *out << riderCase.name;
}

class Riders : public FallingCrate, public ::testing::WithParamInterface<RiderCase> {};

// Triggers and queries right after the step must find a rider where the crate took it, not where it
// was before the step.
TEST_P(Riders, ARiderFollowsTheBodyInTheStepThatMovesIt) {
    Collider* rider = GetParam().change(*this);
    // Gives physics time to take up the change, so that the next step is an ordinary one with a
    // known rider.
    Step(3);
    const glm::vec3 before = rider->transform().GetPosition();
    Step();
    const glm::vec3 after = rider->transform().GetPosition();
    // Guards the comparison below, which a rider standing still would pass without proving
    // anything. By now the crate falls at over 1.5 m/s, or about 3 cm a step.
    ASSERT_LT(after.y, before.y - 0.01f) << "it rides on the falling crate";
    const auto placed = physics.PlacedShapeOf(*rider);
    ASSERT_TRUE(placed.has_value());
    // The volumes have no centre offset, so the shape's position and the transform's must agree.
    EXPECT_NEAR(glm::distance(placed->position, after), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    ChangedUnderTheBody, Riders,
    ::testing::Values(RiderCase{"MadeUnderIt",
                                [](FallingCrate& crateTest) -> Collider* {
                                    return &crateTest.Volume("Volume", crateTest.crate);
                                }},
                      RiderCase{"MovedUnderIt",
                                [](FallingCrate& crateTest) -> Collider* {
                                    BoxCollider& volume = crateTest.Volume("Volume", nullptr);
                                    // For one step the volume stands on its own while the crate
                                    // falls past it, so physics knows it as belonging to no body
                                    // before it changes parent.
                                    crateTest.Step();
                                    volume.gameObject().SetParent(crateTest.crate);
                                    return &volume;
                                }},
                      RiderCase{"MovedUnderItWithItsParent",
                                [](FallingCrate& crateTest) -> Collider* {
                                    GameObject& holder = crateTest.Object(
                                        "Holder", crateTest.crate->transform().GetPosition());
                                    BoxCollider& volume = crateTest.Volume("Volume", &holder);
                                    crateTest.Step();
                                    // The parent of the volume is moved, not the volume itself:
                                    // the change has to be noticed through an object in between
                                    // that has no collider.
                                    holder.SetParent(crateTest.crate);
                                    return &volume;
                                }},
                      RiderCase{"SwitchedOnUnderIt",
                                [](FallingCrate& crateTest) -> Collider* {
                                    BoxCollider& volume = crateTest.Volume("Volume", crateTest.crate);
                                    // Switched off for two steps, so the crate moves on without it
                                    // and switching it on again has to place it afresh.
                                    volume.SetEnabled(false);
                                    crateTest.Step(2);
                                    volume.SetEnabled(true);
                                    return &volume;
                                }},
                      RiderCase{"AnotherRiderDestroyed",
                                [](FallingCrate& crateTest) -> Collider* {
                                    BoxCollider& stays = crateTest.Volume("Stays", crateTest.crate);
                                    BoxCollider& goes = crateTest.Volume("Goes", crateTest.crate);
                                    crateTest.Step(2);
                                    // The two volumes were riding side by side; dropping one must
                                    // not lose track of the other. The one returned is `stays`,
                                    // since `goes` may not be used after this.
                                    crateTest.world.Destroy(goes.gameObject());
                                    return &stays;
                                }}),
    [](const ::testing::TestParamInfo<RiderCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace horde::test
