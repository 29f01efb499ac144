/*
 * Operates widgets through their paths in the scene and checks both outcomes: the action reaches
 * the widget's listeners, or it is refused with a message. The fixture builds one panel of
 * controls whose listeners share a journal, so everything fired can be compared in order. Refusals
 * come from a table: each row prepares the fixture, makes one driver call and names the path and
 * reason its message must contain. The shared test body also checks that the message was logged
 * once and that no listener ran.
 */
#include "engine/ui/UiDriver.h"

#include <functional>

#include "UiFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace horde::test {
namespace {

/// A canvas with one control of each kind, each reporting into the journal.
class UiDriverTest : public UiFixture {
public:
    // The members are public because the arrange lambdas in the refusal table stand outside the
    // class and still reach play, panel and zone.
    UiDriverTest() {
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        // The object names make up the paths used below, such as /Canvas/Panel/PlayButton, so
        // renaming one here breaks the lookups.
        panel = &world.CreateObject("Panel", &canvas);
        play = &Add<Button>("PlayButton", panel);
        play->onClick.AddListener([this] { journal.push_back("clicked"); });
        toggle = &Add<Toggle>("AutoShoot", panel);
        toggle->onValueChanged.AddListener([this](bool on) { journal.push_back(on ? "on" : "off"); });
        slider = &Add<Slider>("Volume", panel);
        slider->onValueChanged.AddListener(
            [this](float v) { journal.push_back("slid " + std::to_string(v)); });
        name = &Add<InputField>("Name", panel);
        // Only the end of the edit is recorded, so a typed text leaves one entry and not a
        // "changed" line as well.
        name->onEndEdit.AddListener([this](std::string text) { journal.push_back("ended " + text); });
        zone = &Add<DragArea>("Zone", panel);
        zone->onDrag.AddListener(
            [this](DragEventData d) { journal.push_back("drag " + std::to_string(d.delta.x)); });
        zone->onEndDrag.AddListener([this](DragEventData) { journal.push_back("end"); });
    }

    // Refers to the world of the base class, which is constructed before this member.
    UiDriver driver{world};
    GameObject* panel = nullptr;
    Button* play = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    InputField* name = nullptr;
    DragArea* zone = nullptr;
    std::vector<std::string> journal;
};

TEST_F(UiDriverTest, OperatesEachKindOfControlByPath) {
    EXPECT_TRUE(driver.Click("/Canvas/Panel/PlayButton"));
    EXPECT_TRUE(driver.SetToggle("/Canvas/Panel/AutoShoot", true));
    EXPECT_TRUE(driver.SetToggle("/Canvas/Panel/AutoShoot", true));  // already on: nothing fires
    // Tap flips whatever state it finds, while SetToggle asks for a given one. After two requests
    // for on, this gives off.
    EXPECT_TRUE(driver.Tap("/Canvas/Panel/AutoShoot"));
    EXPECT_TRUE(driver.Slide("/Canvas/Panel/Volume", 0.5f));
    EXPECT_TRUE(driver.Type("/Canvas/Panel/Name", "Ann"));
    // The 20 units are split over 2 steps, which gives two drags of 10 and then one end.
    EXPECT_TRUE(driver.Drag("/Canvas/Panel/Zone", {0, 0}, {20, 0}, 2));
    EXPECT_EQ(journal, (std::vector<std::string>{"clicked", "on", "off", "slid 0.500000", "ended Ann",
                                                 "drag 10.000000", "drag 10.000000", "end"}));
    EXPECT_EQ(name->GetText(), "Ann");
}

TEST_F(UiDriverTest, SetsAValueByTheKindOfControlTheObjectHas) {
    // SetValue takes no widget type from the caller: the component on the object decides how the
    // value is used, and the value's type has to suit it.
    EXPECT_TRUE(driver.SetValue("/Canvas/Panel/AutoShoot", true));
    EXPECT_TRUE(driver.SetValue("/Canvas/Panel/Volume", 1));  // a whole number serves a slider
    EXPECT_TRUE(driver.SetValue("/Canvas/Panel/Name", std::string("Bo")));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    EXPECT_EQ(name->GetText(), "Bo");
}

// One refused call. The table is built before any fixture exists, so a row holds functions that
// receive the running test's fixture and driver, not pointers to widgets.
struct Refusal {
    const char* name;
    std::function<void(UiDriverTest&)> arrange;
    std::function<UiResult(UiDriver&)> act;
    const char* path;
    const char* reason;
};

class UiDriverRefusalTest : public UiDriverTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UiDriverRefusalTest, RefusesNamingThePathLogsItAndFiresNothing) {
    // The capture has to be in place before the driver call, because the logged line is part of
    // what is checked.
    LogCapture log;
    const Refusal& refusal = GetParam();
    refusal.arrange(*this);
    const UiResult result = refusal.act(driver);
    EXPECT_FALSE(result);
    // The quotes around the path make the match exact: a message about "/Canvas/Panel/Nope" would
    // not satisfy a row that expects "/Canvas/Panel".
    EXPECT_NE(result.message.find(std::string("\"") + refusal.path + "\""), std::string::npos)
        << result.message;
    EXPECT_NE(result.message.find(refusal.reason), std::string::npos) << result.message;
    // The returned message doubles as the search text, so the caller and the log must be given the
    // same words.
    EXPECT_EQ(log.Count(result.message), 1);
    EXPECT_TRUE(journal.empty());
}

