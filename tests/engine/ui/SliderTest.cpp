/*
 * Checks that a slider keeps its value inside its range whichever way the value arrives: through a
 * setter, a change of range, a user's slide, or fields written before creation. The fixture
 * collects the reported values in a list, so a test can compare the stored value with the
 * notifications that were sent.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "UiFixture.h"
#include "UiReceiver.h"
#include "engine/log/LogCapture.h"

namespace horde::test {
namespace {

class SliderTest : public UiFixture {
protected:
    SliderTest() {
        slider = &Add<Slider>("Health");
        slider->onValueChanged.AddListener([this](float value) { reported.push_back(value); });
    }

    Slider* slider = nullptr;
    std::vector<float> reported;
};

struct ClampCase {
    const char* name;
    float min;
    float max;
    bool wholeNumbers;
    float input;
    float expected;
};

class SliderClampTest : public SliderTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClampTest, KeepsEveryValueInsideItsRange) {
    const ClampCase& c = GetParam();
    // Rounding and range are set before the value, so the final SetValue has to apply them
    // together.
    slider->SetWholeNumbers(c.wholeNumbers);
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetValue(c.input);
    EXPECT_FLOAT_EQ(slider->GetValue(), c.expected);
}

// RoundingPastAnEndStaysIn shows that clamping follows rounding: 2.5 rounds to 3 and is brought
// back to 2.5, so a whole-number slider can hold a fraction when its limit is one. In
// ReversedRangeInOrder, min 100 and max 0 act as 0 to 100, and 150 ends at 100.
INSTANTIATE_TEST_SUITE_P(Cases, SliderClampTest,
                         ::testing::Values(ClampCase{"AboveTheTop", 0, 100, false, 150, 100},
                                           ClampCase{"BelowTheBottom", 0, 100, false, -5, 0},
                                           ClampCase{"Inside", 0, 100, false, 42.5f, 42.5f},
                                           ClampCase{"ExactlyAnEnd", -1, 1, false, -1, -1},
                                           ClampCase{"WholeNumbersRound", 0, 10, true, 2.6f, 3},
                                           ClampCase{"RoundingPastAnEndStaysIn", 0, 2.5f, true, 2.5f, 2.5f},
                                           ClampCase{"ReversedRangeInOrder", 100, 0, false, 150, 100}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SliderTest, NotifiesOnlyWhenTheClampedValueChanges) {
    slider->SetMaxValue(100);
    slider->SetValue(50);
    slider->SetValue(50);
    // The value is compared after clamping: 300 becomes 100, which differs from 50 and is reported
    // as 100.
    slider->SetValue(300);
    slider->SetValue(200);  // still the top: nothing new
    slider->SetValueWithoutNotify(10);
    EXPECT_EQ(reported, (std::vector<float>{50, 100}));
    EXPECT_FLOAT_EQ(slider->GetValue(), 10);
}

TEST_F(SliderTest, NarrowingTheRangeMovesTheValueAndNotifies) {
    slider->SetMaxValue(100);
    slider->SetValue(80);
    // 80 no longer fits, so the range setter itself moves the value to 60 and reports it. A value
    // at the top normalizes to 1.
    slider->SetMaxValue(60);
    EXPECT_EQ(reported, (std::vector<float>{80, 60}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
}

TEST_F(SliderTest, SceneCallsWithoutAnArgumentReceiveTheClampedValue) {
    UiReceiver::Register();
    std::vector<std::string> journal;
    UiReceiver& receiver = Add<UiReceiver>("Settings");
    receiver.journal = &journal;
    slider->onValueChangedCalls.calls.push_back({receiver.gameObject(), "TestUiReceiver.TakeFloat", {}});
    // The default top is 1, so 3 is clamped before the receiver sees it. The six decimals in the
    // journal come from std::to_string.
    slider->SetValue(3.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"TakeFloat 1.000000"}));
}

TEST_F(SliderTest, NaNIsRefusedWithALogLine) {
    LogCapture log;
    slider->SetValue(0.5f);
    // Comparisons with NaN are false, so clamping alone could not be relied on to bring it into
    // range; it is refused and the old value stays.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_EQ(log.Count("/Health: Slider value NaN refused"), 1);
}

TEST_F(SliderTest, AValueFromTheSceneFileIsClampedWhenTheSliderIsCreated) {
    LogCapture log;
    GameObject& panel = world.CreateObject("Panel");
    panel.SetActive(false);
    Slider& loaded = Add<Slider>("Volume", &panel);
    // The f suffixes are needed: WriteField matches the field by exact type and would not find a
    // float field for a double.
    WriteField(loaded, "minValue", 10.0f);
    WriteField(loaded, "maxValue", 5.0f);
    WriteField(loaded, "value", 12.0f);
    // Activation reads the limits in order as 5 to 10, clamps 12 to 10 and logs the reversed pair
    // once.
    panel.SetActive(true);
    EXPECT_FLOAT_EQ(loaded.GetValue(), 10.0f);
    EXPECT_EQ(log.Count("/Panel/Volume: Slider minValue 10 is above maxValue 5"), 1);
}

TEST_F(SliderTest, AUserSlideIsTakenOnlyWhileInteractable) {
    EXPECT_TRUE(slider->Slide(0.25f));
    slider->interactable = false;
    // The refused slide returns false and leaves no entry in reported.
    EXPECT_FALSE(slider->Slide(0.75f));
    EXPECT_EQ(reported, (std::vector<float>{0.25f}));
}

}  // namespace
}  // namespace horde::test
