#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/core/ComponentTypeId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneDumper.h"

namespace horde::test {
namespace {

/// A component that cannot be copied, so a scene holding one cannot have a blueprint.
class ScnUnique : public Component {
public:
    static void Reflect(Reflector& r) { r.Field("label", &ScnUnique::label); }
    std::string label;
    std::unique_ptr<int> state;
};

const char* const crateTemplate = R"({"name": "Crate", "components": [
  {"type": "ScnHolder", "number": 2, "object": "/Crate/Lid", "marker": "/Crate/Lid"}],
  "children": [{"name": "Lid", "components": [{"type": "ScnMarker", "label": "lid"}]}]})";

/// Two instances of one template, the first with overrides, and an object pointing into both.
const char* const levelObjects = R"([
  {"name": "One", "instance": "@Crate",
   "overrides": [{"path": "", "type": "ScnHolder", "number": 8, "object": "/Pointer"},
                 {"path": "Lid", "type": "ScnMarker", "label": "changed"}]},
  {"name": "Two", "instance": "@Crate"},
  {"name": "Pointer", "components": [{"type": "ScnHolder", "object": "/One/Lid", "marker": "/Two/Lid",
     "spot": "/One", "list": ["/Two", "@Crate"], "spawns": [{"point": "/Two/Lid"}]}]}])";

class SceneBlueprintTest : public ContentFixture {
protected:
    SceneBlueprintTest() {
        TypeRegistry::Global().Register<ScnUnique>("ScnUnique");
        WriteTemplate("Crate", crateTemplate);
    }

    /// Scene "Level" built into a new scene, failing the test on any problem.
    std::unique_ptr<Scene> Build(SceneFileLoader& loader) {
        auto scene = std::make_unique<Scene>(world, "Level", Scene::Kind::Regular);
        std::vector<std::string> problems;
        EXPECT_TRUE(loader.BuildScene("Level", *scene, problems));
        EXPECT_EQ(problems, std::vector<std::string>{});
        return scene;
    }

    static ScnHolder& HolderOf(const Scene& scene, std::string_view path) {
        GameObject* object = scene.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<ScnHolder>();
    }
};

// A copied build is a scene of its own: each reference between its objects reaches its own object,
// never the blueprint's or the one of an earlier build; references to templates stay on the template.
TEST_F(SceneBlueprintTest, ACopiedBuildRefersToItsOwnObjects) {
    WriteScene("Level", levelObjects);
    SceneFileLoader& loader = Mount();
    const std::unique_ptr<Scene> first = Build(loader);
    const std::unique_ptr<Scene> second = Build(loader);
    ASSERT_EQ(loader.BlueprintsCopied(), 1u);
    EXPECT_EQ(SceneDumper::Dump(*second), SceneDumper::Dump(*first));

    const ScnHolder& pointer = HolderOf(*second, "/Pointer");
    const Scene* own = second.get();
    EXPECT_EQ(&pointer.object->GetScene(), own);
    EXPECT_EQ(&pointer.marker->gameObject().GetScene(), own);
    EXPECT_EQ(&pointer.spot->gameObject().GetScene(), own);
    ASSERT_EQ(pointer.list.size(), 2u);
    EXPECT_EQ(&pointer.list[0]->GetScene(), own);
    EXPECT_EQ(pointer.list[1]->GetScene().GetKind(), Scene::Kind::TemplateStore);
    ASSERT_EQ(pointer.spawns.size(), 1u);
    EXPECT_EQ(&pointer.spawns[0].point->gameObject().GetScene(), own);
    EXPECT_EQ(&HolderOf(*second, "/One").object->GetScene(), own);
    EXPECT_EQ(&HolderOf(*second, "/Two").marker->gameObject().GetScene(), own);
}

