/*
 * Checks that an axis lookup kept between reads gives the same value as a read by name. Each case
 * is a list of steps applied to two Inputs, one of which is being read at a time. Before the first
 * step and after each one, four axes are read both ways through the same set of lookups, so
 * whatever a lookup remembers is carried from one step and one Input to the next.
 */
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "engine/input/Input.h"

namespace horde::test {
namespace {

/// One thing done to the inputs between two reads.
struct AxisStep {
    enum class Kind { Set, EndFrame, ReleaseAll, ReadOther, CopyOtherHere };
    Kind kind;
    // Axis and value matter for Set alone; the other kinds leave them at their defaults.
    const char* axis = "";
    float value = 0.0f;
};

struct AxisLookupCase {
    const char* name;
    std::vector<AxisStep> steps;
};

using Kind = AxisStep::Kind;

AxisStep Set(const char* axis, float value) {
    return {Kind::Set, axis, value};
}
const AxisStep endFrame{Kind::EndFrame};
const AxisStep releaseAll{Kind::ReleaseAll};
const AxisStep readOther{Kind::ReadOther};
const AxisStep copyOtherHere{Kind::CopyOtherHere};

// The axes compared after each step. "Wheel" is fed by one case but is not among them: there it
// merely takes up a place between the others.
constexpr std::array<const char*, 4> readAxes{"Horizontal", "Vertical", "Mouse X", "Gamepad Look X"};

class AxisLookupTest : public ::testing::TestWithParam<AxisLookupCase> {};

// Lookups kept from read to read, as a component keeps them from frame to frame, must read what a
// lookup by name reads after every change: a place found once goes stale when axes are added, cleared
// and fed again in another order, or read in another Input.
TEST_P(AxisLookupTest, ReadsWhatTheNameReadsAfterEveryChange) {
    std::array<Input, 2> inputs;
    std::size_t reading = 0;
    // Made once and used for both Inputs. They are matched with readAxes by index, so an axis
    // added there needs its lookup here, in the same order.
    const std::array<Input::AxisLookup, readAxes.size()> lookups{
        Input::AxisLookup(readAxes[0]), Input::AxisLookup(readAxes[1]), Input::AxisLookup(readAxes[2]),
        Input::AxisLookup(readAxes[3])};
    const auto expectSameReads = [&](std::size_t stepIndex) {
        for (std::size_t axis = 0; axis < readAxes.size(); ++axis) {
            // The comparison is exact, as both ways should return the same stored number. It
            // proves agreement only and does not check the value against the one fed.
            EXPECT_EQ(inputs[reading].GetAxis(lookups[axis]), inputs[reading].GetAxis(readAxes[axis]))
                << readAxes[axis] << " after step " << stepIndex;
        }
    };
    // Reads before anything has been fed, so the lookups have already searched once in vain when
    // the first axis appears.
    expectSameReads(0);
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const AxisStep& step = GetParam().steps[i];
        switch (step.kind) {
            case Kind::Set:
                inputs[reading].SetAxis(step.axis, step.value);
                break;
            case Kind::EndFrame:
                inputs[reading].EndFrame();
                break;
            case Kind::ReleaseAll:
                inputs[reading].ReleaseAll();
                break;
            case Kind::ReadOther:
                // Flips between 0 and 1; the steps that follow act on the Input now being read.
                reading = 1 - reading;
                break;
            case Kind::CopyOtherHere:
                // The Input stays the same object while its axes are replaced, so a lookup cannot
                // tell from the object alone that its place still holds.
                inputs[reading] = inputs[1 - reading];
                break;
        }
        expectSameReads(i + 1);
    }
}

void PrintTo(const AxisLookupCase& tested, std::ostream* out) {
    *out << tested.name;
}

std::string NameOf(const ::testing::TestParamInfo<AxisLookupCase>& tested) {
    // Test names may not contain spaces or commas, which these case names do, so they go through
    // CaseName first.
    return CaseName(tested.param.name);
}

// With places given out in the order of feeding, the refed case goes from Horizontal, Vertical,
// Mouse X to the reverse: a lookup that kept the first place would read 5 for Horizontal where the
// name gives 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisLookupTest,
    ::testing::Values(
        AxisLookupCase{"nothing fed reads zero", {endFrame}},
        AxisLookupCase{"an axis fed after the first read is found",
                       {Set("Horizontal", 1.0f), Set("Mouse X", 3.0f), Set("Horizontal", -0.5f)}},
        AxisLookupCase{"axes fed before it do not hide it",
                       {Set("Horizontal", 1.0f), Set("Wheel", 2.0f), Set("Vertical", 0.25f),
                        Set("Gamepad Look X", 0.5f)}},
        AxisLookupCase{"mouse motion falls back to zero at the frame's end",
                       {Set("Mouse X", 4.0f), endFrame, Set("Mouse X", -2.0f)}},
        AxisLookupCase{"cleared axes fed again in another order",
                       {Set("Horizontal", 1.0f), Set("Vertical", 2.0f), Set("Mouse X", 3.0f), releaseAll,
                        Set("Mouse X", 5.0f), Set("Vertical", 6.0f), Set("Horizontal", 7.0f)}},
        AxisLookupCase{"cleared and not fed again",
                       {Set("Vertical", 2.0f), Set("Horizontal", 1.0f), releaseAll}},
        AxisLookupCase{"two inputs fed in different orders, read in turn",
                       {Set("Horizontal", 1.0f), Set("Vertical", 2.0f), readOther, Set("Vertical", 3.0f),
                        Set("Horizontal", 4.0f), readOther, Set("Horizontal", 5.0f), readOther}},
        AxisLookupCase{"an input overwritten by a copy of another",
                       {Set("Horizontal", 1.0f), Set("Vertical", 2.0f), readOther, Set("Mouse X", 8.0f),
                        Set("Vertical", 9.0f), readOther, copyOtherHere, Set("Mouse X", 1.5f)}}),
    NameOf);

}  // namespace
}  // namespace horde::test
