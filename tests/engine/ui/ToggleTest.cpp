/*
 * Checks when a toggle reports a change, to whom and in what order. Scene calls arrive at the
 * receiver component and code listeners are lambdas, but both write into the same journal, so its
 * order shows which kind ran first. The lambdas also note what the toggle reads at that moment,
 * which shows whether the new state is stored before the listeners are told.
 */
#include "engine/ui/Toggle.h"

#include "UiFixture.h"
#include "UiReceiver.h"

namespace horde::test {
namespace {

class ToggleTest : public UiFixture {
protected:
    ToggleTest() {
        UiReceiver::Register();
        receiver = &Add<UiReceiver>("Receiver");
        receiver->journal = &journal;
        toggle = &Add<Toggle>("AutoShoot");
    }

    /// A code listener that notes what it was given and what the toggle reads at that moment.
    void ListenInCode(const std::string& name) {
        toggle->onValueChanged.AddListener([this, name](bool isOn) {
            journal.push_back(name + (isOn ? " on" : " off") + (toggle->IsOn() ? " reads on" : " reads off"));
        });
    }

    UiReceiver* receiver = nullptr;
    Toggle* toggle = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ToggleTest, EachChangeNotifiesSceneCallsThenListenersWithTheStateAlreadySet) {
    toggle->onValueChangedCalls.calls.push_back({receiver->gameObject(), "TestUiReceiver.TakeBool", {}});
    ListenInCode("first");
    ListenInCode("second");
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"TakeBool true", "first on reads on", "second on reads on",
                                        "TakeBool false", "first off reads off", "second off reads off"}));
}

TEST_F(ToggleTest, SettingTheCurrentStateOrSettingWithoutNotifyFiresNothing) {
    ListenInCode("code");
    // A new toggle is off, so this repeats its state. The silent call then turns it on, which
    // makes the SetIsOn(true) after it a repeat as well.
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(journal.empty());
}

TEST_F(ToggleTest, ATapFlipsOnlyWhileInteractableButCodeCanAlwaysSet) {
    ListenInCode("code");
    EXPECT_TRUE(toggle->Tap());
    toggle->interactable = false;
    EXPECT_FALSE(toggle->Tap());
    EXPECT_TRUE(toggle->IsOn());
    // The interactable flag holds back taps only; this change goes through and is reported.
    toggle->SetIsOn(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"code on reads on", "code off reads off"}));
}

}  // namespace
}  // namespace horde::test
