/*
 * Checks raycasts, overlaps and box tests against one collider in a fixed row of boxes, where
 * expected hits can be worked out from the positions. Results are turned into object names, so one
 * comparison covers both what was found and in which order: raycasts list by distance, overlaps by
 * order of enabling. Parameterised tables cover layer masks with trigger filters, and bad
 * arguments that must be refused with a log line. Queries read synced poses, so a moved object
 * needs a step, a sync or re-enabling before its new place counts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace horde::test {
namespace {

// Keeps the order of the query's result, because the tests compare order as well as content.
// Entries must not be null.
std::vector<std::string> NamesOf(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) {
        names.push_back(collider->gameObject().GetName());
    }
    return names;
}

std::vector<std::string> NamesOf(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) {
        names.push_back(hit.object->GetName());
    }
    return names;
}

/// A row of 1 m boxes along +X at x = 3, 6 and 9 ("Near" on layer 1, "Middle" on layer 2, "Far" on
/// layer 1), and a trigger volume "Volume" at x = 1.5.
class QueryTest : public PhysicsFixture {
public:
    // The boxes are 1 m wide, so along the ray Volume covers x = 1 to 2, Near 2.5 to 3.5, Middle
    // 5.5 to 6.5 and Far 8.5 to 9.5. The numbers in the tests below depend on these spans and on
    // the order of creation.
    void SetUp() override {
        PhysicsFixture::SetUp();
        Box(Layered("Far", glm::vec3(9, 0, 0), 1), glm::vec3(1.0f));  // enabled first: order is not distance
        Box(Layered("Near", glm::vec3(3, 0, 0), 1), glm::vec3(1.0f));
        Box(Layered("Middle", glm::vec3(6, 0, 0), 2), glm::vec3(1.0f));
        Box(Object("Volume", glm::vec3(1.5f, 0, 0)), glm::vec3(1.0f), true);
    }

    // The layer is set before the caller adds a collider, so the collider starts out on it. Volume
    // skips this helper and keeps the default layer, which the mask cases expect to be 0.
    GameObject& Layered(const std::string& name, glm::vec3 position, int layer) {
        GameObject& object = Object(name, position);
        object.SetLayer(layer);
        return object;
    }

    static constexpr glm::vec3 right{1.0f, 0.0f, 0.0f};
};

// Near is centred at x = 3 with half a width of 0.5, so the ray meets it at 2.5 on the face that
// looks back along -X. Volume starts nearer, at x = 1, but is a trigger, which a raycast ignores
// unless asked.
TEST_F(QueryTest, RaycastFindsTheNearestHitWithItsPointNormalAndDistance) {
    const auto hit = physics.Raycast(glm::vec3(0.0f), right);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->GetName(), "Near");
    EXPECT_EQ(hit->collider, hit->object->GetComponent<Collider>());
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

TEST_F(QueryTest, RaycastAllIsSortedByDistance) {
    EXPECT_EQ(NamesOf(physics.RaycastAll(glm::vec3(0.0f), right)),
              (std::vector<std::string>{"Near", "Middle", "Far"}));
    // A reach of 7 takes in Middle's face at 5.5 and stops short of Far's at 8.5.
    EXPECT_EQ(NamesOf(physics.RaycastAll(glm::vec3(0.0f), right, 7.0f)),
              (std::vector<std::string>{"Near", "Middle"}));
}

struct MaskCase {
    // Used unchanged as the googletest case name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;
};

class RaycastMask : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

// Runs the same mask and filter through both raycasts: the single cast must return the first entry
// of the sorted list, or nothing when the list is empty.
TEST_P(RaycastMask, SeesOnlyTheMaskedLayersAndTriggersWhenAsked) {
    EXPECT_EQ(NamesOf(physics.RaycastAll(glm::vec3(0.0f), right, PhysicsWorld::infinity, GetParam().mask,
                                         GetParam().triggers)),
              GetParam().expected);
    const auto nearest =
        physics.Raycast(glm::vec3(0.0f), right, PhysicsWorld::infinity, GetParam().mask, GetParam().triggers);
    // Fatal on mismatch, so front() below is reached only when the expected list has an entry.
    ASSERT_EQ(nearest.has_value(), !GetParam().expected.empty());
    if (nearest) {
        EXPECT_EQ(nearest->object->GetName(), GetParam().expected.front());
    }
}

// NoLayers asks for triggers too, so that an empty mask is shown to leave out Volume as well as
// the solid boxes. IntMinusOneIsAll covers callers who write -1 for a mask with all bits set.
INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMask,
    ::testing::Values(
        MaskCase{"AllLayers", allLayers, QueryTriggers::Ignore, {"Near", "Middle", "Far"}},
        MaskCase{"LayerTwoOnly", LayerBit(2), QueryTriggers::Ignore, {"Middle"}},
        MaskCase{"LayerOneOnly", LayerBit(1), QueryTriggers::Ignore, {"Near", "Far"}},
        MaskCase{
            "IntMinusOneIsAll", static_cast<LayerMask>(-1), QueryTriggers::Ignore, {"Near", "Middle", "Far"}},
        MaskCase{"NoLayers", 0, QueryTriggers::Collide, {}},
        MaskCase{"TriggersWhenAsked", allLayers, QueryTriggers::Collide, {"Volume", "Near", "Middle", "Far"}},
        MaskCase{"TriggersOnTheirLayer", LayerBit(0), QueryTriggers::Collide, {"Volume"}}),
    [](const ::testing::TestParamInfo<MaskCase>& param) { return std::string(param.param.name); });

// The ray starts at the centre of Near, so the first hit must be Middle and not Near at distance 0
// or at its far face.
TEST_F(QueryTest, RayStartingInsideAColliderDoesNotHitIt) {
    const auto hit = physics.Raycast(glm::vec3(3.0f, 0, 0), right);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->GetName(), "Middle");
}

TEST_F(QueryTest, QueriesSeeCollidersWhereTheLastSyncPutThem) {
    GameObject& near = *world.Find("Near");
    near.transform().SetPosition(glm::vec3(3, 10, 0));
    // Nothing has synced since the move, so the ray still finds Near at its old place.
    EXPECT_EQ(physics.Raycast(glm::vec3(0.0f), right)->object->GetName(), "Near");
    // The step syncs the pose; Near is now 10 m above the ray, and Middle becomes the first hit.
    Step();
    EXPECT_EQ(physics.Raycast(glm::vec3(0.0f), right)->object->GetName(), "Middle");
    near.SetActive(false);
    near.transform().SetPosition(glm::vec3(3, 0, 0));
    near.SetActive(true);  // enabling reads the pose at once
    EXPECT_EQ(physics.Raycast(glm::vec3(0.0f), right)->object->GetName(), "Near");
}

TEST_F(QueryTest, DisabledCollidersAreNotFound) {
    // No step or sync follows: disabling must take the collider out of queries at once.
    world.Find("Near")->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(physics.Raycast(glm::vec3(0.0f), right)->object->GetName(), "Middle");
}

TEST_F(QueryTest, OrientedBoxOverlapFollowsItsRotation) {
    // A thin bar 4 m long along its own X.
    const glm::vec3 halfExtents(2.0f, 0.1f, 0.1f);
    // About Y, so the bar's long side swings from the X axis to the Z axis.
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::vec3 between(4.5f, 0, 0);  // along X it spans Near and Middle; turned, it fits between them
    // Unturned, the bar covers x = 2.5 to 6.5 and overlaps both boxes. Turned, it covers only x =
    // 4.4 to 4.6, inside the gap from 3.5 to 5.5.
    EXPECT_EQ(NamesOf(physics.OverlapBox(between, halfExtents)),
              (std::vector<std::string>{"Near", "Middle"}));
    EXPECT_TRUE(physics.OverlapBox(between, halfExtents, quarterTurn).empty());
    // Unturned, the bar lies at z = 1.9 to 2.1, clear of Near, which ends at z = 0.5. Turned, it
    // covers z = 0 to 4 and reaches in.
    const glm::vec3 besideNear(3.0f, 0, 2.0f);  // along X it passes Near by; turned, it reaches into it
    EXPECT_TRUE(physics.OverlapBox(besideNear, halfExtents).empty());
    EXPECT_EQ(NamesOf(physics.OverlapBox(besideNear, halfExtents, quarterTurn)),
              (std::vector<std::string>{"Near"}));
}

// The large box covers x = 0 to 10 and holds the whole row, so only the filters decide what is
// listed. Far leads because SetUp enabled it first, and Volume comes last for the same reason. The
// quaternion (1, 0, 0, 0) has w first and means no rotation.
TEST_F(QueryTest, OverlapsFilterLayersAndTriggersAndListInEnableOrder) {
    const glm::vec3 everything(5.0f, 0, 0);
    EXPECT_EQ(NamesOf(physics.OverlapBox(everything, glm::vec3(5.0f))),
              (std::vector<std::string>{"Far", "Near", "Middle"}));
    EXPECT_EQ(NamesOf(physics.OverlapBox(everything, glm::vec3(5.0f), glm::quat(1, 0, 0, 0), LayerBit(1))),
              (std::vector<std::string>{"Far", "Near"}));
    EXPECT_EQ(NamesOf(physics.OverlapBox(everything, glm::vec3(5.0f), glm::quat(1, 0, 0, 0), allLayers,
                                         QueryTriggers::Collide)),
              (std::vector<std::string>{"Far", "Near", "Middle", "Volume"}));
    // The centre is 1.0 from the nearest face of both Near and Middle, so radius 1.1 reaches the
    // two and radius 0.9 reaches neither.
    EXPECT_EQ(NamesOf(physics.OverlapSphere(glm::vec3(4.5f, 0, 0), 1.1f)),
              (std::vector<std::string>{"Near", "Middle"}));
    EXPECT_EQ(NamesOf(physics.OverlapSphere(glm::vec3(4.5f, 0, 0), 0.9f)), (std::vector<std::string>{}));
}

// Takes OverlapBox as the reference instead of listing outcomes by hand, so the two calls must
// agree even on exact contact, where either answer could be argued.
TEST_F(QueryTest, BoxTouchesAnswersForOneColliderAsOverlapBoxDoes) {
    struct Case {
        glm::vec3 centre;
        glm::vec3 halfExtents;
        glm::quat orientation;
    };
    const glm::quat none(1, 0, 0, 0);
    // angleAxis expects an axis of unit length, hence the normalize.
    const glm::quat tilted = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 2, 3)));
    // The cases sit close to the limit on purpose. Middle's top is at y = 0.5: a half height of
    // 0.69 under a centre at 1.2 ends at 0.51, just clear, and 0.71 ends at 0.49, just inside.
    const std::vector<Case> boxes = {
        {{4.5f, 0, 0}, {1.0f, 0.5f, 0.5f}, none},      // touching the faces of Near and Middle exactly
        {{4.5f, 0, 0}, {0.999f, 0.5f, 0.5f}, none},    // just short of both
        {{6.0f, 1.2f, 0}, {0.3f, 0.69f, 0.3f}, none},  // just above Middle
        {{6.0f, 1.2f, 0}, {0.3f, 0.71f, 0.3f}, none},  // reaching into it from above
        {{7.5f, 0.8f, 0.8f}, {0.9f, 0.4f, 0.4f}, tilted},
        {{5.0f, 0, 0}, {5.0f, 5.0f, 5.0f}, none},  // everything
        {{1.5f, 0, 0}, {0.2f, 0.2f, 0.2f}, none},  // inside the trigger volume only
    };
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        SCOPED_TRACE(b);
        const Case& box = boxes[b];
        // BoxTouches takes no mask or trigger filter, so the overlap must ask for all layers and
        // for triggers, or Volume would differ for that reason alone.
        const std::vector<Collider*> found = physics.OverlapBox(box.centre, box.halfExtents, box.orientation,
                                                                allLayers, QueryTriggers::Collide);
        for (const char* name : {"Near", "Middle", "Far", "Volume"}) {
            const Collider& collider = *world.Find(name)->GetComponent<Collider>();
            const bool listed = std::find(found.begin(), found.end(), &collider) != found.end();
            EXPECT_EQ(physics.BoxTouches(collider, box.centre, box.halfExtents, box.orientation), listed)
                << name;
        }
    }
    Collider& near = *world.Find("Near")->GetComponent<Collider>();
    near.SetEnabled(false);
    // The box is centred on Near and would overlap it, so only the disabled state can make the
    // answer false.
    EXPECT_FALSE(physics.BoxTouches(near, glm::vec3(3, 0, 0), glm::vec3(1.0f), none)) << "out of physics";
}

// The facade is given no world, so finding the fixture's boxes shows which one it uses. The small
// sphere lies wholly inside Far, which counts as an overlap.
TEST_F(QueryTest, FacadeQueriesTheCurrentWorld) {
    EXPECT_EQ(Physics::Raycast(glm::vec3(0.0f), right)->object->GetName(), "Near");
    EXPECT_EQ(NamesOf(Physics::OverlapSphere(glm::vec3(9, 0, 0), 0.1f)), (std::vector<std::string>{"Far"}));
}

struct BadQuery {
    const char* name;
    std::function<bool(PhysicsWorld&)> refused;  ///< true when the call had no effect
    const char* logged;
};

class BadQueries : public QueryTest, public ::testing::WithParamInterface<BadQuery> {};

// Both halves matter: the call must leave no result or change, and it must say why in the log. On
// failure all captured texts are printed.
TEST_P(BadQueries, AreRefusedWithALogLine) {
    EXPECT_TRUE(GetParam().refused(physics));
    EXPECT_TRUE(log.Contains(GetParam().logged)) << ::testing::PrintToString(log.Texts());
}

// At namespace scope, so the lambdas in the table can use it without a capture and still convert
// to the same std::function type.
const float nan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadQueries,
    ::testing::Values(
        BadQuery{"ZeroDirection",
                 [](PhysicsWorld& p) { return !p.Raycast(glm::vec3(0.0f), glm::vec3(0.0f)); },
                 "Raycast refused: direction (0, 0, 0) has no length"},
        BadQuery{
            "NanOrigin",
            [](PhysicsWorld& p) { return p.RaycastAll(glm::vec3(nan, 0, 0), glm::vec3(1, 0, 0)).empty(); },
            "RaycastAll refused: origin (nan, 0, 0) is not a number"},
        BadQuery{"NegativeDistance",
                 [](PhysicsWorld& p) { return !p.Raycast(glm::vec3(0.0f), glm::vec3(1, 0, 0), -1.0f); },
                 "Raycast refused: maximum distance -1 is not a distance"},
        BadQuery{"FlatBox",
                 [](PhysicsWorld& p) { return p.OverlapBox(glm::vec3(3, 0, 0), glm::vec3(1, 0, 1)).empty(); },
                 "OverlapBox refused"},
        BadQuery{"ZeroRotation",
                 [](PhysicsWorld& p) {
                     // A quaternion of length zero describes no rotation and cannot be normalised.
                     return p.OverlapBox(glm::vec3(3, 0, 0), glm::vec3(1.0f), glm::quat(0, 0, 0, 0)).empty();
                 },
                 "OverlapBox refused"},
        BadQuery{"FlatBoxAgainstOneCollider",
                 [](PhysicsWorld& p) {
                     // The collider itself is valid: a sound overlap around Near supplies it, and
                     // front() relies on that overlap finding Near. Only the zero half height of
                     // the second box is at fault.
                     return !p.BoxTouches(*p.OverlapBox(glm::vec3(3, 0, 0), glm::vec3(1.0f)).front(),
                                          glm::vec3(3, 0, 0), glm::vec3(1, 0, 1), glm::quat(1, 0, 0, 0));
                 },
                 "BoxTouches refused"},
        BadQuery{"LayerOutOfRange",
                 [](PhysicsWorld& p) {
                     // The pair has one valid layer, so the test also checks that layer 3 still
                     // collides with itself after the refused write.
                     p.SetLayerCollision(-1, 3, false);
                     return p.GetLayerCollision(3, 3);
                 },
                 "layer collision (-1, 3) refused: layers run from 0 to 31"},
        BadQuery{"NegativeRadius",
                 [](PhysicsWorld& p) { return p.OverlapSphere(glm::vec3(3, 0, 0), -1.0f).empty(); },
                 "OverlapSphere refused: centre (3, 0, 0) and radius -1"}),
    [](const ::testing::TestParamInfo<BadQuery>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace horde::test
