#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Json.h"
#include "engine/scene/SceneDumper.h"
#include "engine/scene/SceneFileWriter.h"

namespace horde::test {
namespace {

/// A scene that uses every path of the reader: keys of objects, components of each field kind,
/// references forwards and backwards, templates with overrides and additions, nested instances.
struct RebuiltScene {
    const char* name;
    std::string objects;
};

const char* const crateTemplate = R"({"name": "Crate", "layer": 4, "tag": "Loot",
  "components": [{"type": "ScnMarker", "label": "crate"},
                 {"type": "ScnHolder", "number": 2, "object": "/Crate/Lid", "marker": "/Crate"}],
  "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "ScnMarker", "label": "lid"}]}]})";

const char* const stackTemplate = R"({"name": "Stack", "children": [
  {"name": "Bottom", "instance": "@Crate"},
  {"name": "Top", "instance": "@Crate", "position": [0, 2, 0],
   "overrides": [{"path": "Lid", "type": "ScnMarker", "label": "top lid"}]}]})";

const RebuiltScene rebuiltScenes[] = {
    {"plain objects", R"([{"name": "A", "tag": "T", "layer": 7, "active": false, "position": [1, 2, 3],
                          "rotation": [0, 90, 0], "scale": [2, 2, 2]},
                         {"name": "B", "children": [{"name": "C", "children": [{"name": "D"}]}]}])"},
    {"every field kind", R"([{"name": "Holder", "components": [{"type": "ScnHolder", "number": 5,
        "object": "/Target", "spot": "/Target/Child", "marker": "/Target:ScnMarker", "anyMarker": "/Target",
        "prefab": "@Crate", "list": ["/Target", null, "@Crate"],
        "spawns": [{"count": 3, "point": "/Target"}, {"point": "/Target/Child"}],
        "onFire": [{"target": "/Target", "call": "ScnRecorder.Count", "arg": 4}]}]},
      {"name": "Target", "components": [{"type": "ScnMarker", "label": "x", "enabled": false},
                                        {"type": "ScnRecorder"}],
       "children": [{"name": "Child"}]}])"},
    {"instances and overrides", R"([{"name": "One", "instance": "@Crate"},
      {"name": "Two", "instance": "@Crate", "layer": 9, "position": [5, 0, 0],
       "overrides": [{"path": "", "type": "ScnHolder", "number": 8, "object": "/Two"},
                     {"path": "Lid", "tag": "Open", "scale": [1, 3, 1]},
                     {"path": "Lid", "type": "ScnMarker", "enabled": false}],
       "components": [{"type": "ScnRecorder"}], "children": [{"name": "Extra"}]},
      {"name": "Pointer", "components": [{"type": "ScnHolder", "object": "/Two/Lid", "marker": "/One"}]}])"},
    {"nested templates", R"([{"name": "Pile", "instance": "@Stack",
       "overrides": [{"path": "Top/Lid", "type": "ScnMarker", "label": "pile lid"}]},
      {"name": "Ref", "components": [{"type": "ScnHolder", "object": "/Pile/Top/Lid"}]}])"},
};

class SceneRebuildTest : public ContentFixture, public ::testing::WithParamInterface<RebuiltScene> {
protected:
    SceneRebuildTest() {
        WriteTemplate("Crate", crateTemplate);
        WriteTemplate("Stack", stackTemplate);
    }

    /// The dump of scene `name` built by `loader`, failing the test on any problem.
    std::string Build(SceneFileLoader& loader, World& into, const std::string& name) {
        Scene scene(into, name, Scene::Kind::Regular);
        std::vector<std::string> problems;
        EXPECT_TRUE(loader.BuildScene(name, scene, problems));
        EXPECT_EQ(problems, std::vector<std::string>{});
        return SceneDumper::Dump(scene);
    }
};

// A restart builds from the kept parse, with the templates already in the store: it must give the same
// scene as the first build, and as a build by another world that starts from nothing.
TEST_P(SceneRebuildTest, EveryBuildOfTheKeptParseGivesTheSameScene) {
    WriteScene("Level", GetParam().objects);
    SceneFileLoader& loader = Mount();
    const std::string first = Build(loader, world, "Level");
    const std::string second = Build(loader, world, "Level");
    const std::string third = Build(loader, world, "Level");
    EXPECT_EQ(loader.FilesParsed(), 1u);
    EXPECT_EQ(loader.BlueprintsCopied(), 2u);  // the later builds copied what the first one read
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, first);

    World other;
    EXPECT_EQ(Build(SceneFileLoader::Mount(other, content), other, "Level"), first);
}

// What is read must be what was written: the scene saved and read back is the same scene, so no field,
// key or override is dropped or misplaced on the way in.
TEST_P(SceneRebuildTest, ASavedSceneReadsBackAsItWas) {
    WriteScene("Level", GetParam().objects);
    SceneFileLoader& loader = Mount();
    Scene scene(world, "Level", Scene::Kind::Regular);
    std::vector<std::string> problems;
    ASSERT_TRUE(loader.BuildScene("Level", scene, problems)) << problems.front();
    const Json saved = SceneFileWriter::WriteScene(scene, problems);
    ASSERT_EQ(problems, std::vector<std::string>{});
    WriteScene("Level", saved.at(SceneFileWriter::OBJECTS).dump());
    World other;  // whose loader has parsed nothing yet
    EXPECT_EQ(Build(SceneFileLoader::Mount(other, content), other, "Level"), SceneDumper::Dump(scene));
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneRebuildTest, ::testing::ValuesIn(rebuiltScenes), [](const auto& param) {
    std::string name = param.param.name;
    for (char& c : name) {
        c = c == ' ' ? '_' : c;
    }
    return name;
});

struct FailedInstance {
    const char* name;
    std::string objects;
    std::vector<std::string> problems;
};

class FailedInstanceTest : public ContentFixture, public ::testing::WithParamInterface<FailedInstance> {};

// An instance whose template is missing leaves no object behind its path: references to it are
// problems, and a sibling may take its name.
TEST_P(FailedInstanceTest, LeavesNothingAtItsPath) {
    WriteScene("Level", GetParam().objects);
    SceneFileLoader& loader = Mount();
    Scene scene(world, "Level", Scene::Kind::Regular);
    std::vector<std::string> problems;
    EXPECT_FALSE(loader.BuildScene("Level", scene, problems));
    EXPECT_EQ(problems, GetParam().problems);
}

const std::string missing =
    "scenes/Level.json: /Gone: instance: no template named \"Missing\" (there is no templates/Missing.json)";

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedInstanceTest,
    ::testing::Values(
        FailedInstance{
            "ReferredTo",
            R"([{"name": "Gone", "instance": "@Missing"},
                           {"name": "B", "components": [{"type": "ScnHolder", "object": "/Gone"}]}])",
            {missing, "scenes/Level.json: /B: ScnHolder.object: no object at \"/Gone\" in this scene"}},
        FailedInstance{"NameTakenBySibling",
                       R"([{"name": "Gone", "instance": "@Missing"}, {"name": "Gone"}])",
                       {missing}},
        FailedInstance{"NestedInAChild",
                       R"([{"name": "P", "children": [{"name": "Gone", "instance": "@Missing"}]},
                           {"name": "B", "components": [{"type": "ScnHolder", "number": "x"}]}])",
                       {"scenes/Level.json: /P/Gone: instance: no template named \"Missing\" (there is no "
                        "templates/Missing.json)",
                        "scenes/Level.json: /B: ScnHolder.number: expected int, found the string \"x\""}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace horde::test
