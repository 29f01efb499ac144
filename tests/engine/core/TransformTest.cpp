/*
 * Checks the transform of a game object against hand-worked vectors and against a plain matrix
 * product that the tests build themselves. The first part fixes the meaning of Euler angles, on
 * which the later expected values rest. The tests then go through moving, turning, aiming and
 * parenting, and check that changes above an object reach values already read below it. World
 * matrices are compared entry by entry with the product of all levels, and the last part checks
 * when the scale version must move. Objects live in the World of their fixture, so no state passes
 * from test to test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace horde::test {
namespace {

// The margin of 2e-4 per component leaves room for expected values written with four decimals,
// such as 0.7071, and for float error in the sines and cosines. A failure is reported at these
// lines, not at the caller's, so the component and the values have to tell which check it was.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 2e-4f);
    EXPECT_NEAR(actual.y, expected.y, 2e-4f);
    EXPECT_NEAR(actual.z, expected.z, 2e-4f);
}

// Angles are in degrees as pitch (x), yaw (y) and roll (z). The two vectors are where +Z and +Y
// end up after the turn; together they fix the whole rotation, which forward alone would not, as
// it says nothing about roll.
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
    // The round trip compares rotations, not angles, because several angle triples give one
    // rotation: at a pitch of 90 degrees yaw and roll turn about the same line. The absolute value
    // is needed since q and -q are the same rotation, so a dot product of -1 is as good as 1.
    const glm::quat back = Transform::QuatFromEuler(Transform::EulerFromQuat(rotation));
    EXPECT_NEAR(std::abs(glm::dot(back, rotation)), 1.0f, 1e-5f);
}

// The turns apply as roll about Z, then pitch about X, then yaw about Y. For {30, 200, 10} the
// roll leaves (0, 0, 1) alone, the pitch makes it (0, -0.5, 0.866), and the yaw gives x = 0.866 *
// sin 200 = -0.2962 and z = 0.866 * cos 200 = -0.8138. The names become part of the test names, so
// they hold letters and digits without spaces.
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

// Here the angles themselves count: -30 must come back as 330, -90 as 270 and -10 as 350. The
// triple {210, 90, 170} describes the same rotation and would pass the round trip above, but not
// this check.
TEST(TransformEuler, AnglesComeBackInZeroTo360) {
    const glm::vec3 euler = Transform::EulerFromQuat(Transform::QuatFromEuler({-30, -90, -10}));
    ExpectNear(euler, {330, 270, 350});
}

// Googletest builds a new fixture for each test, so each one starts with a World that holds none
// of another test's objects.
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
    // Scale applies first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the yaw
    // of 90 turns it to (2, 0, 0), and the parent's position makes it (12, 0, 0).
    ExpectNear(child.transform().GetPosition(), {12, 0, 0});
    ExpectNear(child.transform().Forward(), {1, 0, 0});
    ExpectNear(child.transform().GetLossyScale(), {2, 2, 2});
    // The same path backwards: less the parent's position the point is (0, 0, -4), turning back by
    // 90 degrees gives (4, 0, 0), and halving gives the local (2, 0, 0).
    child.transform().SetPosition({10, 0, -4});
    ExpectNear(child.transform().GetLocalPosition(), {2, 0, 0});
}

TEST_F(TransformTest, TranslateAndRotateInSelfOrWorldSpace) {
    GameObject& object = world.CreateObject("Mover");
    object.transform().SetEulerAngles({0, 90, 0});
    // With a yaw of 90 the object's own forward is world +X, so the same vector moves it along X
    // here and along Z in the world-space call below.
    object.transform().Translate({0, 0, 1}, Space::Self);
    ExpectNear(object.transform().GetPosition(), {1, 0, 0});
    object.transform().Translate({0, 0, 1}, Space::World);
    ExpectNear(object.transform().GetPosition(), {1, 0, 1});
    object.transform().Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (world -Z)
    ExpectNear(object.transform().Forward(), {0, -1, 0});
    // Puts the object back to the yaw of 90, so that the world-space turn starts from the same
    // pose as the one about its own axis.
    object.transform().SetEulerAngles({0, 90, 0});
    object.transform().Rotate({90, 0, 0}, Space::World);  // about world X: forward (+X) stays
    ExpectNear(object.transform().Forward(), {1, 0, 0});
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    GameObject& object = world.CreateObject("Looker");
    object.transform().SetPosition({1, 1, 1});
    object.transform().LookAt({1, 1, -5});
    // The target lies 6 units down the Z axis, so the direction is (0, 0, -1). The check of the up
    // axis shows that the half turn brings in no roll.
    ExpectNear(object.transform().Forward(), {0, 0, -1});
    ExpectNear(object.transform().Up(), {0, 1, 0});
    // The direction is now parallel to world up, where a cross product of the two is zero and
    // gives no right axis to build from.
    object.transform().LookAt({1, 10, 1});  // straight up: still a valid rotation
    ExpectNear(object.transform().Forward(), {0, 1, 0});
    // The direction has no length and cannot be normalized. The forward expected below is the one
    // left by the call before, so this step depends on that order.
    object.transform().LookAt({1, 1, 1});  // at itself: unchanged
    ExpectNear(object.transform().Forward(), {0, 1, 0});
}

// World values are kept between reads; each case reads the grandchild first, so that a stale kept value
// would show after the change.
struct CacheCase {
    const char* name;
    // A plain function pointer takes lambdas without captures, so a change reaches other objects
    // through its arguments, as the case that looks up "Other" through the root's world does.
    void (*change)(GameObject& root, GameObject& middle, GameObject& leaf);
    // World position of the leaf after the change; before it, the leaf is at (1, 0, 1).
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
    // Stands outside the chain as the new parent for the case that moves the middle. Its z of 100
    // makes a position still worked out from the old root easy to tell.
    GameObject& other = world.CreateObject("Other");
    other.transform().SetPosition({0, 0, 100});
    middle.transform().SetLocalPosition({0, 0, 1});
    leaf.transform().SetLocalPosition({1, 0, 0});
    ExpectNear(leaf.transform().GetPosition(), {1, 0, 1});
    // Taken after the read above, when the leaf's world values are up to date, so a later
    // difference comes from the change and not from the set-up.
    const std::uint32_t before = leaf.transform().WorldVersion();
    GetParam().change(root, middle, leaf);
    ExpectNear(leaf.transform().GetPosition(), GetParam().leafPosition);
    // Column 3 of a glm matrix holds the translation. Reading it as well as GetPosition checks
    // that the two ways to the world position agree after the change.
    ExpectNear(glm::vec3(leaf.transform().LocalToWorldMatrix()[3]), GetParam().leafPosition);
    // Asks for a different number, not for a step of one: users of the version may compare it for
    // equality but not count changes with it.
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
                                                         // The leaf's offset (1, 0, 1) from the root turns
                                                         // with it: a yaw of 90 sends +Z to +X and +X to -Z,
                                                         // which gives (1, 0, -1).
                                                         r.transform().SetEulerAngles({0, 90, 0});
                                                     },
                                                     {1, 0, -1}},
                                           CacheCase{"MiddleScales",
                                                     [](GameObject&, GameObject& m, GameObject&) {
                                                         // The scale acts on what lies below the middle and
                                                         // not on its own position: the leaf's x goes from 1
                                                         // to 3, while the z of 1 stays.
                                                         m.transform().SetLocalScale({3, 3, 3});
                                                     },
                                                     {3, 0, 1}},
                                           CacheCase{"MiddleMovesUnderAnotherParentKeepingItsLocalPose",
                                                     [](GameObject& r, GameObject& m, GameObject&) {
                                                         // With false the middle keeps its local (0, 0, 1)
                                                         // and so jumps in the world: 100 from the new
                                                         // parent, 1 from itself and the leaf's x of 1 give
                                                         // (1, 0, 101).
                                                         m.SetParent(r.GetWorld().Find("Other"), false);
                                                     },
                                                     {1, 0, 101}},
                                           CacheCase{"LeafMovesItself",
                                                     [](GameObject&, GameObject&, GameObject& l) {
                                                         l.transform().Translate({0, 2, 0});
                                                     },
                                                     {1, 2, 1}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Setters given the value already in place must not count as a change, or whoever compares
// versions would redo work for a still object.
TEST_F(TransformTest, SettingTheSamePoseLeavesTheVersion) {
    GameObject& object = world.CreateObject("Still");
    object.transform().SetPosition({1, 2, 3});
    const std::uint32_t version = object.transform().WorldVersion();
    object.transform().SetPosition({1, 2, 3});
    // The object has not been turned, so zero angles are the rotation it already has; the scale of
    // one below is likewise its present one.
    object.transform().SetEulerAngles(object.transform().GetEulerAngles() * 0.0f);
    object.transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(object.transform().WorldVersion(), version);
}

// ---- World matrices against the full product ----------------------------------------------------

/// One level of a chain of objects, root first.
struct Level {
    // All three are relative to the level above, with the angles in degrees; the root's are
    // relative to the world.
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
};

/// translate * rotate * scale, multiplied out in full through every parent: what world matrices were
/// always made of.
glm::mat4 FullProduct(const GameObject& object) {
    const Transform& t = object.transform();
    // The order of the factors and their grouping from the left are part of the expected value.
    // Float products are not associative, so another grouping could change the last bits and fail
    // the exact comparison.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.GetLocalPosition()) *
                            glm::mat4_cast(t.GetLocalRotation()) *
                            glm::scale(glm::mat4(1.0f), t.GetLocalScale());
    // The recursion ends at the object without a parent, and the products are then formed from the
    // root down: (root * middle) * leaf.
    return object.GetParent() ? FullProduct(*object.GetParent()) * local : local;
}

/// The same value; zeros of either sign count as the same, NaNs as the same.
bool SameEntry(float actual, float expected) {
    // Plain equality already takes -0 and +0 as equal and keeps the two infinities apart. NaN
    // differs even from itself, so it needs the second test.
    return actual == expected || (std::isnan(actual) && std::isnan(expected));
}

// Compares exactly, without a margin. Since EXPECT_TRUE would print no more than "false", the
// message is built by hand; its indices are column first, then row, as glm stores them.
void ExpectFullProduct(const GameObject& object, const std::string& where) {
    const glm::mat4 actual = object.transform().LocalToWorldMatrix();
    const glm::mat4 expected = FullProduct(object);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_TRUE(SameEntry(actual[column][row], expected[column][row]))
                << where << " [" << column << "][" << row << "]: " << actual[column][row] << " instead of "
                << expected[column][row];
        }
    }
}

class WorldMatrix : public ::testing::Test {
protected:
    World world;

    /// The chain, each level a child of the one before; returns its objects root first.
    std::vector<GameObject*> Chain(const std::vector<Level>& levels) {
        std::vector<GameObject*> objects;
        for (const Level& level : levels) {
            // The first object gets no parent and becomes the root; each later one hangs below the
            // object added last.
            GameObject& object = world.CreateObject("Level", objects.empty() ? nullptr : objects.back());
            object.transform().SetLocalPosition(level.position);
            object.transform().SetLocalEulerAngles(level.euler);
            object.transform().SetLocalScale(level.scale);
            objects.push_back(&object);
        }
        return objects;
    }
};

struct ChainCase {
    const char* name;
    std::vector<Level> levels;
};

// Googletest finds this overload through the argument's namespace when it prints a parameter.
// Without it the case would show up as a dump of its bytes.
void PrintTo(const ChainCase& chain, std::ostream* out) {
    *out << chain.name;
}

// Adds the parameter to the fixture by a second base, so that Chain is shared while WorldMatrix
// itself stays usable for tests without parameters.
class WorldMatrixChains : public WorldMatrix, public ::testing::WithParamInterface<ChainCase> {};

// Every entry is the one the full product gives, to the bit (but for the sign of a zero), and a value
// that is not a number spreads to the same entries.
TEST_P(WorldMatrixChains, AreTheFullProductBitForBit) {
    const std::vector<GameObject*> objects = Chain(GetParam().levels);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Checks every level and not just the last, so the message shows how far down the chain
        // the first difference appears.
        ExpectFullProduct(*objects[i], "level " + std::to_string(i));
    }
}

const float inf = std::numeric_limits<float>::infinity();
// Inside this namespace the name hides the C library function nan that comes with <cmath>.
const float nan = std::numeric_limits<float>::quiet_NaN();

// The cases look for shortcuts that differ from the full product. Infinity times zero is NaN, so
// an infinite position above meets the zeros in the bottom row of the level below and spoils
// entries outside the position column; code that skipped this row would leave them finite. Far
// from the origin, floats near 1e5 lie about 0.0078 apart, so an offset of 0.001 is at the mercy
// of the order of additions.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldMatrixChains,
    ::testing::Values(
        ChainCase{"Identity", {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}}},
        ChainCase{"TurnedAndScaled", {{{1, 2, 3}, {30, 40, 50}, {1, 2, 3}}}},
        ChainCase{"SignedZerosAndMirrors", {{{-0.0f, 0, -5}, {0, 180, 0}, {-1, 1, -0.5f}}}},
        ChainCase{"ThreeLevelsUnevenlyScaled",
                  {{{10, 0, 0}, {0, 90, 0}, {2, 2, 2}},
                   {{0, 1, 0}, {30, 0, 0}, {1, 3, 1}},
                   {{0.5f, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 0.5f}}}},
        ChainCase{"FarFromTheOrigin",
                  {{{1e5f, -3e4f, 7e4f}, {12, 250, 3}, {1, 1, 1}},
                   {{0.001f, 0.002f, 0.003f}, {1, 2, 3}, {1, 1, 1}}}},
        ChainCase{"InfinitePositionAbove",
                  {{{inf, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{1, 1, 1}, {0, 45, 0}, {1, 1, 1}}}},
        ChainCase{"InfiniteScale", {{{0, 0, 0}, {10, 0, 0}, {inf, 1, 1}}, {{1, 0, 0}, {0, 0, 0}, {1, 1, 1}}}},
        ChainCase{"NotANumberTurn", {{{1, 2, 3}, {nan, 0, 0}, {1, 1, 1}}, {{1, 0, 0}, {0, 0, 0}, {2, 2, 2}}}},
        ChainCase{"ZeroScaleAbove",
                  {{{0, 0, 0}, {0, 30, 0}, {0, 1, 1}}, {{1, 1, 1}, {20, 0, 0}, {1, 1, 1}}}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(WorldMatrix, RandomChainsAreTheFullProductBitForBit) {
    // The fixed seed gives the same chains on each run with the same standard library, so a
    // failing chain number can be looked up again. Values inside braces are evaluated from left to
    // right, which keeps the order of the draws fixed too.
    std::mt19937 random(26);
    std::uniform_real_distribution<float> place(-50.0f, 50.0f);
    std::uniform_real_distribution<float> angle(-360.0f, 360.0f);
    // The range runs through zero, so that mirrored and nearly flat levels turn up as well.
    std::uniform_real_distribution<float> size(-3.0f, 3.0f);
    for (int chain = 0; chain < 300; ++chain) {
        std::vector<Level> levels;
        for (int depth = 0; depth < 3; ++depth) {
            levels.push_back({{place(random), place(random), place(random)},
                              {angle(random), angle(random), angle(random)},
                              {size(random), size(random), size(random)}});
        }
        const std::vector<GameObject*> objects = Chain(levels);
        // The last object is enough here, since its matrix contains those of both levels above it.
        ExpectFullProduct(*objects.back(), "chain " + std::to_string(chain));
    }
}

// ---- Scale version ---------------------------------------------------------------------------------

/// The lengths of the world axes, which the scale version stands for.
glm::vec3 AxisLengths(const Transform& transform) {
    const glm::mat4 m = transform.LocalToWorldMatrix();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

struct ScaleCase {
    const char* name;
    void (*change)(GameObject& root, GameObject& middle, GameObject& leaf);
    // Whether the leaf's scale version must differ after the change; false asks just as strictly
    // that it stays.
    bool raises;
    /// Done before the leaf is read; may be nullptr.
    void (*setUp)(GameObject& root, GameObject& middle, GameObject& leaf) = nullptr;
};

void PrintTo(const ScaleCase& change, std::ostream* out) {
    *out << change.name;
}

class ScaleVersion : public ::testing::TestWithParam<ScaleCase> {
protected:
    World world;
};

// The leaf is read before the change, then after it: where the version stays, the lengths of the leaf's
// world axes must have stayed too.
TEST_P(ScaleVersion, GoesUpWhenTheLengthsOfTheWorldAxesMayChange) {
    GameObject& root = world.CreateObject("Root");
    GameObject& middle = world.CreateObject("Middle", &root);
    GameObject& leaf = world.CreateObject("Leaf", &middle);
    // Uneven on purpose, for the case that moves the middle below it. The chain itself starts with
    // even scales above the leaf, whose axes are 2, 4 and 6 long.
    world.CreateObject("Other").transform().SetLocalScale({1, 4, 1});
    root.transform().SetLocalScale({2, 2, 2});
    middle.transform().SetLocalPosition({0, 1, 0});
    leaf.transform().SetLocalEulerAngles({10, 20, 30});
    leaf.transform().SetLocalScale({1, 2, 3});
    if (GetParam().setUp != nullptr) {
        // Must run before the version and the lengths are taken, or the set-up itself would count
        // as part of the change.
        GetParam().setUp(root, middle, leaf);
    }
    const std::uint32_t before = leaf.transform().ScaleVersion();
    const glm::vec3 lengthsBefore = AxisLengths(leaf.transform());
    GetParam().change(root, middle, leaf);
    const bool raised = leaf.transform().ScaleVersion() != before;
    EXPECT_EQ(raised, GetParam().raises);
    // Lengths are compared only where the version stayed. A raised version promises nothing about
    // them, because it may go up for a change that happens to leave them alike.
    if (!raised) {
        const glm::vec3 lengths = AxisLengths(leaf.transform());
        for (int axis = 0; axis < 3; ++axis) {
            // The margin grows with the length: for an axis 6 long it is 6e-5.
            EXPECT_NEAR(lengths[axis], lengthsBefore[axis], 1e-5f * lengthsBefore[axis]) << "axis " << axis;
        }
    }
}

// The matrix is a chain of rotation times scale for each level. A turn directly above an uneven
// scale leaves the lengths alone when all scales above that turn are even; a turn below an uneven
// scale points the axes at other parts of the stretch and may change them.
INSTANTIATE_TEST_SUITE_P(
    Changes, ScaleVersion,
    ::testing::Values(ScaleCase{"RootMoves",
                                [](GameObject& r, GameObject&, GameObject&) {
                                    r.transform().SetPosition({5, 0, 0});
                                },
                                false},
                      ScaleCase{"EvenlyScaledRootTurns",
                                [](GameObject& r, GameObject&, GameObject&) {
                                    r.transform().SetEulerAngles({0, 90, 45});
                                },
                                false},
                      ScaleCase{"LeafTurnsUnderEvenScales",
                                [](GameObject&, GameObject&, GameObject& l) {
                                    // Root and middle scale evenly, by 2 and 1, so the leaf's axes
                                    // are stretched alike whichever way they point.
                                    l.transform().Rotate({0, 33, 0});
                                },
                                false},
                      ScaleCase{"SameScaleAgain",
                                [](GameObject&, GameObject& m, GameObject&) {
                                    m.transform().SetLocalScale({1, 1, 1});
                                },
                                false},
                      ScaleCase{"LeafScales",
                                [](GameObject&, GameObject&, GameObject& l) {
                                    l.transform().SetLocalScale({1, 2, 4});
                                },
                                true},
                      ScaleCase{"MiddleScales",
                                [](GameObject&, GameObject& m, GameObject&) {
                                    // The leaf's axes grow from 2, 4 and 6 to 3, 6 and 9.
                                    m.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
                                },
                                true},
                      // Moved first, so the leaf is already out of date when the scale changes above it.
                      ScaleCase{"RootMovesThenScales",
                                [](GameObject& r, GameObject&, GameObject&) {
                                    r.transform().SetPosition({0, 3, 0});
                                    r.transform().SetLocalScale({2, 2, 2.5f});
                                },
                                true},
                      ScaleCase{"LeafTurnsUnderAnUnevenScale",
                                [](GameObject&, GameObject&, GameObject& l) {
                                    l.transform().Rotate({0, 0, 40});
                                },
                                true,
                                [](GameObject&, GameObject& m, GameObject&) {
                                    m.transform().SetLocalScale({1, 3, 1});
                                }},
                      ScaleCase{"LeafTurnsUnderAnUnevenScaleTwoUp",
                                [](GameObject&, GameObject&, GameObject& l) {
                                    // The uneven scale sits on the root, with an even middle
                                    // between, so a look at the direct parent alone would miss it.
                                    l.transform().Rotate({50, 0, 0});
                                },
                                true,
                                [](GameObject& r, GameObject&, GameObject&) {
                                    r.transform().SetLocalScale({1, 1, 3});
                                }},
                      // Its own uneven scale turns with it: the leaf's axes keep their lengths.
                      ScaleCase{"UnevenlyScaledMiddleTurns",
                                [](GameObject&, GameObject& m, GameObject&) {
                                    m.transform().Rotate({0, 70, 20});
                                },
                                false,
                                [](GameObject&, GameObject& m, GameObject&) {
                                    m.transform().SetLocalScale({1, 3, 1});
                                }},
                      ScaleCase{"MiddleMovesUnderAnotherParent",
                                [](GameObject& r, GameObject& m, GameObject&) {
                                    // The leaf leaves an even scale of 2 for one of {1, 4, 1}, so
                                    // its lengths change although no scale was set.
                                    m.SetParent(r.GetWorld().Find("Other"), false);
                                },
                                true}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace horde::test