// An instance's overrides stay on that instance: not on the template, not on the next instance, and a
// scene that was played (its values changed) gives nothing to the builds after it.
TEST_F(SceneBlueprintTest, OverridesAndPlayStayInTheirOwnScene) {
    WriteScene("Level", levelObjects);
    SceneFileLoader& loader = Mount();
    std::unique_ptr<Scene> played = Build(loader);
    HolderOf(*played, "/Two").number = 99;
    played->FindByPath("/Two/Lid")->GetComponent<ScnMarker>()->label = "played";
    played.reset();
    const std::unique_ptr<Scene> next = Build(loader);
    ASSERT_EQ(loader.BlueprintsCopied(), 1u);

    struct Expected {
        const char* path;
        int number;
        const char* lidLabel;
    };
    for (const Expected& expected : {Expected{"/One", 8, "changed"}, Expected{"/Two", 2, "lid"}}) {
        EXPECT_EQ(HolderOf(*next, expected.path).number, expected.number) << expected.path;
        const GameObject* lid = next->FindByPath(std::string(expected.path) + "/Lid");
        ASSERT_NE(lid, nullptr);
        EXPECT_EQ(lid->GetComponent<ScnMarker>()->label, expected.lidLabel) << expected.path;
    }
    const GameObject* crate = world.TemplateStore().FindByPath("/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetComponent<ScnHolder>()->number, 2);
    EXPECT_EQ(crate->FindChild("Lid")->GetComponent<ScnMarker>()->label, "lid");
}

// A restart tears the old scene down: the per-class lists then hold the new scene's components and the
// templates', each once, and never a blueprint's.
TEST_F(SceneBlueprintTest, PerClassListsHoldTheLiveScenesComponentsOnly) {
    WriteScene("Level", levelObjects);
    SceneFileLoader& loader = Mount();
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(world.LoadSceneNow("Level"));
    }
    EXPECT_EQ(loader.BlueprintsCopied(), 2u);

    std::vector<const Component*> expected;
    for (const Scene* scene : {world.ActiveScene(), &world.TemplateStore()}) {
        for (const auto& root : scene->GetRoots()) {
            for (const ScnMarker* marker : root->GetComponentsInChildren<ScnMarker>(true)) {
                expected.push_back(marker);
            }
        }
    }
    const auto listed = world.ComponentsOfType(ComponentTypeId::Of<ScnMarker>());
    std::vector<const Component*> actual(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(expected.size(), 3u);  // the template's lid and the two instances'
    EXPECT_EQ(actual, expected);
}

// A scene holding a component that cannot be copied is read from its file at every build, alike.
TEST_F(SceneBlueprintTest, ASceneThatCannotBeCopiedIsReadEachTime) {
    WriteScene("Level", R"([{"name": "A", "components": [{"type": "ScnUnique", "label": "only"}]},
                            {"name": "B", "instance": "@Crate"}])");
    SceneFileLoader& loader = Mount();
    const std::string first = SceneDumper::Dump(*Build(loader));
    EXPECT_EQ(SceneDumper::Dump(*Build(loader)), first);
    EXPECT_EQ(SceneDumper::Dump(*Build(loader)), first);
    EXPECT_EQ(loader.BlueprintsCopied(), 0u);
}

// A file that breaks after a good build is reported exactly as a world that never built it reports it:
// the blueprint of the good file is not used for the broken one.
TEST_F(SceneBlueprintTest, AFileBrokenAfterAGoodBuildGivesTheSameProblems) {
    WriteScene("Level", levelObjects);
    SceneFileLoader& loader = Mount();
    Build(loader);
    WriteScene("Level", R"([{"name": "One", "instance": "@Crate",
                             "overrides": [{"path": "Nowhere", "type": "ScnHolder", "number": 1}]},
                            {"name": "Pointer", "components": [{"type": "ScnHolder", "object": "/Gone"}]}])");
    std::vector<std::string> problems;
    Scene broken(world, "Level", Scene::Kind::Regular);
    EXPECT_FALSE(loader.BuildScene("Level", broken, problems));

    World fresh;
    std::vector<std::string> freshProblems;
    Scene freshScene(fresh, "Level", Scene::Kind::Regular);
    EXPECT_FALSE(SceneFileLoader::Mount(fresh, content).BuildScene("Level", freshScene, freshProblems));
    EXPECT_EQ(problems, freshProblems);
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_EQ(loader.BlueprintsCopied(), 0u);
}

}  // namespace
}  // namespace horde::test
