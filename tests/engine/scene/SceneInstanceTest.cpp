/*
 * Checks objects that a scene or another template declares as instances of a template: how the
 * copy is built, how overrides and additions are laid over it, and how the difference is saved and
 * dumped. The fixture writes the Crate template and the Yard scene, and Build turns them into a
 * scene owned by the test. Tests then look objects up by path, or pass the scene to the writer or
 * the dumper. A test that needs another Crate overwrites the file before it calls Build.
 */
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneDumper.h"
#include "engine/scene/SceneFileWriter.h"

namespace horde::test {
namespace {

// The template's holder points into the template; each instance's copy must point into itself.
const char* const crateTemplate = R"({"template": "Crate", "object":
  {"name": "Crate", "layer": 4,
   "components": [{"type": "ScnHolder", "number": 1, "object": "/Crate/Lid", "marker": "/Crate/Lid:ScnMarker"},
                  {"type": "ScnMarker", "label": "first"}, {"type": "ScnMarker", "label": "second"}],
   "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "ScnMarker", "label": "lid"}]}]}})";

// Written as the writer writes instances, so saving gives the same JSON back.
const char* const yardScene = R"({"scene": "Yard", "objects": [
  {"name": "Plain", "instance": "@Crate", "position": [5, 0, 0]},
  {"name": "Custom", "instance": "@Crate", "position": [0, 0, 9], "rotation": [0, 90, 0], "layer": 7,
   "overrides": [{"type": "ScnHolder", "number": 42},
                 {"type": "ScnMarker", "index": 1, "label": "changed", "enabled": false},
                 {"path": "Lid", "active": false, "position": [0, 2, 0],
                  "components": [{"type": "ScnMarker", "label": "extra"}],
                  "children": [{"name": "Hinge", "position": [0.5, 0, 0]}]},
                 {"path": "Lid", "type": "ScnMarker", "label": "open"}],
   "components": [{"type": "ScnRecorder"}],
   "children": [{"name": "Sticker", "components": [{"type": "ScnMarker", "label": "new"}]}]},
  {"name": "Watcher", "components": [{"type": "ScnHolder", "object": "/Custom/Lid", "marker": "/Plain/Lid:ScnMarker"}]},
  {"name": "HingeWatcher", "components": [{"type": "ScnHolder", "object": "/Custom/Lid/Hinge"}]}
]})";

// The constructor only writes files; mounting is left to Build or to the test itself, so a test
// can still replace or add a file first.
class SceneInstanceTest : public ContentFixture {
protected:
    SceneInstanceTest() {
        Write("templates/Crate.json", crateTemplate);
        Write("scenes/Yard.json", yardScene);
    }
    // Fills the caller's scene and returns that same object. The function returns a value, so
    // gtest's ASSERT macros cannot be used in it; a failed build is recorded and the test carries
    // on.
    Scene& Build(Scene& staging) {
        std::vector<std::string> problems;
        EXPECT_TRUE(Mount().BuildScene("Yard", staging, problems))
            << (problems.empty() ? "" : problems.front());
        return staging;
    }
    // Counts only components of type ScnMarker, as "index" does in an override. at() throws when
    // there are too few, so a lost component fails the test instead of reading past the end.
    static const ScnMarker& NthMarker(const GameObject& object, std::size_t n) {
        return *object.GetComponents<ScnMarker>().at(n);
    }
};

