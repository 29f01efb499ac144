/*
 * Checks that a raycast given a RayMemo answers exactly as one without, whatever changed in the
 * scene between two casts. The parameterised test fills a memo, applies one change, steps the
 * world, then compares the remembered cast with a fresh one bit for bit. Further tests reuse one
 * memo for a different ray, for a refused ray and in another world, where the remembered hit must
 * not be returned.
 */
#include <bit>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "CaseName.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/RayMemo.h"

namespace horde::test {
namespace {

constexpr glm::vec3 rayOrigin{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 rayDirection{0.0f, 0.0f, 1.0f};
constexpr float rayReach = 50.0f;
// Nothing starts on this layer; one case moves Near to it to take it out of the ray's mask.
constexpr int hiddenLayer = 5;
constexpr LayerMask rayLayers = allLayers & ~LayerBit(hiddenLayer);

/// A ray along +z at the height of a row of boxes: "Near" at z = 5 and "Far" at z = 10 in its path,
/// "Aside" and "Distant" out of it, and "Carrier" holding "Rider" beside the path.
class RayMemoScene : public PhysicsFixture {
public:
    // The ray runs along x = 0, y = 1 from z = 0. Near's face is at z = 4.5 and Far's at 9.5, both
    // within reach. Aside covers x = 3.9 to 4.1 and z = 1 to 5, so it misses the ray until a case
    // moves or resizes it. Carrier has no collider of its own; only its child Rider has one.
    void SetUp() override {
        PhysicsFixture::SetUp();
        near = &Object("Near", glm::vec3(0, 1, 5));
        nearBox = &Box(*near, glm::vec3(1.0f));
        Box(Object("Far", glm::vec3(0, 1, 10)), glm::vec3(1.0f));
        aside = &Object("Aside", glm::vec3(4, 1, 3));
        asideBox = &Box(*aside, glm::vec3(0.2f, 1.0f, 4.0f));
        distant = &Object("Distant", glm::vec3(40, 1, 40));
        Box(*distant, glm::vec3(1.0f));
        carrier = &Object("Carrier", glm::vec3(6, 1, 2));
        Box(Object("Rider", glm::vec3(6, 1, 2), carrier), glm::vec3(1.0f));
        Step();
    }

    // Must pass the same ray, reach, mask and filter as Fresh, so that the memo is the only
    // difference between the two answers.
    std::optional<RaycastHit> Cast(RayMemo& memo) const {
        return physics.Raycast(rayOrigin, rayDirection, rayReach, rayLayers, QueryTriggers::Ignore, memo);
    }
    std::optional<RaycastHit> Fresh() const {
        return physics.Raycast(rayOrigin, rayDirection, rayReach, rayLayers, QueryTriggers::Ignore);
    }

    // Borrowed from the world, which owns the objects. A case that destroys one must not use its
    // pointer afterwards.
    GameObject* near = nullptr;
    BoxCollider* nearBox = nullptr;
    GameObject* aside = nullptr;
    BoxCollider* asideBox = nullptr;
    GameObject* distant = nullptr;
    GameObject* carrier = nullptr;
};

struct RayMemoCase {
    // Free text with spaces and apostrophes; NameOf passes it through CaseName because googletest
    // accepts only letters, digits and underscores.
    const char* name;
    /// What changes between the remembered cast and the next; the scene steps after it.
    std::function<void(RayMemoScene&)> change;
    const char* hitAfter;  ///< the object the ray hits then; "" for none
};

// Adds only the parameter, so a case's change works on the same scene that the plain tests below
// use directly.
class RayMemoTest : public RayMemoScene, public ::testing::WithParamInterface<RayMemoCase> {};

// Compares bit patterns, not values, so even a difference in the last digit or between 0.0 and
// -0.0 fails.
void ExpectSameBits(float actual, float expected, const char* what) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
        << what << ": " << actual << " against " << expected;
}

// A remembered ray cast again after the change must answer exactly what a new cast answers.
TEST_P(RayMemoTest, AnswersAsANewCastAfterTheChange) {
    RayMemo memo;
    const std::optional<RaycastHit> first = Cast(memo);
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->object->GetName(), "Near");
    // Casts again before the change, so the memo has been used once for an unchanged scene as well
    // as filled.
    ASSERT_EQ(Cast(memo)->collider, first->collider) << "the same ray again, nothing changed";

    GetParam().change(*this);
    // Most changes only set a position, size or flag; the step brings them into physics before
    // either cast. From here on the first hit must not be dereferenced, since its object may be
    // gone.
    Step();