// For rows whose call is refused on the freshly built fixture.
const auto nothing = [](UiDriverTest&) {};

// ButtonHiddenByItsParent switches off the panel and not the button, so being hidden is inherited,
// and it has a reason of its own next to disabled and not interactable. The value rows show that
// types are not converted freely: a Slider refuses true and a Toggle refuses 1.0f, though C++
// would convert both. In MalformedText, 0xC0 is a byte that no valid UTF-8 contains.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiDriverRefusalTest,
    ::testing::Values(
        Refusal{"MissingPath", nothing, [](UiDriver& d) { return d.Click("/Canvas/Panel/Nope"); },
                "/Canvas/Panel/Nope", "no object at this path"},
        Refusal{"MissingControl", nothing, [](UiDriver& d) { return d.Click("/Canvas/Panel"); },
                "/Canvas/Panel", "the object has no Button"},
        Refusal{"DisabledButton", [](UiDriverTest& fixture) { fixture.play->SetEnabled(false); },
                [](UiDriver& d) { return d.Click("/Canvas/Panel/PlayButton"); }, "/Canvas/Panel/PlayButton",
                "the Button is disabled"},
        Refusal{"ButtonNotInteractable", [](UiDriverTest& fixture) { fixture.play->interactable = false; },
                [](UiDriver& d) { return d.Click("/Canvas/Panel/PlayButton"); }, "/Canvas/Panel/PlayButton",
                "the Button is not interactable"},
        Refusal{"ButtonHiddenByItsParent", [](UiDriverTest& fixture) { fixture.panel->SetActive(false); },
                [](UiDriver& d) { return d.Click("/Canvas/Panel/PlayButton"); }, "/Canvas/Panel/PlayButton",
                "it is hidden"},
        Refusal{"BoolForASlider", nothing,
                [](UiDriver& d) { return d.SetValue("/Canvas/Panel/Volume", true); }, "/Canvas/Panel/Volume",
                "a Slider takes a number, not bool"},
        Refusal{"NumberForAToggle", nothing,
                [](UiDriver& d) { return d.SetValue("/Canvas/Panel/AutoShoot", 1.0f); },
                "/Canvas/Panel/AutoShoot", "a Toggle takes a bool, not float"},
        Refusal{"BoolForAnInputField", nothing,
                [](UiDriver& d) { return d.SetValue("/Canvas/Panel/Name", false); }, "/Canvas/Panel/Name",
                "an InputField takes a string, not bool"},
        Refusal{"ValueForAButton", nothing,
                [](UiDriver& d) { return d.SetValue("/Canvas/Panel/PlayButton", true); },
                "/Canvas/Panel/PlayButton", "no Toggle, Slider or InputField"},
        Refusal{"NaNForASlider", nothing,
                [](UiDriver& d) { return d.Slide("/Canvas/Panel/Volume", std::nanf("")); },
                "/Canvas/Panel/Volume", "not a number"},
        Refusal{"MalformedText", nothing, [](UiDriver& d) { return d.Type("/Canvas/Panel/Name", "a\xC0"); },
                "/Canvas/Panel/Name", "not valid UTF-8"},
        Refusal{"DragWithoutBegin", nothing,
                [](UiDriver& d) {
                    // Continues a drag that was not started. The Drag call used in the other tests
                    // runs the whole gesture and needs no such start from its caller.
                    return d.DragTo("/Canvas/Panel/Zone", {1, 1});
                },
                "/Canvas/Panel/Zone", "no drag in progress"},
        Refusal{"HiddenDragArea", [](UiDriverTest& fixture) { fixture.zone->gameObject().SetActive(false); },
                [](UiDriver& d) {
                    // Here the zone's own object is inactive, not its parent. The gesture is
                    // refused as a whole, so not even an "end" reaches the journal.
                    return d.Drag("/Canvas/Panel/Zone", {0, 0}, {5, 0});
                },
                "/Canvas/Panel/Zone", "it is hidden"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace horde::test
