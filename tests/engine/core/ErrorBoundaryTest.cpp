/*
 * Makes a component throw from a chosen place and checks that the engine catches it, logs one line
 * with the object's path, component type and hook, disables that component and keeps running
 * frames. The place is chosen before the object is activated, and the case then runs frames or
 * triggers the fault by a move, a message or a click. A second component on another object counts
 * updates as proof that the frames went on. The fixture's members are public because the functions
 * in the case table drive the world through them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"

namespace horde::test {
namespace {

/// Where the faulty component dereferences an empty Ref.
enum class FaultIn {
    // No hook fails by itself; the fault comes from a call by name or from a listener.
    Nowhere,
    Create,
    Enable,
    Start,
    Update,
    LateUpdate,
    FixedUpdate,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    Disable,
    Destroy,
    Sequence,
    SequenceBeforeItsFirstWait,
    AwaitedSequence,
    UpdateThrowingANonStandardException,
};

/// Dereferences an empty Ref in the hook it is told to, and counts the calls of its operation.
class Faulty : public Component {
public:
    // The text is the name by which delayed calls, messages and editor events reach the operation.
    static void Reflect(Reflector& r) { r.Operation("Explode", &Faulty::Explode); }

    FaultIn where = FaultIn::Nowhere;
    int explosions = 0;
    // Never assigned, so using it throws, which is the fault most cases rely on.
    Ref<Transform> nothing;

    void OnCreate() override { FailIf(FaultIn::Create); }
    void OnEnable() override { FailIf(FaultIn::Enable); }
    void OnStart() override {
        // Sequences are started from here, so one that fails before its first wait throws while
        // this hook is still running.
        if (where == FaultIn::Sequence) {
            StartSequence(FailAfterAWait());
        } else if (where == FaultIn::SequenceBeforeItsFirstWait) {
            StartSequence(FailAtOnce());
        } else if (where == FaultIn::AwaitedSequence) {
            StartSequence(AwaitAFailure());
        }
        FailIf(FaultIn::Start);
    }
    void OnUpdate() override {
        FailIf(FaultIn::Update);
        if (where == FaultIn::UpdateThrowingANonStandardException) {
            // An int does not derive from std::exception, so a handler for that type alone would
            // let it through.
            throw 42;
        }
    }
    void OnLateUpdate() override { FailIf(FaultIn::LateUpdate); }
    void OnFixedUpdate() override { FailIf(FaultIn::FixedUpdate); }
    void OnTriggerEnter(Collider&) override { FailIf(FaultIn::TriggerEnter); }
    void OnTriggerStay(Collider&) override { FailIf(FaultIn::TriggerStay); }
    void OnTriggerExit(Collider&) override { FailIf(FaultIn::TriggerExit); }
    void OnDisable() override { FailIf(FaultIn::Disable); }
    void OnDestroy() override { FailIf(FaultIn::Destroy); }

    void Explode() {
        // Counted before the throw, so failed calls are included.
        ++explosions;
        Fail();
    }

private:
    void FailIf(FaultIn hook) {
        if (where == hook) {
            Fail();
        }
    }
    void Fail() { nothing->SetPosition(glm::vec3(1.0f)); }

    // The wait puts the failure into a later frame, outside the hook that started the sequence.
    Sequence FailAfterAWait() {
        co_await Wait(0.05f);
        Fail();
    }
    Sequence FailAtOnce() {
        Fail();
        // Not reached, but a co_await in the body is what makes this function a coroutine.
        co_await NextFrame();
    }
    Sequence AwaitAFailure() {
        co_await NextFrame();
        // The inner sequence's exception has to travel out through this one, and must still be
        // logged once and not once per level.
        co_await FailAfterAWait();
    }
};

/// Counts its updates: the frame goes on around the faulty component.
class Witness : public Component {
public:
    static void Reflect(Reflector&) {}
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

class ErrorBoundaryTest : public ::testing::Test {
public:
    // Each case must run exactly this many frames, because the witness's count is compared with
    // it.
    static constexpr int frames = 10;

    // Declared before the world, so it is destroyed after it and still exists for anything logged
    // while the world shuts down.
    LogCapture log;
    World world;
    GameObject* object = nullptr;
    Faulty* faulty = nullptr;
    Witness* witness = nullptr;
    Button* button = nullptr;

    void SetUp() override {
        TypeRegistry::Global().Register<Faulty>("TestFaulty");
        TypeRegistry::Global().Register<Witness>("TestWitness");
        world.RegisterScene("Test", [](Scene&) { return true; });
        ASSERT_TRUE(world.LoadSceneNow("Test"));
        // The zone the faulty object passes through when a case asks for triggers.
        GameObject& zone = world.CreateObject("Zone");
        zone.AddComponent<BoxCollider>().isTrigger = true;
        zone.GetComponent<BoxCollider>()->size = glm::vec3(2.0f);
        object = &world.CreateObject("Faulty");
        // With a radius of 0.5 the sphere reaches no nearer than x = -4.5, clear of the zone of
        // size 2, so no trigger fires until a case moves it in.
        object->transform().SetPosition(outside);
        // Inactive before the component is added, which leaves the test time to choose the fault
        // before the first hooks run.
        object->SetActive(false);
        faulty = &object->AddComponent<Faulty>();
        object->AddComponent<SphereCollider>().radius = 0.5f;
        object->AddComponent<Rigidbody>().isKinematic = true;
        GameObject& clicked = world.CreateObject("Button");
        button = &clicked.AddComponent<Button>();
        witness = &world.CreateObject("Witness").AddComponent<Witness>();
    }

    void Run(int count) {
        for (int i = 0; i < count; ++i) {
            // The frame lasts one fixed step, so the fixed update gets its turn within the frames
            // a case runs.
            world.Step(Time::fixedDeltaTime);
        }
    }
    void Enter() {
        object->transform().SetPosition(glm::vec3(0.0f));
        // Hands the new position to physics at once; the trigger hooks follow in the frames run
        // afterwards.
        world.GetSystem<PhysicsWorld>().SyncTransforms();
    }
    void Leave() {
        object->transform().SetPosition(outside);
        world.GetSystem<PhysicsWorld>().SyncTransforms();
    }

    static constexpr glm::vec3 outside{-5.0f, 0.0f, 0.0f};
};

struct BoundaryCase {
    const char* name;
    FaultIn where;
    /// What the case does once the faulty object is active, over `frames` frames in all.
    std::function<void(ErrorBoundaryTest&)> act;
    // This also decides which object's path is expected and which component must end up disabled.
    const char* component;  ///< the type the line names (and that is disabled)
    const char* hook;       ///< as the line names it
    // The default fits the cases that use an empty Ref; the one that throws an int gives its own
    // text.
    const char* what = "dereferenced an empty Ref<horde::Transform>";
};

class ErrorBoundary : public ErrorBoundaryTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(ErrorBoundary, LogsOnceWithPathTypeAndHookDisablesTheComponentAndTheFrameGoesOn) {
    const BoundaryCase& c = GetParam();
    // Must precede activation: the OnCreate and OnEnable cases fail only if their hook already
    // finds this value.
    faulty->where = c.where;
    object->SetActive(true);
    c.act(*this);

    const std::string component = c.component;
    // For the OnStart case this gives "/Faulty: horde::test::(anonymous namespace)::Faulty threw
    // in OnStart: dereferenced an empty Ref<horde::Transform>".
    const std::string expected = (component == "horde::Button" ? "/Button: " : "/Faulty: ") + component +
                                 " threw in " + c.hook + ": " + c.what;
    // Counts failures of any kind, so together with the next check it proves that the expected
    // line is the only one.
    ASSERT_EQ(log.Count(" threw in "), 1) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(expected), 1) << "expected a line starting " << expected << "\n"
                                      << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Contains("; the component is disabled"));
    if (component == "horde::Button") {
        // The button is at fault when its listener throws, so it is the one disabled.
        EXPECT_FALSE(button->IsEnabled());
    } else if (c.where != FaultIn::Destroy) {
        // Left out for OnDestroy, where the component is already gone and the pointer must not be
        // followed.
        EXPECT_FALSE(faulty->IsEnabled());
        // Zero when a hook or sequence failed, one when the operation was called by name.
        EXPECT_LE(faulty->explosions, 1) << "a repeating call stops with its component";
    }
    EXPECT_EQ(witness->updates, frames) << "every frame ran to its end";
}

// Plain frames for faults that need no outside push. At namespace scope it can be called from the
// other case functions without a capture.
const auto step = [](ErrorBoundaryTest& fixture) { fixture.Run(ErrorBoundaryTest::frames); };

INSTANTIATE_TEST_SUITE_P(
    Hooks, ErrorBoundary,
    ::testing::Values(
        BoundaryCase{"OnCreate", FaultIn::Create, step, "horde::test::(anonymous namespace)::Faulty",
                     "OnCreate"},
        BoundaryCase{"OnEnable", FaultIn::Enable, step, "horde::test::(anonymous namespace)::Faulty",
                     "OnEnable"},
        BoundaryCase{"OnStart", FaultIn::Start, step, "horde::test::(anonymous namespace)::Faulty",
                     "OnStart"},
        BoundaryCase{"OnUpdate", FaultIn::Update, step, "horde::test::(anonymous namespace)::Faulty",
                     "OnUpdate"},
        BoundaryCase{"OnLateUpdate", FaultIn::LateUpdate, step, "horde::test::(anonymous namespace)::Faulty",
                     "OnLateUpdate"},
        BoundaryCase{"OnFixedUpdate", FaultIn::FixedUpdate, step,
                     "horde::test::(anonymous namespace)::Faulty", "OnFixedUpdate"},
        BoundaryCase{"OnTriggerEnter", FaultIn::TriggerEnter,
                     [](ErrorBoundaryTest& fixture) {
                         // One frame outside the zone comes first, so that moving in is a real
                         // entry; 1 + 9 frames make the 10 expected.
                         fixture.Run(1);
                         fixture.Enter();
                         fixture.Run(ErrorBoundaryTest::frames - 1);
                     },
                     "horde::test::(anonymous namespace)::Faulty", "OnTriggerEnter"},
        BoundaryCase{"OnTriggerStay", FaultIn::TriggerStay,
                     [](ErrorBoundaryTest& fixture) {
                         fixture.Run(1);
                         fixture.Enter();
                         // The hook under test needs the overlap to last, so the object stays
                         // inside for all the remaining frames.
                         fixture.Run(ErrorBoundaryTest::frames - 1);
                     },
                     "horde::test::(anonymous namespace)::Faulty", "OnTriggerStay"},
        BoundaryCase{"OnTriggerExit", FaultIn::TriggerExit,
                     [](ErrorBoundaryTest& fixture) {
                         fixture.Run(1);
                         fixture.Enter();
                         // Two frames inside let physics register the overlap, without which there
                         // is nothing to leave; 1 + 2 + 7 makes 10.
                         fixture.Run(2);
                         fixture.Leave();
                         fixture.Run(ErrorBoundaryTest::frames - 3);
                     },
                     "horde::test::(anonymous namespace)::Faulty", "OnTriggerExit"},
        BoundaryCase{"OnDisable", FaultIn::Disable,
                     [](ErrorBoundaryTest& fixture) {
                         fixture.Run(2);
                         // The hook runs because of this call, between frames, so the exception
                         // must be caught there and not reach the test.
                         fixture.object->SetActive(false);
                         fixture.Run(ErrorBoundaryTest::frames - 2);
                     },
                     "horde::test::(anonymous namespace)::Faulty", "OnDisable"},
        BoundaryCase{"OnDestroy", FaultIn::Destroy,
                     [](ErrorBoundaryTest& fixture) {
                         fixture.Run(2);
                         // The object goes during the frames that follow, after which the
                         // fixture's pointers to it and its component dangle.
                         fixture.world.Destroy(*fixture.object);
                         fixture.Run(ErrorBoundaryTest::frames - 2);
                     },
                     "horde::test::(anonymous namespace)::Faulty", "OnDestroy"},
        BoundaryCase{"TimedSequence", FaultIn::Sequence, step, "horde::test::(anonymous namespace)::Faulty",
                     "a timed sequence"},
        BoundaryCase{"SequenceBeforeItsFirstWaitFailsItsStarter", FaultIn::SequenceBeforeItsFirstWait, step,
                     "horde::test::(anonymous namespace)::Faulty", "OnStart"},
        BoundaryCase{"AwaitedSequence", FaultIn::AwaitedSequence, step,
                     "horde::test::(anonymous namespace)::Faulty", "a timed sequence"},
        BoundaryCase{"DelayedCall", FaultIn::Nowhere,
                     [](ErrorBoundaryTest& fixture) {
                         // Invoked once the object is active; the log names the delayed call and
                         // its operation instead of a hook.
                         fixture.faulty->Invoke("Explode", 0.05f);
                         step(fixture);
                     },
                     "horde::test::(anonymous namespace)::Faulty", "Invoke \"Explode\""},
        BoundaryCase{"RepeatingCall", FaultIn::Nowhere,
                     [](ErrorBoundaryTest& fixture) {
                         // Disabling the component at the first failure must also end the
                         // repetition, or more lines would be logged and the count would pass one.
                         fixture.faulty->InvokeRepeating("Explode", 0.02f, 0.02f);
                         step(fixture);
                     },
                     "horde::test::(anonymous namespace)::Faulty", "Invoke \"Explode\""},
        BoundaryCase{"Message", FaultIn::Nowhere,
                     [](ErrorBoundaryTest& fixture) {
                         fixture.Run(1);
                         // Sent between frames, so the exception has to be caught by the message
                         // call itself; otherwise it would end the test here.
                         fixture.object->SendMessage("Explode");
                         fixture.Run(ErrorBoundaryTest::frames - 1);
                     },
                     "horde::test::(anonymous namespace)::Faulty", "SendMessage \"Explode\""},
        BoundaryCase{"EditorEventCall", FaultIn::Nowhere,
                     [](ErrorBoundaryTest& fixture) {
                         // The button only carries the call. The blame falls on the component
                         // whose operation threw, so the button is not the one reported.
                         fixture.button->onClickCalls.calls.push_back(
                             EditorCall{Ref<GameObject>(*fixture.object), "Explode", {}});
                         fixture.Run(1);
                         fixture.button->Click();
                         fixture.Run(ErrorBoundaryTest::frames - 1);
                     },
                     "horde::test::(anonymous namespace)::Faulty", "editor event call \"Explode\""},
        BoundaryCase{"UiListener", FaultIn::Nowhere,
                     [](ErrorBoundaryTest& fixture) {
                         // A listener is a bare function with no component of its own, so the
                         // failure is charged to the button that called it, even though the empty
                         // Ref belongs to the other object.
                         fixture.button->onClick.AddListener(
                             [&fixture] { fixture.faulty->nothing->SetPosition(glm::vec3(0.0f)); });
                         fixture.Run(1);
                         fixture.button->Click();
                         // The first click disabled the button. The second must return false
                         // without calling the listener, or a second line would be logged.
                         EXPECT_FALSE(fixture.button->Click()) << "a disabled button takes no click";
                         fixture.Run(ErrorBoundaryTest::frames - 1);
                     },
                     "horde::Button", "UI listener of \"onClick\""},
        BoundaryCase{"NonStandardException", FaultIn::UpdateThrowingANonStandardException, step,
                     "horde::test::(anonymous namespace)::Faulty", "OnUpdate",
                     "an exception that is not a std::exception"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace horde::test
