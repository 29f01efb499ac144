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
        zoneBox = &Box(*zone, glm::vec3(2.0f), true);
        Record(*zone);
        body = &Object("Body", outside);
        bodySphere = &Sphere(*body, 0.5f);
        body->AddComponent<Rigidbody>().isKinematic = true;
    }

    void MoveBody(glm::vec3 position) { body->transform().SetPosition(position); }
    void Enter() { MoveBody(glm::vec3(0.0f)); }
    void Leave() { MoveBody(outside); }

    static constexpr glm::vec3 outside{-5.0f, 0.0f, 0.0f};
};

struct TriggerCase {
    const char* name;
    std::function<void(TriggerFixture&)> act;
    Journal expected;
};

class TriggerSequence : public TriggerFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerSequence, DeliversEnterStayAndExitOncePerPair) {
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
         GameObject& arm = t.Object("Arm", TriggerFixture::outside + glm::vec3(1.2f, 0, 0), t.body);
         t.Sphere(arm, 0.25f);
         t.Step();
         t.MoveBody(glm::vec3(-2.2f, 0, 0));  // the arm reaches in first
         t.Step();
         t.MoveBody(glm::vec3(-0.5f, 0, 0));  // both inside
         t.Step();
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
         t.world.Destroy(*t.body);
         t.Step(2);
     },
     {"2 Zone.Enter(Body)", "3 Zone.Stay(Body)", "3 Zone.Exit(Body)"}},
    {"level geometry without a body never sets it off",
     [](TriggerFixture& t) {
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
         walker.GetComponent<CharacterMover>()->Move(glm::vec3(0, 0, 5.0f));
         t.Step();
     },
     {"3 Zone.Enter(Walker)"}},
    {"two volumes never report each other",
     [](TriggerFixture& t) {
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
};

INSTANTIATE_TEST_SUITE_P(Cases, TriggerSequence, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<TriggerCase>& param) {
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

/// Collects the player on entry by deactivating its own object, as a pickup does.
class SelfHidingPickup : public Component {
public:
    static void Reflect(Reflector&) {}
    void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

TEST_F(TriggerFixture, SideThatNeverHeardTheEnterHearsNoExit) {
    zone->AddComponent<SelfHidingPickup>();  // after the recorder: the zone records, then hides
    Record(*body);
    Step();
    Enter();
    Step();
    EXPECT_EQ(journal, (Journal{"2 Zone.Enter(Body)"}));
    EXPECT_FALSE(zone->IsActiveSelf());
}

/// Disables the trigger it stands in, from inside its own stay handler, as a finished hold-position
/// volume does.
class DisablesTriggerOnStay : public Component {
public:
    static void Reflect(Reflector&) {}
    void OnTriggerStay(Collider&) override { trigger->SetEnabled(false); }
    Collider* trigger = nullptr;
};

TEST_F(TriggerFixture, HandlerEndingPairsMidStepGetsConsistentExits) {
    Record(*body);
    body->AddComponent<DisablesTriggerOnStay>().trigger = zoneBox;
    Step();
    Enter();
    Step(3);
    EXPECT_EQ(journal, (Journal{"2 Zone.Enter(Body)", "2 Body.Enter(Zone)", "3 Zone.Stay(Body)",
                                "3 Body.Stay(Zone)", "3 Zone.Exit(Body)", "3 Body.Exit(Zone)"}));
}

TEST_F(TriggerFixture, PairEndedByAnotherPairsStayHandlerHearsNoStayAfterItsExit) {
    GameObject& second = Object("Second", glm::vec3(0.5f, 0, 0));
    SphereCollider& secondSphere = Sphere(second, 0.25f);
    second.AddComponent<Rigidbody>().isKinematic = true;
    body->AddComponent<DisablesTriggerOnStay>().trigger = &secondSphere;  // the Body's pair stays first
    Step();
    Enter();
    Step(3);
    EXPECT_EQ(journal, (Journal{"1 Zone.Enter(Second)", "2 Zone.Enter(Body)", "2 Zone.Stay(Second)",
                                "3 Zone.Stay(Body)", "3 Zone.Exit(Second)", "4 Zone.Stay(Body)"}));
}

TEST_F(TriggerFixture, DynamicBodyFallingThroughAVolumeEntersAndLeaves) {
    body->GetComponent<Rigidbody>()->isKinematic = false;
    MoveBody(glm::vec3(0, 3.0f, 0));
    Step(60);  // falls about 7 m in 1.2 s, through the 2 m volume
    ASSERT_GE(journal.size(), 2u);
    EXPECT_NE(journal.front().find("Zone.Enter(Body)"), std::string::npos);
    EXPECT_NE(journal.back().find("Zone.Exit(Body)"), std::string::npos);
    EXPECT_LT(body->transform().GetPosition().y, -3.0f);
}

}  // namespace
}  // namespace horde::test
