/*
 * Checks which enter, stay and exit events trigger volumes deliver, to whom, in what order and at
 * which step. The fixture sets up a recorded trigger zone and a kinematic body outside it; a case
 * moves, disables or destroys things between steps, and the journal of recorded lines is compared
 * whole, so an extra event fails as surely as a missing one. The case table runs twice, in an
 * empty level and in a crowded one. Separate tests cover handlers that change the world during
 * delivery, a falling body, and which components get to hear a hook.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterMover.h"

namespace horde::test {
namespace {

using Journal = std::vector<std::string>;

/// A 2 m trigger box "Zone" at the origin, and a 0.5 m sphere "Body" carried by a kinematic rigid
/// body, waiting 5 m to the left. Only the zone records, unless a case records the body too.
class TriggerFixture : public PhysicsFixture {
public:
    GameObject* zone = nullptr;
    BoxCollider* zoneBox = nullptr;
    GameObject* body = nullptr;
    SphereCollider* bodySphere = nullptr;

    void SetUp() override {
        PhysicsFixture::SetUp();
        zone = &Object("Zone");
        // The last argument makes the box a trigger. It spans -1 to 1 on each axis.
        zoneBox = &Box(*zone, glm::vec3(2.0f), true);
        Record(*zone);
        body = &Object("Body", outside);
        bodySphere = &Sphere(*body, 0.5f);
        // Kinematic, so the body stays wherever a case puts it and does not fall between steps.
        body->AddComponent<Rigidbody>().isKinematic = true;
    }

    void MoveBody(glm::vec3 position) { body->transform().SetPosition(position); }
    void Enter() { MoveBody(glm::vec3(0.0f)); }
    // Like Enter, only sets the transform; the change of overlap is reported by the next Step.
    void Leave() { MoveBody(outside); }

    static constexpr glm::vec3 outside{-5.0f, 0.0f, 0.0f};
};

struct TriggerCase {
    const char* name;
    std::function<void(TriggerFixture&)> act;
    // Lines read as step number, the object that heard it, the hook, and the other object in
    // brackets. The list must match in order as well as content.
    Journal expected;
};

class TriggerSequence : public TriggerFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerSequence, DeliversEnterStayAndExitOncePerPair) {
    // This is step 1, which is why events caused by a case's first move carry the number 2.
    Step();  // both registered, apart
    GetParam().act(*this);
    EXPECT_EQ(journal, GetParam().expected);
}

const TriggerCase cases[] = {
    {"one body enters, stays and leaves",
     [](TriggerFixture& t) {
         t.Enter();
         t.Step(3);
         t.Leave();
         t.Step(2);
     },
     {"2 Zone.Enter(Body)", "3 Zone.Stay(Body)", "4 Zone.Stay(Body)", "5 Zone.Exit(Body)"}},
    {"both objects hear it, the trigger's first",
     [](TriggerFixture& t) {
         t.Record(*t.body);
         t.Enter();
         t.Step(2);
         t.Leave();
         t.Step();
     },
     {"2 Zone.Enter(Body)", "2 Body.Enter(Zone)", "3 Zone.Stay(Body)", "3 Body.Stay(Zone)",
      "4 Zone.Exit(Body)", "4 Body.Exit(Zone)"}},
    {"two colliders of one body: once per collider, each leaving on its own",
     [](TriggerFixture& t) {
         // The arm is a child 1.2 m to the right of the body, without a rigid body of its own, so
         // it moves with the body and counts as part of it.
         GameObject& arm = t.Object("Arm", TriggerFixture::outside + glm::vec3(1.2f, 0, 0), t.body);
         t.Sphere(arm, 0.25f);
         t.Step();
         // The arm's centre comes to -1.0, on the zone's edge, while the body's sphere ends at
         // -1.7, still outside.
         t.MoveBody(glm::vec3(-2.2f, 0, 0));  // the arm reaches in first
         t.Step();
         t.MoveBody(glm::vec3(-0.5f, 0, 0));  // both inside
         t.Step();
         // The arm's centre is now at 1.7 and its sphere starts at 1.45, past the zone's edge at
         // 1, while the body spans 0 to 1.
         t.MoveBody(glm::vec3(0.5f, 0, 0));  // the body stays, the arm is out
         t.Step();
         t.Leave();
         t.Step();
     },
     {"3 Zone.Enter(Arm)", "4 Zone.Enter(Body)", "4 Zone.Stay(Arm)", "5 Zone.Exit(Arm)", "5 Zone.Stay(Body)",
      "6 Zone.Exit(Body)"}},
    {"leaving and coming back enters again",
     [](TriggerFixture& t) {
         t.Enter();
         t.Step();
         t.Leave();
         t.Step();
         t.Enter();
         t.Step();
     },
     {"2 Zone.Enter(Body)", "3 Zone.Exit(Body)", "4 Zone.Enter(Body)"}},
    {"trigger disabled meanwhile: exit at once, enter again once enabled",
     [](TriggerFixture& t) {
         t.Record(*t.body);
         t.Enter();
         t.Step();
         // The exits carry step 2 because they are delivered inside this call, before the next
         // step is counted. Step 3 passes in silence, and enabling the box again leads to fresh
         // enters at step 4.
         t.zoneBox->SetEnabled(false);
         t.Step();
         t.zoneBox->SetEnabled(true);
         t.Step();
     },
     {"2 Zone.Enter(Body)", "2 Body.Enter(Zone)", "2 Zone.Exit(Body)", "2 Body.Exit(Zone)",
      "4 Zone.Enter(Body)", "4 Body.Enter(Zone)"}},
    {"trigger object deactivated: only the body hears the exit",
     [](TriggerFixture& t) {
         t.Record(*t.body);
         t.Enter();
         t.Step();
         // The zone's recorder goes inactive along with its object, so only the body's side
         // records the exit, again within the call.
         t.zone->SetActive(false);
         t.Step();
         t.zone->SetActive(true);
         t.Step();
     },
     {"2 Zone.Enter(Body)", "2 Body.Enter(Zone)", "2 Body.Exit(Zone)", "4 Zone.Enter(Body)",
      "4 Body.Enter(Zone)"}},
    {"body deactivated inside: exit at once",
     [](TriggerFixture& t) {
         t.Enter();
         t.Step();
         t.body->SetActive(false);
         t.Step();
         t.body->SetActive(true);
         t.Step();
     },
     {"2 Zone.Enter(Body)", "2 Zone.Exit(Body)", "4 Zone.Enter(Body)"}},
    {"body collider disabled inside: its own object still hears the exit",
     [](TriggerFixture& t) {
         t.Record(*t.body);
         t.Enter();
         t.Step();
         t.bodySphere->SetEnabled(false);
         t.Step();
     },
     {"2 Zone.Enter(Body)", "2 Body.Enter(Zone)", "2 Zone.Exit(Body)", "2 Body.Exit(Zone)"}},
    {"body destroyed inside: exit when it goes, at the end of that frame",
     [](TriggerFixture& t) {
         t.Enter();
         t.Step();
         // Destruction waits for the end of the frame: step 3 still reports a stay, then the exit
         // follows with the same number. Step 4 shows that nothing comes after it.
         t.world.Destroy(*t.body);
         t.Step(2);
     },
     {"2 Zone.Enter(Body)", "3 Zone.Stay(Body)", "3 Zone.Exit(Body)"}},
    {"level geometry without a body never sets it off",
     [](TriggerFixture& t) {
         // The wall spans x from 0 to 1, well inside the zone, so only its lack of a rigid body
         // keeps it silent.
         GameObject& wall = t.Object("Wall", glm::vec3(0.5f, 0, 0));
         t.Box(wall, glm::vec3(1.0f));
         t.Step(2);
     },
     {}},
    {"a character mover's capsule is a body",
     [](TriggerFixture& t) {
         GameObject& walker = t.Object("Walker", glm::vec3(0, 0, -5.0f));
         auto& capsule = walker.AddComponent<CapsuleCollider>();
         capsule.height = 1.0f;
         capsule.radius = 0.3f;
         walker.AddComponent<CharacterMover>();
         t.Step();
         // The walker has no Rigidbody. One move takes it from z = -5 to the zone's centre, and
         // the step after it, number 3, reports the enter.
         walker.GetComponent<CharacterMover>()->Move(glm::vec3(0, 0, 5.0f));
         t.Step();
     },
     {"3 Zone.Enter(Walker)"}},
    {"two volumes never report each other",
     [](TriggerFixture& t) {
         // Both sides are triggers now, so overlapping them yields no event although the body has
         // a rigid body.
         t.bodySphere->isTrigger = true;
         t.Step();
         t.Enter();
         t.Step();
     },
     {}},
    {"layers that do not collide never meet",
     [](TriggerFixture& t) {
         t.physics.SetLayerCollision(3, 4, false);
         t.zone->SetLayer(3);
         t.body->SetLayer(4);
         t.Enter();
         t.Step();
     },
     {}},
    {"turning a layer pair off with the body inside ends the pair at the next step",
     [](TriggerFixture& t) {
         t.Enter();
         t.Step();
         // Unlike disabling a collider, this sends no exit at once: the pair is ended by the next
         // step, hence the 3 in the expected line.
         t.physics.SetLayerCollision(0, 0, false);
         t.Step();
     },
     {"2 Zone.Enter(Body)", "3 Zone.Exit(Body)"}},
    {"moving the body to a layer that does not collide ends the pair at the next step",
     [](TriggerFixture& t) {
         t.physics.SetLayerCollision(0, 5, false);
         t.Enter();
         t.Step();
         t.body->SetLayer(5);
         t.Step();
     },
     {"2 Zone.Enter(Body)", "3 Zone.Exit(Body)"}},
    {"the trigger moved onto a body that stands still",
     [](TriggerFixture& t) {
         // Here the zone travels and the body rests: the overlap is found whichever side moved.
         t.zone->transform().SetPosition(TriggerFixture::outside);
         t.Step(2);
         t.zone->transform().SetPosition(glm::vec3(0.0f));
         t.Step();
     },
     {"2 Zone.Enter(Body)", "3 Zone.Stay(Body)", "4 Zone.Exit(Body)"}},
    {"a trigger on a body meets level geometry",
     [](TriggerFixture& t) {
         t.bodySphere->isTrigger = true;
         t.Record(*t.body);
         // The crate has no rigid body; the pair counts because the trigger itself is on one. At y
         // = -3 the body's sphere reaches up to -2.5, clear of the zone, so the zone adds no
         // lines.
         t.Box(t.Object("Crate", glm::vec3(0, -3.0f, 0)), glm::vec3(1.0f));
         t.Step();
         t.MoveBody(glm::vec3(0, -3.0f, 0));
         t.Step(2);
         t.Leave();
         t.Step();
     },
     {"3 Body.Enter(Crate)", "4 Body.Stay(Crate)", "5 Body.Exit(Crate)"}},
};

/// A case's words as a test name: what is not a letter or a digit becomes an underscore.
std::string CaseName(const ::testing::TestParamInfo<TriggerCase>& param) {
    std::string name = param.param.name;
    for (char& c : name) {
        // The cast matters because isalnum is undefined for negative char values. Two cases whose
        // names differ only in punctuation would end up with the same test name.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerSequence, ::testing::ValuesIn(cases), CaseName);

/// Collects the player on entry by deactivating its own object, as a pickup does.
class SelfHidingPickup : public Component {
public:
    static void Reflect(Reflector&) {}
    // Ends the pair in the middle of its own enter delivery, before the other side has been told.
    void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

TEST_F(TriggerFixture, SideThatNeverHeardTheEnterHearsNoExit) {
    zone->AddComponent<SelfHidingPickup>();  // after the recorder: the zone records, then hides
    Record(*body);
    Step();
    Enter();
    Step();
    // The body is recorded too, yet has no line: the zone hid before the body's turn to hear the
    // enter, so it must not get an exit for it either.
    EXPECT_EQ(journal, (Journal{"2 Zone.Enter(Body)"}));
    EXPECT_FALSE(zone->IsActiveSelf());
}

/// Disables the trigger it stands in, from inside its own stay handler, as a finished hold-position
/// volume does.
class DisablesTriggerOnStay : public Component {
public:
    static void Reflect(Reflector&) {}
    void OnTriggerStay(Collider&) override { trigger->SetEnabled(false); }
    // Must be set before the first stay, as the handler uses it unchecked.
    Collider* trigger = nullptr;
};

TEST_F(TriggerFixture, HandlerEndingPairsMidStepGetsConsistentExits) {
    Record(*body);
    // Added after the body's recorder, so the body's stay is written down before the zone is
    // disabled. Both exits then fall in the same step 3, and step 4 adds nothing.
    body->AddComponent<DisablesTriggerOnStay>().trigger = zoneBox;
    Step();
    Enter();
    Step(3);
    EXPECT_EQ(journal, (Journal{"2 Zone.Enter(Body)", "2 Body.Enter(Zone)", "3 Zone.Stay(Body)",
                                "3 Body.Stay(Zone)", "3 Zone.Exit(Body)", "3 Body.Exit(Zone)"}));
}

TEST_F(TriggerFixture, PairEndedByAnotherPairsStayHandlerHearsNoStayAfterItsExit) {
    // Lies inside the zone from the start, so it enters at step 1, one step before the body.
    GameObject& second = Object("Second", glm::vec3(0.5f, 0, 0));
    SphereCollider& secondSphere = Sphere(second, 0.25f);
    second.AddComponent<Rigidbody>().isKinematic = true;
    body->AddComponent<DisablesTriggerOnStay>().trigger = &secondSphere;  // the Body's pair stays first
    Step();
    Enter();
    Step(3);
    // At step 3 the body's stay handler disables Second, whose exit is recorded at once. Its own
    // stay was still due in that step and must be dropped, so no "3 Zone.Stay(Second)" appears.
    EXPECT_EQ(journal, (Journal{"1 Zone.Enter(Second)", "2 Zone.Enter(Body)", "2 Zone.Stay(Second)",
                                "3 Zone.Stay(Body)", "3 Zone.Exit(Second)", "4 Zone.Stay(Body)"}));
}

TEST_F(TriggerFixture, DynamicBodyFallingThroughAVolumeEntersAndLeaves) {
    body->GetComponent<Rigidbody>()->isKinematic = false;
    MoveBody(glm::vec3(0, 3.0f, 0));
    Step(60);  // falls about 7 m in 1.2 s, through the 2 m volume
    // Guards front() and back() below, which must not be called on an empty journal.
    ASSERT_GE(journal.size(), 2u);
    // Searches for the text without its step number, since the exact steps depend on how the fall
    // is integrated.
    EXPECT_NE(journal.front().find("Zone.Enter(Body)"), std::string::npos);
    EXPECT_NE(journal.back().find("Zone.Exit(Body)"), std::string::npos);
    // Free fall for 1.2 s covers about 0.5 * 9.81 * 1.44 = 7.1 m, from 3 down to about -4.
    EXPECT_LT(body->transform().GetPosition().y, -3.0f);
}

/// The same cases in a level crowded with crates far away: with many colliders around, trigger
/// tracking finds what touches a trigger another way, which must find the same contacts.
class CrowdedTriggerSequence : public TriggerSequence {
public:
    void SetUp() override {
        TriggerSequence::SetUp();
        // The crates stand from x = 100 to 218, far from anything a case touches. No step is taken
        // here, so the step numbers in the expected journals still hold.
        for (int i = 0; i < 60; ++i) {
            Box(Object("Crate" + std::to_string(i), glm::vec3(100.0f + 2.0f * static_cast<float>(i), 0, 0)),
                glm::vec3(1.0f));
        }
    }
};

// A TEST_P belongs to the one suite it names, so the derived fixture needs its own copy of the
// test body to run the shared cases.
TEST_P(CrowdedTriggerSequence, DeliversWhatAnEmptyLevelDelivers) {
    Step();
    GetParam().act(*this);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrowdedTriggerSequence, ::testing::ValuesIn(cases), CaseName);

/// Hears only enters, under its own name, to tell several on one object apart.
class EnterListener : public Component {
public:
    static void Reflect(Reflector&) {}
    void OnTriggerEnter(Collider& other) override {
        // Writes no step number, which is why its line in the expected journal starts with the
        // listener's name.
        journal->push_back(name + ".Enter(" + other.gameObject().GetName() + ")");
    }
    std::vector<std::string>* journal = nullptr;
    std::string name;
};

/// Handles nothing itself: what it hears comes from the recorder it derives from.
class DerivedRecorder : public TriggerRecorder {};

/// Handles no trigger hook.
class Bystander : public Component {
public:
    static void Reflect(Reflector&) {}
};

/// On its first stay, adds a recorder to its own object, which hears that same stay after it.
class AddsRecorderOnStay : public Component {
public:
    static void Reflect(Reflector&) {}
    void OnTriggerStay(Collider&) override {
        // Without this flag another recorder would be added at each stay and the journal would
        // grow with every step.
        if (!added) {
            added = true;
            TriggerRecorder& recorder = gameObject().AddComponent<TriggerRecorder>();
            // Both pointers are set before the handler returns, so the new recorder is ready when
            // the same delivery reaches it.
            recorder.journal = journal;
            recorder.step = step;
        }
    }
    std::vector<std::string>* journal = nullptr;
    const int* step = nullptr;
    bool added = false;
};

// Components that do not handle a hook are passed over; those that do, directly or through a base
// class, hear it in their order, also one added by a handler during the delivery.
TEST_F(TriggerFixture, OnlyComponentsThatHandleAHookHearItInTheirOrder) {
    zone->AddComponent<Bystander>();
    EnterListener& first = zone->AddComponent<EnterListener>();
    first.journal = &journal;
    first.name = "first";
    zone->AddComponent<Bystander>();
    AddsRecorderOnStay& adder = zone->AddComponent<AddsRecorderOnStay>();
    adder.journal = &journal;
    // Hands over the counter's address, not its value, so a recorder added later stamps its lines
    // with the step then current.
    adder.step = &steps;
    body->AddComponent<Bystander>();
    DerivedRecorder& derived = body->AddComponent<DerivedRecorder>();
    derived.journal = &journal;
    derived.step = &steps;
    Step();
    Enter();
    Step(2);
    Leave();
    Step();
    // From step 3 the zone's lines come in pairs: one from the recorder added in SetUp, one from
    // the recorder added during that stay. The enter at step 2 has a single numbered line because
    // the second recorder did not exist yet.
    EXPECT_EQ(journal, (Journal{"2 Zone.Enter(Body)", "first.Enter(Body)", "2 Body.Enter(Zone)",
                                "3 Zone.Stay(Body)", "3 Zone.Stay(Body)", "3 Body.Stay(Zone)",
                                "4 Zone.Exit(Body)", "4 Zone.Exit(Body)", "4 Body.Exit(Zone)"}));
}

TEST(ComponentHooks, TriggerHooksCountWhereverTheClassOverridesThem) {
    // Masks out the other hooks, so the checks below compare trigger hooks alone.
    constexpr std::uint8_t trigger = HookTriggerEnter | HookTriggerStay | HookTriggerExit;
    EXPECT_EQ(HookMaskOf<Bystander>() & trigger, 0);
    EXPECT_EQ(HookMaskOf<EnterListener>() & trigger, HookTriggerEnter);
    EXPECT_EQ(HookMaskOf<AddsRecorderOnStay>() & trigger, HookTriggerStay);
    EXPECT_EQ(HookMaskOf<TriggerRecorder>() & trigger, trigger);
    // The derived class overrides nothing itself, so this holds only if inherited overrides are
    // counted.
    EXPECT_EQ(HookMaskOf<DerivedRecorder>() & trigger, trigger);
}

}  // namespace
}  // namespace horde::test
