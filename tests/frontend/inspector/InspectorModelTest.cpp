/*
 * Checks the model behind an inspector view: a fixture builds a small world, and its tests read
 * that world as rows and field texts or type a new value into one field. SetField answers with a
 * message, and an empty message means the edit was taken. The edit tests reach a component by its
 * scene path, set a field, then look at both the component's own member and the text shown for it.
 * The last two tests need no world: one lists a preference store, the other takes a frame gate
 * through pausing and stepping.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/anim/Timeline.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/ui/Text.h"
#include "frontend/inspector/FrameGate.h"
#include "frontend/inspector/InspectorModel.h"

namespace horde::test {
namespace {

/// A loaded scene "Yard" with /Player/Head (a camera and a sound) and an inactive /Sign (a text).
class InspectorModelTest : public ::testing::Test {
protected:
    World world;
    InspectorModelTest() {
        world.RegisterScene("Yard", [](Scene& scene) {
            GameObject& player = scene.CreateObject("Player");
            // The second argument makes Player the parent, which is what gives this object the
            // path /Player/Head.
            GameObject& head = scene.CreateObject("Head", &player);
            head.AddComponent<Camera>();
            head.AddComponent<AudioSource>();
            GameObject& sign = scene.CreateObject("Sign");
            sign.AddComponent<Text>();
            // The reference tests edit this component's target field, the one field here that
            // points at another object.
            sign.AddComponent<Timeline>();
            sign.SetActive(false);
            return true;
        });
        world.LoadSceneNow("Yard");
        // One frame passes before a test body runs, so tests see the world after a step and not
        // straight after the load.
        world.Step(1.0f / 60.0f);
    }
    // Neither the active scene nor the found object is checked for null, so the path has to name
    // an object that exists. Inactive objects are found too: the tests reach /Sign this way.
    GameObject& Object(const char* path) { return *world.ActiveScene()->FindByPath(path); }
    // Lists the fields afresh on each call, so the text reflects the component as it is now. An
    // unknown name gives a marker text instead of a failure, which then shows up in the caller's
    // comparison.
    static std::string ValueOf(const Component& component, const char* field) {
        for (const InspectorModel::Field& shown : InspectorModel::Fields(component)) {
            if (shown.name == field) {
                return shown.value;
            }
        }
        return "(no such field)";
    }
};

TEST_F(InspectorModelTest, TheTreeListsEachLoadedSceneAndItsObjectsDepthFirst) {
    // Created after Yard was loaded, yet the group of kept objects is expected ahead of it in the
    // tree.
    world.DontDestroyOnLoad(world.CreateObject("Keeper"));
    std::vector<InspectorModel::Node> tree;
    InspectorModel::Tree(world, tree);
    std::vector<std::string> lines;
    for (const InspectorModel::Node& node : tree) {
        // Two spaces for each level: Head has depth 2 and becomes four spaces and its name, while
        // a scene's own row has depth 0.
        lines.push_back(std::string(static_cast<std::size_t>(node.depth) * 2, ' ') + node.label +
                        (node.active ? "" : " (off)"));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"(kept across scenes)", "  Keeper", "Yard", "  Player",
                                               "    Head", "  Sign (off)"}));
    // Counted from 0, row 4 is Head, after the kept group, Keeper, Yard and Player. The row must
    // lead to the very object in the world, so addresses are compared.
    EXPECT_EQ(tree[4].object.Get(), &Object("/Player/Head"));
}

TEST_F(InspectorModelTest, EveryReflectedFieldShowsAsTheJsonASceneFileHolds) {
    Camera& camera = *Object("/Player/Head").GetComponent<Camera>();
    EXPECT_EQ(InspectorModel::TypeName(camera), "Camera");
    const std::vector<InspectorModel::Field> fields = InspectorModel::Fields(camera);
    ASSERT_FALSE(fields.empty());
    const auto fov =
        std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.name == "fieldOfView"; });
    // Has to stop the test on failure, because the end iterator must not be dereferenced below.
    ASSERT_NE(fov, fields.end());
    EXPECT_EQ(fov->kind, "float");
    EXPECT_EQ(fov->value, "60.0");
}

TEST_F(InspectorModelTest, AnEditReachesTheComponentAtOnceThroughTheSceneFileRules) {
    Camera& camera = *Object("/Player/Head").GetComponent<Camera>();
    AudioSource& sound = *Object("/Player/Head").GetComponent<AudioSource>();
    Text& sign = *Object("/Sign").GetComponent<Text>();
    // The typed text is what a user enters, and shown is what reading the field back gives, which
    // may be written differently.
    struct Case {
        Component* component;
        const char* field;
        const char* typed;
        const char* shown;
    };
    // A whole number typed for a float comes back with a fraction, so 85 is shown as 85.0. Strings
    // carry their JSON quotes both when typed and when shown.
    const Case cases[] = {
        {&camera, "fieldOfView", "85", "85.0"},
        {&sound, "loop", "true", "true"},
        {&sound, "clip", "\"ambient_wind\"", "\"ambient_wind\""},
        {&sign, "text", "\"Zoë's yard\"", "\"Zoë's yard\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(InspectorModel::SetField(*c.component, c.field, c.typed), "");
        EXPECT_EQ(ValueOf(*c.component, c.field), c.shown);
    }
    // Reading the members directly shows that the edit reached the component and not just the
    // displayed text. The string member holds the text without the JSON quotes.
    EXPECT_FLOAT_EQ(camera.fieldOfView, 85.0f);
    EXPECT_TRUE(sound.loop);
    EXPECT_EQ(sign.text, "Zoë's yard");
}

TEST_F(InspectorModelTest, AReferenceNamesAnObjectOfTheScenePathsThatNameNothingAreRefused) {
    Timeline& timeline = *Object("/Sign").GetComponent<Timeline>();
    EXPECT_EQ(InspectorModel::SetField(timeline, "target", "\"/Player/Head\""), "");
    EXPECT_EQ(timeline.target.Get(), &Object("/Player/Head"));
    EXPECT_EQ(ValueOf(timeline, "target"), "\"/Player/Head\"");

    // Player has no child Tail, and a leading @ names a template instead of a scene object; no
    // template called Zombie was made.
    for (const char* typed : {"\"/Player/Tail\"", "\"@Zombie\""}) {
        SCOPED_TRACE(typed);
        EXPECT_NE(InspectorModel::SetField(timeline, "target", typed), "");
        EXPECT_EQ(timeline.target.Get(), &Object("/Player/Head")) << "the field keeps its object";
    }
    // The bare JSON null clears the reference, and unlike a path that names nothing it counts as a
    // valid edit.
    EXPECT_EQ(InspectorModel::SetField(timeline, "target", "null"), "");
    EXPECT_EQ(timeline.target.Get(), nullptr);
}

TEST_F(InspectorModelTest, AReferenceNamesATemplateOfTheMountedContentAsASceneFileDoes) {
    // The process id in the name keeps test processes that run at the same time apart; with a
    // shared directory, one could remove it while another still uses it.
    const std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("horde-inspector-content-" + std::to_string(getpid()));
    std::filesystem::create_directories(content);
    SceneFileLoader::Mount(world, content);
    GameObject& crate = world.CreateTemplate("Crate");
    // The child goes into the template store with Crate as its parent, so @Crate/Lid is the
    // template's name followed by the path below it.
    GameObject& lid = world.TemplateStore().CreateObject("Lid", &crate);
    Timeline& timeline = *Object("/Sign").GetComponent<Timeline>();

    EXPECT_EQ(InspectorModel::SetField(timeline, "target", "\"@Crate/Lid\""), "");
    EXPECT_EQ(timeline.target.Get(), &lid);
    EXPECT_EQ(ValueOf(timeline, "target"), "\"@Crate/Lid\"")
        << "shown as it was typed, so it can be set again";
    // Three ways to miss: no template of that name, a template without that child, and a path that
    // climbs with two dots. After each one the target must still be the lid set above.
    for (const char* typed : {"\"@Barrel\"", "\"@Crate/Hinge\"", "\"@../Crate\""}) {
        SCOPED_TRACE(typed);
        EXPECT_NE(InspectorModel::SetField(timeline, "target", typed), "");
        EXPECT_EQ(timeline.target.Get(), &lid);
    }
    std::filesystem::remove_all(content);
}

TEST_F(InspectorModelTest, ABadEditSaysWhatAndWhereAndLeavesTheFieldAsItWas) {
    Camera& camera = *Object("/Player/Head").GetComponent<Camera>();
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    };
    // Each message is a part to look for, not the whole text. The cases are a value of the wrong
    // JSON type, text that is not one JSON value (8 followed by 5), and a name that is not a field
    // of Camera.
    const Case cases[] = {
        {"fieldOfView", "\"wide\"", "inspector: /Player/Head: Camera.fieldOfView: expected float, found"},
        {"fieldOfView", "8 5", "Camera.fieldOfView: \"8 5\" is not a JSON value"},
        {"zoom", "2", "Camera has no field \"zoom\" that can be set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string message = InspectorModel::SetField(camera, c.field, c.typed);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // The camera starts at 60, and no refused edit may change that, whichever field it named.
        EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
    }
}

TEST(InspectorPreferences, EveryKeyShowsWithItsTypeAndValueInKeyOrder) {
    MemoryPreferenceStore store;
    // The keys go in as currentPlayerName, vol, Coins, so the order expected below cannot come
    // from the order of insertion.
    store.SetString("currentPlayerName", "Zoë");
    store.SetFloat("vol", 0.5f);
    store.SetInt("Coins", 1200);
    const std::vector<InspectorModel::Preference> shown = InspectorModel::Preferences(store);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].key, "Coins");
    EXPECT_EQ(shown[0].type, "int");
    EXPECT_EQ(shown[0].value, "1200");
    EXPECT_EQ(shown[1].key, "currentPlayerName");
    // A preference string is shown bare, without the JSON quotes that a component's string field
    // carries.
    EXPECT_EQ(shown[1].value, "Zoë");
    EXPECT_EQ(shown[2].type, "float");
    EXPECT_EQ(shown[2].value, "0.5");
}

TEST(FrameGate, PausedNoFrameRunsAndEachStepLetsExactlyOneThrough) {
    FrameGate gate;
    EXPECT_TRUE(gate.TakeFrame());
    gate.StepOnce();  // running: a step means nothing
    gate.SetPaused(true);
    // The step asked for while running was not saved up, so the first paused frame is refused.
    EXPECT_FALSE(gate.TakeFrame());
    // Steps are counted, not merged: two requests let two frames through, and the third is
    // refused.
    gate.StepOnce();
    gate.StepOnce();
    EXPECT_TRUE(gate.TakeFrame());
    EXPECT_TRUE(gate.TakeFrame());
    EXPECT_FALSE(gate.TakeFrame());
    gate.StepOnce();
    gate.SetPaused(false);
    gate.SetPaused(true);
    EXPECT_FALSE(gate.TakeFrame()) << "steps asked before a resume are dropped";
}

}  // namespace
}  // namespace horde::test
