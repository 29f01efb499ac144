/*
 * Checks how an input field limits its text and reports changes to it. The fixture hooks both
 * events of one field to a single journal of strings, so a test can read which notifications
 * fired, in what order and with what text. The limit table sends strings of one-, two- and
 * four-byte characters through the setters, while the last test writes the fields directly and
 * lets activation apply the limit.
 */
#include "engine/ui/InputField.h"

#include "UiFixture.h"
#include "UiReceiver.h"

namespace horde::test {
namespace {

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        field = &Add<InputField>("Name");
        field->onValueChanged.AddListener([this](std::string text) { journal.push_back("changed " + text); });
        field->onEndEdit.AddListener([this](std::string text) { journal.push_back("ended " + text); });
    }

    InputField* field = nullptr;
    std::vector<std::string> journal;
};

struct LimitCase {
    const char* name;
    int limit;
    const char* typed;
    const char* kept;
};

class InputFieldLimitTest : public InputFieldTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputFieldLimitTest, CountsTheLimitInCodePoints) {
    field->SetCharacterLimit(GetParam().limit);
    // The limit is already set, so the cut happens inside SetText. With a limit of 2, the five
    // bytes of "été" come back as the three bytes of "ét".
    field->SetText(GetParam().typed);
    EXPECT_EQ(field->GetText(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldLimitTest,
    ::testing::Values(LimitCase{"ZeroMeansNoLimit", 0, "no limit at all", "no limit at all"},
                      LimitCase{"AsciiIsCut", 4, "abcdef", "abcd"},
                      LimitCase{"FourByteCodePointsCountOnce", 3,
                                "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                                "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},  // four emoji, 16 bytes
                      LimitCase{"TwoByteCodePointsCountOnce", 2, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t"},  // "été"
                      LimitCase{"NegativeMeansNoLimit", -3, "negative means none", "negative means none"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(InputFieldTest, ChangesNotifyAndEndingTheEditReportsTheFinalText) {
    field->SetText("Ann");
    field->SetText("Ann");
    // Stored silently, yet EndEdit reports the text held at that moment, so the journal ends with
    // Bo although no "changed Bo" came before it.
    field->SetTextWithoutNotify("Bo");
    field->EndEdit();
    EXPECT_EQ(journal, (std::vector<std::string>{"changed Ann", "ended Bo"}));
}

TEST_F(InputFieldTest, SceneCallsOfEndEditReceiveTheFinalText) {
    UiReceiver::Register();
    UiReceiver& receiver = Add<UiReceiver>("Profile");
    receiver.journal = &journal;
    // The empty third member gives the call no argument of its own, so the field's text is passed
    // on. The journal shows this call running before the code listener, which was added earlier.
    field->onEndEditCalls.calls.push_back({receiver.gameObject(), "TestUiReceiver.TakeText", {}});
    field->SetText("Ann");
    field->EndEdit();
    EXPECT_EQ(journal, (std::vector<std::string>{"changed Ann", "TakeText Ann", "ended Ann"}));
}

TEST_F(InputFieldTest, LoweringTheLimitCutsTheTextAndNotifies) {
    field->SetText("Zombie");
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->GetText(), "Zom");
    EXPECT_EQ(journal.back(), "changed Zom");
}

TEST_F(InputFieldTest, TextFromTheSceneFileIsCutWhenTheFieldIsCreated) {
    GameObject& panel = world.CreateObject("Panel");
    // Keeping the parent inactive holds back the field's creation step until the raw values are in
    // place.
    panel.SetActive(false);
    InputField& loaded = Add<InputField>("Loaded", &panel);
    WriteField(loaded, "characterLimit", 2);
    // The explicit std::string matters: WriteField matches the field by exact type, and a bare
    // literal would be a const char*. Of these twelve bytes, a limit of 2 keeps eight.
    WriteField(loaded, "text", std::string("\xF0\x9D\x95\xB8\xF0\x9D\x96\x86\xF0\x9D\x96\x97"));
    panel.SetActive(true);
    EXPECT_EQ(loaded.GetText(), "\xF0\x9D\x95\xB8\xF0\x9D\x96\x86");
}

}  // namespace
}  // namespace horde::test
