/*
 * Loads one scene from JSON and checks that its widgets carry the file's settings and that their
 * event calls reach the named targets. The fixture registers the receiver type before loading,
 * since the file uses it as a component type. Widgets are then fetched by path and operated in
 * code, and the results are read from the journal or from the objects themselves.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "SceneFileFixture.h"
#include "UiReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace horde::test {
namespace {

class WidgetSceneFileTest : public SceneFileFixture {
protected:
    WidgetSceneFileTest() { UiReceiver::Register(); }

    // A reference cannot be null, so a missing object or component throws and ends the test, with
    // the path in the message.
    template <typename T>
    T& Widget(std::string_view path) {
        GameObject* object = world.ActiveScene()->FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        T* widget = object ? object->GetComponent<T>() : nullptr;
        if (widget == nullptr) {
            throw std::runtime_error("no widget at " + std::string(path));
        }
        return *widget;
    }
};

TEST_F(WidgetSceneFileTest, ControlsLoadTheirSettingsAndEventCallsFromTheFile) {
    // The test stops here if loading fails, since the lookups below need the loaded scene.
    ASSERT_TRUE(Load(R"([
      { "name": "Settings", "components": [ { "type": "TestUiReceiver" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Panel", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20] },
            { "type": "Image", "sprite": "panel", "color": "#336699" } ], "children": [
          { "name": "Volume", "components": [ { "type": "Slider", "minValue": 0, "maxValue": 2, "value": 5,
              "onValueChanged": [ { "target": "/Settings", "call": "TestUiReceiver.TakeFloat" } ] } ] },
          { "name": "AutoShoot", "components": [ { "type": "Toggle", "isOn": true, "interactable": false } ] },
          { "name": "Name", "components": [ { "type": "InputField", "characterLimit": 12,
              "onEndEdit": [ { "target": "/Settings", "call": "TestUiReceiver.TakeText" } ] } ] },
          { "name": "Title", "components": [ { "type": "Text", "text": "Ꭿ𝕸𝖆𝖗𝖐", "fontSize": 20 } ] },
          { "name": "Close", "components": [ { "type": "Button",
              "onClick": [ { "target": "/Canvas/Panel", "call": "SetActive", "arg": false } ] } ] }
        ] } ] } ])"));

    std::vector<std::string> journal;
    // Attached after loading, so the journal holds only calls made from here on.
    Widget<UiReceiver>("/Settings").journal = &journal;

    Slider& volume = Widget<Slider>("/Canvas/Panel/Volume");
    EXPECT_FLOAT_EQ(volume.GetValue(), 2.0f);  // the file's 5, clamped when created
    // 1.5 differs from the clamped 2, so it counts as a change. The file's call has no "arg", so
    // the receiver gets the slider's value.
    volume.SetValue(1.5f);
    Widget<InputField>("/Canvas/Panel/Name").SetText("Ann");
    // The file attaches a call only to the end of the edit, so SetText alone leaves no entry.
    Widget<InputField>("/Canvas/Panel/Name").EndEdit();
    EXPECT_EQ(journal, (std::vector<std::string>{"TakeFloat 1.500000", "TakeText Ann"}));

    const Toggle& autoShoot = Widget<Toggle>("/Canvas/Panel/AutoShoot");
    EXPECT_TRUE(autoShoot.IsOn());
    EXPECT_FALSE(autoShoot.interactable);
    // The title has five characters in 19 bytes: one of three and four of four.
    EXPECT_EQ(Widget<Text>("/Canvas/Panel/Title").CodePointCount(), 5u);
    // Each pair of hex digits is divided by 255: 33 is 51, and 51 / 255 is 0.2. Without a fourth
    // pair, alpha is 1.
    EXPECT_EQ(Widget<Image>("/Canvas/Panel").color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    // The stretched panel is 20 smaller than the screen each way, and its default centre pivot
    // leaves 10 on every side.
    EXPECT_EQ(Widget<RectTransform>("/Canvas/Panel").ScreenRect({800, 600}), (Rect{10, 10, 780, 580}));

    Widget<Button>("/Canvas/Panel/Close").Click();
    // Close sits inside the panel it hides. The lookup still has to find the panel while it is
    // inactive.
    EXPECT_FALSE(world.ActiveScene()->FindByPath("/Canvas/Panel")->IsActiveSelf());
}

}  // namespace
}  // namespace horde::test