    const std::optional<RaycastHit> remembered = Cast(memo);
    const std::optional<RaycastHit> fresh = Fresh();
    ASSERT_EQ(remembered.has_value(), fresh.has_value());
    // Checks the fresh cast against the table, so a case whose change failed to alter the scene as
    // planned cannot pass merely because both casts agree.
    EXPECT_EQ(fresh ? fresh->object->GetName() : "", GetParam().hitAfter) << "the change is one a ray sees";
    // Both casts missed, as the check above made sure, so there are no hits to compare.
    if (!fresh) {
        return;
    }
    EXPECT_EQ(remembered->collider, fresh->collider);
    EXPECT_EQ(remembered->object, fresh->object);
    ExpectSameBits(remembered->distance, fresh->distance, "distance");
    for (int i = 0; i < 3; ++i) {
        ExpectSameBits(remembered->point[i], fresh->point[i], "point");
        ExpectSameBits(remembered->normal[i], fresh->normal[i], "normal");
    }
}

// Found by googletest through the type's namespace, so a failing case is printed by name and not
// as raw bytes.
void PrintTo(const RayMemoCase& tested, std::ostream* out) {
    *out << tested.name;
}

std::string NameOf(const ::testing::TestParamInfo<RayMemoCase>& tested) {
    return CaseName(tested.param.name);
}

// The cases cover each way an old answer can go stale: the hit itself moves, turns or drops out,
// or something else comes in front of it. Two cases keep the hit unchanged, so reuse must also
// give the right answer there.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayMemoTest,
    ::testing::Values(
        RayMemoCase{"nothing", [](RayMemoScene&) {}, "Near"},
        RayMemoCase{"something out of the path moves",
                    [](RayMemoScene& s) { s.distant->transform().SetPosition(glm::vec3(-40, 1, 30)); },
                    "Near"},
        RayMemoCase{"the hit moves out of the path",
                    [](RayMemoScene& s) { s.near->transform().SetPosition(glm::vec3(3, 1, 5)); }, "Far"},
        RayMemoCase{"the hit moves nearer",
                    [](RayMemoScene& s) { s.near->transform().SetPosition(glm::vec3(0, 1, 3.25f)); }, "Near"},
        RayMemoCase{"the hit turns",
                    [](RayMemoScene& s) {
                        // The hit stays Near but its distance shifts: along the ray the half depth
                        // grows from 0.5 to 0.5 / cos(0.5), about 0.57, so the face is met near z
                        // = 4.43 instead of 4.5.
                        s.near->transform().SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
                    },
                    "Near"},
        RayMemoCase{"a collider comes into the path",
                    [](RayMemoScene& s) { s.aside->transform().SetPosition(glm::vec3(0, 1, 3)); }, "Aside"},
        RayMemoCase{"a collider beside the path turns across it",
                    [](RayMemoScene& s) {
                        // With its new width of 4 the box covers x = 0 to 4, so the ray at x = 0
                        // runs exactly along its side, and the case expects that contact to count
                        // as a hit.
                        s.aside->transform().SetPosition(glm::vec3(2, 1, 3));
                        s.asideBox->size = glm::vec3(4.0f, 1.0f, 0.2f);
                    },
                    "Aside"},
        RayMemoCase{"a collider beside the path grows across it",
                    [](RayMemoScene& s) { s.asideBox->size = glm::vec3(9.0f, 1.0f, 4.0f); }, "Aside"},
        RayMemoCase{"a parent carries its child's collider into the path",
                    [](RayMemoScene& s) { s.carrier->transform().SetPosition(glm::vec3(0, 1, 2)); }, "Rider"},
        RayMemoCase{"a new collider in front",
                    [](RayMemoScene& s) { s.Box(s.Object("New", glm::vec3(0, 1, 2)), glm::vec3(1.0f)); },
                    "New"},
        RayMemoCase{"the hit is destroyed", [](RayMemoScene& s) { s.world.Destroy(*s.near); }, "Far"},
        RayMemoCase{"the hit's collider is disabled", [](RayMemoScene& s) { s.nearBox->SetEnabled(false); },
                    "Far"},
        RayMemoCase{"the hit's object is switched off", [](RayMemoScene& s) { s.near->SetActive(false); },
                    "Far"},
        RayMemoCase{"the hit becomes a trigger", [](RayMemoScene& s) { s.nearBox->isTrigger = true; }, "Far"},
        RayMemoCase{"the hit goes to a layer the ray leaves out",
                    [](RayMemoScene& s) { s.near->SetLayer(hiddenLayer); }, "Far"},
        RayMemoCase{"the ray's origin comes to lie inside a collider",
                    [](RayMemoScene& s) { s.aside->transform().SetPosition(rayOrigin); }, "Near"},
        RayMemoCase{"the hit moves away, then more moves elsewhere than are kept",
                    [](RayMemoScene& s) {
                        // Near's move is synced first and 300 later moves follow it, so a record
                        // of limited length may no longer hold the one move that matters. The memo
                        // must then not take silence about Near for proof that it stayed.
                        s.Place(*s.near, glm::vec3(3, 1, 5));
                        for (int move = 0; move < 300; ++move) {
                            // Place syncs on every pass, and the remainder by 7 makes each
                            // position differ from the one before, so that consecutive syncs see a
                            // real move.
                            s.Place(*s.distant, glm::vec3(40.0f + static_cast<float>(move % 7), 1, 40));
                        }
                    },
                    "Far"}),
    NameOf);