TEST_F(SceneInstanceTest, AnInstanceIsACopyWithItsOwnNamePoseAndOverrides) {
    Scene staging(world, "Yard", Scene::Kind::Regular);
    Build(staging);
    GameObject* plain = staging.FindByPath("/Plain");
    GameObject* custom = staging.FindByPath("/Custom");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(custom, nullptr);

    // Untouched instance: the template's values, its own pose.
    EXPECT_EQ(plain->GetLayer(), 4);
    EXPECT_EQ(plain->transform().GetLocalPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(plain->GetComponent<ScnHolder>()->number, 1);
    EXPECT_EQ(plain->GetComponent<ScnHolder>()->object.Get(), plain->FindChild("Lid"));
    EXPECT_EQ(NthMarker(*plain, 1).label, "second");

    // Overrides of the root, of the second component of a type, of a child's keys and component.
    EXPECT_EQ(custom->GetLayer(), 7);
    EXPECT_EQ(custom->GetComponent<ScnHolder>()->number, 42);
    EXPECT_EQ(NthMarker(*custom, 0).label, "first");
    // The template's root lists a holder and then two markers. The override's index 1 counts
    // markers alone, so it hits "second", the third component overall, and leaves "first" as it
    // was.
    EXPECT_EQ(NthMarker(*custom, 1).label, "changed");
    EXPECT_FALSE(NthMarker(*custom, 1).IsEnabled());
    GameObject* lid = custom->FindChild("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_FALSE(lid->IsActiveSelf());
    // The override replaces the template's [0, 1, 0] and is not added to it.
    EXPECT_EQ(lid->transform().GetLocalPosition(), glm::vec3(0, 2, 0));
    // This override gives no index and means the first marker of Lid. The one labelled "extra",
    // added by the override before it in the file, must not be hit instead.
    EXPECT_EQ(lid->GetComponent<ScnMarker>()->label, "open");
    EXPECT_EQ(custom->GetComponent<ScnHolder>()->marker.Get(), lid->GetComponent<ScnMarker>())
        << "references inside the template point into the copy";
    EXPECT_NE(custom->GetComponent<ScnRecorder>(), nullptr) << "an added component";
    EXPECT_NE(custom->FindChild("Sticker"), nullptr) << "an added child";
    EXPECT_EQ(NthMarker(*lid, 1).label, "extra") << "a component added inside the instance";
    const GameObject* hinge = lid->FindChild("Hinge");
    ASSERT_NE(hinge, nullptr) << "a child added inside the instance";
    EXPECT_EQ(hinge->transform().GetLocalPosition(), glm::vec3(0.5f, 0, 0));
    // Hinge is not in the template and exists only through an override of Custom, so this
    // reference can resolve only after that addition has been made.
    EXPECT_EQ(staging.FindByPath("/HingeWatcher")->GetComponent<ScnHolder>()->object.Get(), hinge);

    // References from elsewhere in the scene reach into instances.
    const ScnHolder* watcher = staging.FindByPath("/Watcher")->GetComponent<ScnHolder>();
    EXPECT_EQ(watcher->object.Get(), lid);
    EXPECT_EQ(watcher->marker.Get(), plain->FindChild("Lid")->GetComponent<ScnMarker>());
}

TEST_F(SceneInstanceTest, SavingWritesTheInstanceAndItsOverrides) {
    Scene staging(world, "Yard", Scene::Kind::Regular);
    Build(staging);
    std::vector<std::string> problems;
    // Values equal to the template's are left out: Plain has layer 4 from Crate and must be saved
    // without a layer, while Custom keeps its 7.
    EXPECT_EQ(nlohmann::json::parse(JsonText(SceneFileWriter::WriteScene(staging, problems))),
              nlohmann::json::parse(yardScene));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SceneInstanceTest, AChangeToTheTemplateReachesEveryInstanceThatDoesNotOverrideIt) {
    std::string changed = crateTemplate;
    // 11 is the length of the text "number": 1 with its quotes. If the template's spacing changes,
    // find returns npos and replace throws, so the test cannot go on with an unchanged template.
    changed.replace(changed.find("\"number\": 1"), 11, "\"number\": 8");
    Write("templates/Crate.json", changed);
    Scene staging(world, "Yard", Scene::Kind::Regular);
    Build(staging);
    EXPECT_EQ(staging.FindByPath("/Plain")->GetComponent<ScnHolder>()->number, 8);
    EXPECT_EQ(staging.FindByPath("/Custom")->GetComponent<ScnHolder>()->number, 42);
}

TEST_F(SceneInstanceTest, AnInstanceThatLostPartOfItsTemplateIsSavedInFull) {
    Scene staging(world, "Yard", Scene::Kind::Regular);
    Build(staging);
    GameObject* plain = staging.FindByPath("/Plain");
    // Moving Lid away leaves Plain without a part its template has. The writer does not express
    // that as an override, so Plain must be written as an ordinary object.
    plain->FindChild("Lid")->SetParent(staging.FindByPath("/Watcher"), false);
    std::vector<std::string> problems;
    const Json saved = SceneFileWriter::WriteScene(staging, problems);
    // Plain comes first in the file and is written first.
    const Json& written = saved["objects"][0];
    EXPECT_FALSE(written.contains("instance"));
    ASSERT_TRUE(written.contains("components"));
    // The holder and the two markers that came from the template now have to be spelled out in the
    // scene.
    EXPECT_EQ(written["components"].size(), 3u);
}

TEST_F(SceneInstanceTest, TheDumpMarksInstances) {
    Scene staging(world, "Yard", Scene::Kind::Regular);
    Build(staging);
    const std::string dump = SceneDumper::Dump(staging);
    // The mark stands between the name and the tag on the instance's root only; on the next check
    // Lid's name is followed directly by its tag.
    EXPECT_NE(dump.find("  Custom (instance of @Crate) tag="), std::string::npos) << dump;
    EXPECT_NE(dump.find("    Lid tag="), std::string::npos) << dump;
}

TEST_F(SceneInstanceTest, ATemplateCanBeAnInstanceOfAnother) {
    // RedCrate declares no child or component of its own, so everything the checks below find on
    // it comes from Crate, with one label overridden.
    WriteTemplate("RedCrate", R"({"name": "RedCrate", "instance": "@Crate",
        "overrides": [{"path": "Lid", "type": "ScnMarker", "label": "red"}]})");
    GameObject* root = Mount().LoadTemplate("RedCrate").Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "RedCrate");
    EXPECT_EQ(root->FindChild("Lid")->GetComponent<ScnMarker>()->label, "red");
    // Crate's file says "/Crate/Lid", yet in a root now named RedCrate the reference must still
    // lead to that root's own Lid.
    EXPECT_EQ(root->GetComponent<ScnHolder>()->object.Get(), root->FindChild("Lid"));
}

}  // namespace
}  // namespace horde::test
