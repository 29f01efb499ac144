/*
 * Checks how an Animator chooses its current state by name: on activation, through Play, and
 * through the operation found in its type information. The fixture leaves the object inactive, so
 * a test can still change fields before activation makes the animator enter its default state.
 * Refused names are checked through the captured log.
 */
#include "engine/anim/Animator.h"

#include "AnimFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/reflect/TypeInfo.h"

namespace horde::test {
namespace {

class AnimatorTest : public AnimFixture {
protected:
    AnimatorTest() {
        GameObject& model = world.CreateObject("Injector");
        // Inactive before the component is added, so that the states below are in place when
        // activation picks one.
        model.SetActive(false);
        animator = &model.AddComponent<Animator>();
        animator->states = {"Idle", "InjectionStart"};
    }

    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EntersItsDefaultStateEachTimeItBecomesActive) {
    animator->gameObject().SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->Play("InjectionStart");
    EXPECT_TRUE(animator->IsInState("InjectionStart"));
    animator->gameObject().SetActive(false);
    // Set while inactive, as the default state is read again on the next activation.
    animator->defaultState = "InjectionStart";
    animator->gameObject().SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "InjectionStart");
}

TEST_F(AnimatorTest, AnUnknownStateIsRefusedAndTheCurrentOneStays) {
    LogCapture log;
    animator->gameObject().SetActive(true);
    animator->Play("Reload");
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(log.Count("/Injector: Animator has no state \"Reload\"; it stays in \"Idle\""), 1);
}

TEST_F(AnimatorTest, AnUnknownDefaultStateFallsBackToTheFirstWithALogLine) {
    LogCapture log;
    animator->defaultState = "Missing";
    animator->gameObject().SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(log.Count("/Injector: Animator defaultState \"Missing\" is not one of its states"), 1);
}

TEST_F(AnimatorTest, AStateCanBePlayedByOperationName) {
    animator->gameObject().SetActive(true);
    const OperationInfo* play = animator->GetTypeInfo()->FindOperation("Play");
    ASSERT_NE(play, nullptr);
    // The operation takes the object and its argument separately, and the state name goes in as a
    // std::string.
    play->call(*animator, std::string("InjectionStart"));
    EXPECT_EQ(animator->CurrentState(), "InjectionStart");
}

}  // namespace
}  // namespace horde::test
