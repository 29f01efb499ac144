#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace horde::test {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 2e-4f);
    EXPECT_NEAR(actual.y, expected.y, 2e-4f);
    EXPECT_NEAR(actual.z, expected.z, 2e-4f);
}

struct EulerCase {
    const char* name;
    glm::vec3 euler;
    glm::vec3 forward;
    glm::vec3 up;
};

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

// Y up, Z forward, X right; positive yaw turns forward towards the right, positive pitch looks down.
TEST_P(EulerConvention, GivesTheExpectedAxesAndRoundTrips) {
    const EulerCase& c = GetParam();
    const glm::quat rotation = Transform::QuatFromEuler(c.euler);
    ExpectNear(rotation * glm::vec3(0, 0, 1), c.forward);
    ExpectNear(rotation * glm::vec3(0, 1, 0), c.up);
    const glm::quat back = Transform::QuatFromEuler(Transform::EulerFromQuat(rotation));
    EXPECT_NEAR(std::abs(glm::dot(back, rotation)), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, EulerConvention,
    ::testing::Values(EulerCase{"NoRotation", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                      EulerCase{"YawRightTurnsForwardToX", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                      EulerCase{"PitchDownLooksAtTheGround", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                      EulerCase{"RollTiltsUpToTheLeft", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
                      EulerCase{"PitchUpThenYaw", {-90, 45, 0}, {0, 1, 0}, {-0.7071f, 0, -0.7071f}},
                      EulerCase{"AllThreeAxesZThenXThenY",
                                {30, 200, 10},
                                {-0.2962f, -0.5f, -0.8138f},
                                {-0.0052f, 0.8529f, -0.5221f}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(TransformEuler, AnglesComeBackInZeroTo360) {
    const glm::vec3 euler = Transform::EulerFromQuat(Transform::QuatFromEuler({-30, -90, -10}));
    ExpectNear(euler, {330, 270, 350});
}

class TransformTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    GameObject& parent = world.CreateObject("Parent");
    GameObject& child = world.CreateObject("Child", &parent);
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().GetPosition(), {12, 0, 0});
    ExpectNear(child.transform().Forward(), {1, 0, 0});
    ExpectNear(child.transform().GetLossyScale(), {2, 2, 2});
    child.transform().SetPosition({10, 0, -4});
    ExpectNear(child.transform().GetLocalPosition(), {2, 0, 0});
}

TEST_F(TransformTest, TranslateAndRotateInSelfOrWorldSpace) {
    GameObject& object = world.CreateObject("Mover");
    object.transform().SetEulerAngles({0, 90, 0});
    object.transform().Translate({0, 0, 1}, Space::Self);
    ExpectNear(object.transform().GetPosition(), {1, 0, 0});
    object.transform().Translate({0, 0, 1}, Space::World);
    ExpectNear(object.transform().GetPosition(), {1, 0, 1});
    object.transform().Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (world -Z)
    ExpectNear(object.transform().Forward(), {0, -1, 0});
    object.transform().SetEulerAngles({0, 90, 0});
    object.transform().Rotate({90, 0, 0}, Space::World);  // about world X: forward (+X) stays
    ExpectNear(object.transform().Forward(), {1, 0, 0});
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    GameObject& object = world.CreateObject("Looker");
    object.transform().SetPosition({1, 1, 1});
    object.transform().LookAt({1, 1, -5});
    ExpectNear(object.transform().Forward(), {0, 0, -1});
    ExpectNear(object.transform().Up(), {0, 1, 0});
    object.transform().LookAt({1, 10, 1});  // straight up: still a valid rotation
    ExpectNear(object.transform().Forward(), {0, 1, 0});
    object.transform().LookAt({1, 1, 1});  // at itself: unchanged
    ExpectNear(object.transform().Forward(), {0, 1, 0});
}

// World values are kept between reads; each case reads the grandchild first, so that a stale kept value
// would show after the change.
struct CacheCase {
    const char* name;
    void (*change)(GameObject& root, GameObject& middle, GameObject& leaf);
    glm::vec3 leafPosition;
};

class TransformCache : public ::testing::TestWithParam<CacheCase> {
protected:
    World world;
};

TEST_P(TransformCache, AChangeAboveIsSeenBelowAndRaisesTheVersion) {
    GameObject& root = world.CreateObject("Root");
    GameObject& middle = world.CreateObject("Middle", &root);
    GameObject& leaf = world.CreateObject("Leaf", &middle);
    GameObject& other = world.CreateObject("Other");
    other.transform().SetPosition({0, 0, 100});
    middle.transform().SetLocalPosition({0, 0, 1});
    leaf.transform().SetLocalPosition({1, 0, 0});
    ExpectNear(leaf.transform().GetPosition(), {1, 0, 1});
    const std::uint32_t before = leaf.transform().WorldVersion();
    GetParam().change(root, middle, leaf);
    ExpectNear(leaf.transform().GetPosition(), GetParam().leafPosition);
    ExpectNear(glm::vec3(leaf.transform().LocalToWorldMatrix()[3]), GetParam().leafPosition);
    EXPECT_NE(leaf.transform().WorldVersion(), before);
}

INSTANTIATE_TEST_SUITE_P(Changes, TransformCache,
                         ::testing::Values(CacheCase{"RootMoves",
                                                     [](GameObject& r, GameObject&, GameObject&) {
                                                         r.transform().SetPosition({5, 0, 0});
                                                     },
                                                     {6, 0, 1}},
                                           CacheCase{"RootTurns",
                                                     [](GameObject& r, GameObject&, GameObject&) {
                                                         r.transform().SetEulerAngles({0, 90, 0});
                                                     },
                                                     {1, 0, -1}},
                                           CacheCase{"MiddleScales",
                                                     [](GameObject&, GameObject& m, GameObject&) {
                                                         m.transform().SetLocalScale({3, 3, 3});
                                                     },
                                                     {3, 0, 1}},
                                           CacheCase{"MiddleMovesUnderAnotherParentKeepingItsLocalPose",
                                                     [](GameObject& r, GameObject& m, GameObject&) {
                                                         m.SetParent(r.GetWorld().Find("Other"), false);
                                                     },
                                                     {1, 0, 101}},
                                           CacheCase{"LeafMovesItself",
                                                     [](GameObject&, GameObject&, GameObject& l) {
                                                         l.transform().Translate({0, 2, 0});
                                                     },
                                                     {1, 2, 1}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TransformTest, SettingTheSamePoseLeavesTheVersion) {
    GameObject& object = world.CreateObject("Still");
    object.transform().SetPosition({1, 2, 3});
    const std::uint32_t version = object.transform().WorldVersion();
    object.transform().SetPosition({1, 2, 3});
    object.transform().SetEulerAngles(object.transform().GetEulerAngles() * 0.0f);
    object.transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(object.transform().WorldVersion(), version);
}

}  // namespace
}  // namespace horde::test
