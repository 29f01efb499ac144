/*
 * Checks the path from a component's field to an editing widget and back. The inspector's model
 * describes a field by a kind text and a JSON value; the editor picks a widget from the two, reads
 * the widget's starting value out of the JSON, and turns what the user entered into JSON, which
 * the model sets on the component. The fixture runs this on real components in a small loaded
 * scene, while the plain tests pass kind and value texts directly. The last test covers which
 * events the inspector's window withholds from the game.
 */
#include <array>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/anim/Timeline.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "frontend/inspector/FieldEditor.h"
#include "frontend/inspector/InspectorModel.h"
#include "frontend/inspector/InspectorWindow.h"

namespace horde::test {
namespace {

using Widget = FieldEditor::Widget;

/// Components of the engine with a field of each kind the inspector has a widget for: /Player/Head
/// (camera, sound, box), /Sign (text, light, timeline).
class FieldEditorTest : public ::testing::Test {
protected:
    World world;
    FieldEditorTest() {
        // The scene's contents are made by this function, so it has to be registered under its
        // name before the load below can ask for it.
        world.RegisterScene("Yard", [](Scene& scene) {
            GameObject& head = scene.CreateObject("Head", &scene.CreateObject("Player"));
            head.AddComponent<Camera>();
            head.AddComponent<AudioSource>();
            head.AddComponent<BoxCollider>();
            GameObject& sign = scene.CreateObject("Sign");
            sign.AddComponent<Text>();
            sign.AddComponent<Light>();
            sign.AddComponent<Timeline>();
            return true;
        });
        world.LoadSceneNow("Yard");
        world.Step(1.0f / 60.0f);
    }
    // The path must name an object built in the constructor, and the component asked for in On
    // must have been added there: both results are dereferenced as they are.
    GameObject& Object(const char* path) { return *world.ActiveScene()->FindByPath(path); }
    template <typename T>
    T& On(const char* path) {
        return *Object(path).GetComponent<T>();
    }
    /// The editor the inspector chooses for the field as the registry describes it now.
    static FieldEditor EditorOf(const Component& component, const char* name) {
        // The fields are listed anew at each call, so the value the editor is chosen by is the
        // component's present one.
        for (const InspectorModel::Field& field : InspectorModel::Fields(component)) {
            if (field.name == name) {
                return FieldEditor::For(field.kind, field.value);
            }
        }
        // Marks the test as failed but lets it run on, with a default editor as the answer.
        ADD_FAILURE() << "no field " << name;
        return {};
    }
};

TEST_F(FieldEditorTest, EachKindOfFieldGetsItsWidgetFromTheKindTheRegistryNames) {
    struct Case {
        Component* component;
        const char* field;
        Widget widget;
        // The number of floats edited together, for vectors and colours; the other widgets leave
        // it at 0.
        int size;
    };
    const Case cases[] = {
        {&On<AudioSource>("/Player/Head"), "loop", Widget::Checkbox, 0},
        {&On<Text>("/Sign"), "fontSize", Widget::Integer, 0},
        {&On<Camera>("/Player/Head"), "fieldOfView", Widget::Number, 0},
        {&On<BoxCollider>("/Player/Head"), "size", Widget::Vector, 3},
        {&On<Text>("/Sign"), "color", Widget::Colour, 3},
        {&On<Light>("/Sign"), "lightType", Widget::Choice, 0},
        {&On<Text>("/Sign"), "text", Widget::Text, 0},
        {&On<Timeline>("/Sign"), "target", Widget::Reference, 0},
        {&On<Timeline>("/Sign"), "path", Widget::JsonText, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const FieldEditor editor = EditorOf(*c.component, c.field);
        EXPECT_EQ(editor.widget, c.widget);
        EXPECT_EQ(editor.size, c.size);
    }
    const FieldEditor light = EditorOf(On<Light>("/Sign"), "lightType");
    EXPECT_EQ(light.choices, (std::vector<std::string>{"Directional", "Point", "Spot"}));
    // The choice is looked up by the field's JSON value, quotes included, and the answer is its
    // place in the list above, counted from 0.
    EXPECT_EQ(light.ChoiceOf("\"Point\""), 1);
    const FieldEditor fontSize = EditorOf(On<Text>("/Sign"), "fontSize");
    // A plain integer field has bounds wide enough not to get in the way of editing; only a kind
    // that names a range would narrow them.
    EXPECT_LT(fontSize.minimum, 0);
    EXPECT_GT(fontSize.maximum, 1000000);
}

TEST(FieldEditor, AValueOfAnUnexpectedShapeIsEditedAsJson) {
    struct Case {
        const char* kind;
        const char* value;
    };
    // Each row pairs a known kind with a value its widget could not show: a wrong type, two
    // numbers for three, a string among numbers, a fraction for an integer, or no JSON at all. The
    // \"#ff0000\" row is a form the kind itself allows, but it is not a list of floats, so it is
    // edited as text too.
    const Case cases[] = {
        {"bool", "1"},
        {"float", "\"wide\""},
        {"vector [x, y, z]", "[1, 2]"},
        {"vector [x, y, z]", "[1, \"2\", 3]"},
        {"colour [r, g, b] or [r, g, b, a] from 0 to 1, or \"#RRGGBB\"", "\"#ff0000\""},
        {"string", "null"},
        {"integer from 0 to 10", "2.5"},
        {"float", "not json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " = " + c.value);
        EXPECT_EQ(FieldEditor::For(c.kind, c.value).widget, Widget::JsonText);
    }
}

TEST_F(FieldEditorTest, WhatEachWidgetHandsOnIsTakenAndReachesTheComponent) {
    Camera& camera = On<Camera>("/Player/Head");
    AudioSource& sound = On<AudioSource>("/Player/Head");
    BoxCollider& box = On<BoxCollider>("/Player/Head");
    Text& text = On<Text>("/Sign");
    Light& light = On<Light>("/Sign");
    Timeline& timeline = On<Timeline>("/Sign");
    const std::array<float, 3> size{0.5f, 2.0f, 0.1f};
    // Four floats go into a colour field whose widget has three, so the alpha of 0.5 has to arrive
    // as well.
    const std::array<float, 4> colour{0.25f, 0.5f, 1.0f, 0.5f};
    // The list of choices belongs to the field, so the JSON for a choice is made by this field's
    // own editor: index 2 is Spot.
    const FieldEditor choice = EditorOf(light, "lightType");
    struct Case {
        Component* component;
        const char* field;
        std::string json;
    };
    const Case cases[] = {
        {&sound, "loop", FieldEditor::BoolJson(true)},
        {&text, "fontSize", FieldEditor::IntegerJson(31)},
        {&camera, "fieldOfView", FieldEditor::NumberJson(72.5f)},
        {&box, "size", FieldEditor::FloatsJson(size)},
        {&text, "color", FieldEditor::FloatsJson(colour)},
        {&light, "lightType", choice.ChoiceJson(2)},
        {&text, "text", FieldEditor::TextJson(R"(Say "hi" \ wave)")},
        {&timeline, "target", FieldEditor::ReferenceJson("/Player/Head")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // SetField answers with an error text, so an empty one means that the value was taken. The
        // checks after the loop then show that it reached the component.
        EXPECT_EQ(InspectorModel::SetField(*c.component, c.field, c.json), "");
    }
    EXPECT_TRUE(sound.loop);
    EXPECT_EQ(text.fontSize, 31);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 72.5f);
    EXPECT_FLOAT_EQ(box.size.y, 2.0f);
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    EXPECT_EQ(light.lightType, LightType::Spot);
    // The quotes and the backslash must be escaped on the way into JSON and come back unchanged.
    EXPECT_EQ(text.text, R"(Say "hi" \ wave)");
    EXPECT_EQ(timeline.target.Get(), &Object("/Player/Head"));

    // The target was set just before, so the null below shows that an empty path clears a
    // reference rather than being refused or ignored.
    EXPECT_EQ(InspectorModel::SetField(timeline, "target", FieldEditor::ReferenceJson("")), "");
    EXPECT_EQ(timeline.target.Get(), nullptr) << "an emptied reference names nothing";
}

TEST(FieldEditor, TheWidgetStartsFromTheFieldsValue) {
    EXPECT_TRUE(FieldEditor::BoolOf("true"));
    EXPECT_FALSE(FieldEditor::BoolOf("false"));
    EXPECT_EQ(FieldEditor::IntegerOf("-42"), -42);
    EXPECT_FLOAT_EQ(FieldEditor::NumberOf("0.1"), 0.1f);
    std::array<float, 3> floats{};
    EXPECT_TRUE(FieldEditor::FloatsOf("[1, 2.5, -3]", floats));
    EXPECT_FLOAT_EQ(floats[1], 2.5f);
    // The list must have as many numbers as the array has places; two for three is reported as
    // false.
    EXPECT_FALSE(FieldEditor::FloatsOf("[1, 2]", floats));
    EXPECT_EQ(FieldEditor::TextOf(R"("Zoë's \"yard\"")"), "Zoë's \"yard\"");
    // JSON's null gives the text widget an empty start instead of the word itself.
    EXPECT_EQ(FieldEditor::TextOf("null"), "");
    // Text cut in the middle of a character still makes JSON.
    EXPECT_EQ(FieldEditor::TextJson("Zo\xC3"), "\"Zo\xEF\xBF\xBD\"");
}

TEST(InspectorWindowInput, ItKeepsFromTheGameOnlyWhatItWantsAndNeverARelease) {
    struct Case {
        Uint32 type;
        bool wantsPointer;
        bool wantsKeyboard;
        bool kept;
    };
    // Pointer events depend on the pointer flag alone, keys and typed text on the keyboard flag
    // alone. Releases pass even when both are wanted: the game may have seen the press, and
    // without its release the button or key would stay held there.
    const Case cases[] = {
        {SDL_MOUSEBUTTONDOWN, true, false, true},  {SDL_MOUSEMOTION, true, false, true},
        {SDL_MOUSEWHEEL, true, false, true},       {SDL_MOUSEBUTTONUP, true, true, false},
        {SDL_MOUSEBUTTONDOWN, false, true, false}, {SDL_KEYDOWN, false, true, true},
        {SDL_TEXTINPUT, false, true, true},        {SDL_KEYUP, true, true, false},
        {SDL_KEYDOWN, true, false, false},         {SDL_WINDOWEVENT, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SDL_Event event{};
        // The type is the only part filled in, so the decision must rest on it and the two flags.
        event.type = c.type;
        EXPECT_EQ(InspectorWindow::KeepsFromGame(event, c.wantsPointer, c.wantsKeyboard), c.kept);
    }
}

}  // namespace
}  // namespace horde::test
