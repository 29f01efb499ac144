/*
 * Checks what a click on a Button reaches and when it is ignored. A button has two sets of
 * targets: onClickCalls, which names operations on scene objects, and onClick, which holds
 * listeners added in code. Both write to the fixture's one journal, so their relative order can be
 * compared.
 */
#include "engine/ui/Button.h"

#include <functional>

#include "UiFixture.h"
#include "UiReceiver.h"
#include "engine/log/LogCapture.h"

namespace horde::test {
namespace {

class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        UiReceiver::Register();
        receiver = &Add<UiReceiver>("Receiver");
        receiver->journal = &journal;
        button = &Add<Button>("Play");
    }

    // The name is captured by value because the listener is called after this function has
    // returned.
    void ListenInCode(const std::string& name) {
        button->onClick.AddListener([this, name] { journal.push_back(name); });
    }

    UiReceiver* receiver = nullptr;
    Button* button = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ButtonTest, AClickFiresTheSceneCallsBeforeTheCodeListeners) {
    ListenInCode("code");
    button->onClickCalls.calls.push_back({receiver->gameObject(), "TestUiReceiver.Note", {}});
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(journal, (std::vector<std::string>{"Note", "code"}));
}

TEST_F(ButtonTest, RemovingAllListenersKeepsTheSceneCalls) {
    ListenInCode("code");
    button->onClickCalls.calls.push_back({receiver->gameObject(), "TestUiReceiver.Note", {}});
    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"Note"}));
}

TEST_F(ButtonTest, AListenerCanRemoveItselfDuringAClick) {
    UiListenerToken once;
    // The token is captured by reference because it gets its value only when AddListener returns,
    // which is before the first click. Removal in the middle of a click must not skip the next
    // listener, so the first click still reaches "always".
    once = button->onClick.AddListener([&] {
        journal.push_back("once");
        button->onClick.RemoveListener(once);
    });
    ListenInCode("always");
    button->Click();
    button->Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"once", "always", "always"}));
}

struct Blocked {
    const char* name;
    std::function<void(Button&)> block;
};

class ButtonBlockedTest : public ButtonTest, public ::testing::WithParamInterface<Blocked> {};

TEST_P(ButtonBlockedTest, AButtonAUserCannotReachIgnoresClicks) {
    ListenInCode("code");
    GetParam().block(*button);
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(journal.empty());
}

// Three separate switches: a flag on the button, the component's enabled state, and the active
// state of its object.
INSTANTIATE_TEST_SUITE_P(
    Ways, ButtonBlockedTest,
    ::testing::Values(Blocked{"NotInteractable", [](Button& b) { b.interactable = false; }},
                      Blocked{"Disabled", [](Button& b) { b.SetEnabled(false); }},
                      Blocked{"Hidden", [](Button& b) { b.gameObject().SetActive(false); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace horde::test