// Another ray, or the same ray with another reach, mask or trigger filter, is cast anew.
TEST_F(RayMemoScene, AnotherRayIsNotAnsweredFromMemory) {
    RayMemo memo;
    ASSERT_EQ(Cast(memo)->object->GetName(), "Near");
    // Near's face is 4.5 away, so a reach of 2 must find nothing although the memo holds a hit on
    // the same line.
    EXPECT_FALSE(physics.Raycast(rayOrigin, rayDirection, 2.0f, rayLayers, QueryTriggers::Ignore, memo))
        << "a reach short of the hit";
    // Casting the usual ray again before each variation makes sure that the memo holds Near's hit
    // when the next one is tried.
    ASSERT_EQ(Cast(memo)->object->GetName(), "Near");
    // The boxes were never given a layer and sit on layer 0, so dropping that bit hides them all.
    EXPECT_EQ(physics.Raycast(rayOrigin, rayDirection, rayReach, rayLayers & ~LayerBit(0),
                              QueryTriggers::Ignore, memo),
              std::nullopt)
        << "a mask without the boxes' layer";
    ASSERT_EQ(Cast(memo)->object->GetName(), "Near");
    // The origin moves to z = 6, past Near's back face at 5.5, which leaves Far as the first box
    // ahead.
    EXPECT_EQ(physics
                  .Raycast(rayOrigin + glm::vec3(0, 0, 6), rayDirection, rayReach, rayLayers,
                           QueryTriggers::Ignore, memo)
                  ->object->GetName(),
              "Far")
        << "from beyond the near box";
    // A trigger in front of Near, with its face at z = 1.5. The usual cast must still pass through
    // it, and the cast that collides with triggers must not reuse that answer.
    Box(Object("Volume", glm::vec3(0, 1, 2)), glm::vec3(1.0f), true);
    Step();
    EXPECT_EQ(Cast(memo)->object->GetName(), "Near");
    EXPECT_EQ(physics.Raycast(rayOrigin, rayDirection, rayReach, rayLayers, QueryTriggers::Collide, memo)
                  ->object->GetName(),
              "Volume")
        << "a cast that sees triggers";
}

// A refused ray says so each time it is cast, as one without a memo does.
TEST_F(RayMemoScene, ARefusedRayIsReportedEachTime) {
    RayMemo memo;
    // The second round would log nothing if the memo kept the refusal as an ordinary miss, so the
    // count below must be 2.
    for (int cast = 0; cast < 2; ++cast) {
        EXPECT_FALSE(
            physics.Raycast(rayOrigin, glm::vec3(0.0f), rayReach, rayLayers, QueryTriggers::Ignore, memo));
    }
    EXPECT_EQ(log.Count("Raycast refused: direction (0, 0, 0) has no length"), 2);
}

// A memo carried to another world's physics is not taken for an answer there.
TEST_F(RayMemoScene, AMemoOfAnotherWorldIsNotUsed) {
    RayMemo memo;
    ASSERT_EQ(Cast(memo)->object->GetName(), "Near");
    // This world holds a loaded but empty scene, so any hit returned could only come from the memo
    // and would point to an object of the first world.
    World other;
    other.RegisterScene("Other", [](Scene&) { return true; });
    ASSERT_TRUE(other.LoadSceneNow("Other"));
    PhysicsWorld& otherPhysics = other.GetSystem<PhysicsWorld>();
    EXPECT_FALSE(
        otherPhysics.Raycast(rayOrigin, rayDirection, rayReach, rayLayers, QueryTriggers::Ignore, memo))
        << "nothing is in the other world";
}

}  // namespace
}  // namespace horde::test
