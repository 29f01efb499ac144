/*
 * Feeds broken scene and template files to the loader and checks both the message and what is left
 * in the world. Each parameterised case writes its files, loads a good scene, then tries the
 * broken one: the load must fail, the good scene must stay active, and the first logged problem
 * must match. Separate tests call the loader directly to see several problems of one file
 * together, or to look into the template store after a failure. The last two go to JsonFile alone,
 * for the size limit and for brackets inside strings.
 */
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/JsonFile.h"

namespace horde::test {
namespace {

// A case is one bad scene plus the templates it needs. The problem text is compared as a prefix,
// so a case can stop before a long or variable ending; InstanceOfAMissingTemplate, for instance,
// ends right after "instance: ".
struct BrokenFile {
    const char* name;
    /// The objects of scenes/Broken.json, or the whole file when it starts with '!'.
    std::string scene;
    /// templates/<first>.json objects, by template name.
    std::vector<std::pair<std::string, std::string>> templates;
    /// The first problem the load must report, in full or as its start.
    std::string problem;
};

// A valid object that WriteScene cases get in front of their own. It serves as a target for
// references to /Good, as the sibling that DuplicateRoots collides with, and as proof that valid
// parts of a failed scene are dropped too. Its marker matters: one case refers to /Good:ScnMarker,
// and another needs an object that has no ScnRecorder.
const std::string good = R"({"name": "Good", "components": [{"type": "ScnMarker"}]})";

// Gives a list that starts with the good object and opens depth further lists inside it. The
// file's own object and this outer list add two levels, so a depth of 200 reaches 202, well past
// the limit of 128. The depth must not be negative, since it is converted to an unsigned count for
// the closing brackets.
std::string DeepObjects(int depth) {
    std::string text = "[" + good;
    for (int i = 0; i < depth; ++i) {
        text += ", [";
    }
    return text + std::string(static_cast<std::size_t>(depth), ']') + "]";
}

class SceneFileBrokenTest : public ContentFixture, public ::testing::WithParamInterface<BrokenFile> {};

// The order of the steps matters. The files are written before the loads that read them, and the
// scene Before is loaded first so that there is an active scene for the failed load to leave
// alone. The log is then examined as a list in which the first line is the cause and later ones
// are consequences.
TEST_P(SceneFileBrokenTest, FailsWithItsMessageAndKeepsNothing) {
    const BrokenFile& broken = GetParam();
    // The mark itself is cut off before writing. A scene of just "!" therefore writes an empty
    // file, which is what NotAnObject uses.
    if (broken.scene.starts_with('!')) {
        Write("scenes/Broken.json", broken.scene.substr(1));
    } else {
        // The good object takes index 0, so the object under test is objects[1] in the expected
        // messages. The text is put in unchecked, commas and brackets included.
        WriteScene("Broken", "[" + good + ", " + broken.scene + "]");
    }
    for (const auto& [name, object] : broken.templates) {
        WriteTemplate(name, object);
    }
    WriteScene("Before", R"([{"name": "Kept"}])");
    Mount();
    // Without this scene the checks below could not tell a load that keeps the old scene from one
    // that leaves the world empty, so a failure here ends the test.
    ASSERT_TRUE(world.LoadSceneNow("Before"));

    // The capture begins after the good load, so lines logged by that load are not taken for
    // problems of the broken scene.
    LogCapture log;
    EXPECT_FALSE(world.LoadSceneNow("Broken"));
    EXPECT_EQ(world.ActiveSceneName(), "Before");
    EXPECT_NE(world.Find("/Kept"), nullptr);
    // The good object is valid in itself, so finding it here would mean that a partly built scene
    // had reached the world.
    EXPECT_EQ(world.Find("/Good"), nullptr) << "nothing of the broken scene is kept";

    std::vector<std::string> problems;
    for (const std::string& line : log.Texts()) {
        // Lines with this text report the failed build as a whole and name no cause of their own,
        // so they are left out before the first problem is picked.
        if (line.find("failed to build") == std::string::npos) {
            problems.push_back(line);
        }
    }
    // Both front() and the loop below rely on at least one problem, and a load that fails without
    // a reason is a failure of the test too.
    ASSERT_FALSE(problems.empty());
    // substr stops at the end of the line, so a message shorter than the expected text compares
    // unequal instead of throwing.
    EXPECT_EQ(problems.front().substr(0, broken.problem.size()), broken.problem) << problems.front();
    // Lines after the first only say which file that uses a broken template failed with it.
    for (std::size_t i = 1; i < problems.size(); ++i) {
        // When a template is at fault, its own file is named first and the scene that uses it
        // follows with a line of this form. An unrelated second problem in a case would fail here,
        // so a case should contain a single mistake.
        EXPECT_NE(problems[i].find("did not load (see the problems of templates/"), std::string::npos)
            << problems[i];
    }
}

// A message names the file, then the object's path, then the field, with list positions counted
// from 0: spawns[1].count is the count of the second record. A template's fault is reported under
// the template's file. In TemplateCycle, Loop1 refers to Loop2, whose list refers back, so the
// message belongs to Loop2, where the circle closes. The "index": 1 of an override means the
// second component of that type, and Box has one, so it is refused. "@Zombie/Tail" means an object
// inside a template, which a reference may name but an instance may not.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneFileBrokenTest,
    ::testing::Values(
        BrokenFile{"BadJson",
                   "!{\"scene\": \"Broken\", \"objects\": [}",
                   {},
                   "scenes/Broken.json: not valid JSON: parse error at line 1, column 33"},
        BrokenFile{
            "DuplicateKey",
            R"({"name": "A", "components": [{"type": "ScnHolder", "number": 1, "number": 2}]})",
            {},
            "scenes/Broken.json: line 1: the key \"number\" appears twice in one object; give each key once"},
        BrokenFile{"NotAnObject", "!", {}, "scenes/Broken.json: not valid JSON"},
        BrokenFile{"SceneNameDiffers",
                   "!{\"scene\": \"Other\", \"objects\": []}",
                   {},
                   "scenes/Broken.json: scene: expected \"Broken\", the name of the file, found the string "
                   "\"Other\""},
        BrokenFile{"TooDeep",
                   "!{\"scene\": \"Broken\", \"objects\": " + DeepObjects(200) + "}",
                   {},
                   "scenes/Broken.json: line 1: lists and objects are nested more than 128 deep"},
        BrokenFile{"UnknownType",
                   R"({"name": "A", "components": [{"type": "ScnMarker"}, {"type": "NoSuchType"}]})",
                   {},
                   "scenes/Broken.json: /A: components[1]: unknown component type \"NoSuchType\""},
        BrokenFile{"TransformAsComponent",
                   R"({"name": "A", "components": [{"type": "Transform"}]})",
                   {},
                   "scenes/Broken.json: /A: components[0]: the transform is not a listed component"},
        BrokenFile{"UnknownField",
                   R"({"name": "A", "components": [{"type": "ScnHolder", "nmber": 3}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.nmber: unknown field; ScnHolder has the fields number, "
                   "object"},
        BrokenFile{"WrongKind",
                   R"({"name": "A", "children": [{"name": "B", "components": [
                       {"type": "ScnHolder", "number": "three"}]}]})",
                   {},
                   "scenes/Broken.json: /A/B: ScnHolder.number: expected int, found the string \"three\""},
        BrokenFile{"WrongKindInARecord",
                   R"({"name": "A", "components": [{"type": "ScnHolder", "spawns": [{}, {"count": true}]}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.spawns[1].count: expected int, found true"},
        BrokenFile{"WrongKindOnTheObject",
                   R"({"name": "A", "layer": 40})",
                   {},
                   "scenes/Broken.json: /A: layer: expected layer from 0 to 31, found the number 40"},
        BrokenFile{"UnknownObjectKey",
                   R"({"name": "A", "colour": [1, 0, 0]})",
                   {},
                   "scenes/Broken.json: /A: colour: unknown key; an object has"},
        BrokenFile{"MissingName",
                   R"({"tag": "Player"})",
                   {},
                   "scenes/Broken.json: objects[1]: an object needs a \"name\""},
        BrokenFile{"SlashInName",
                   R"({"name": "A/B"})",
                   {},
                   "scenes/Broken.json: objects[1].name: \"A/B\": a name cannot hold '/' or ':'"},
        BrokenFile{"DuplicateRoots",
                   R"({"name": "Good"})",
                   {},
                   "scenes/Broken.json: objects[1].name: a sibling is named \"Good\" too"},
        BrokenFile{"DuplicateChildren",
                   R"({"name": "A", "children": [{"name": "B"}, {"name": "C"}, {"name": "B"}]})",
                   {},
                   "scenes/Broken.json: /A: children[2].name: a sibling is named \"B\" too"},
        BrokenFile{"UnresolvedPath",
                   R"({"name": "A", "components": [{"type": "ScnHolder", "object": "/Good/Nowhere"}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.object: no object at \"/Good/Nowhere\" in this scene"},
        BrokenFile{"RelativePathInAScene",
                   R"({"name": "A", "components": [{"type": "ScnHolder", "list": [null, "Good"]}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.list[1]: expected a path from the root (\"/A/B\") or a "
                   "template (\"@Name\"), found \"Good\""},
        BrokenFile{"ComponentMissingOnTarget",
                   R"({"name": "A", "components": [{"type": "ScnHolder", "marker": "/A"}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.marker: expected reference to a ScnMarker "
                   "(\"/A/B:ScnMarker\"), "
                   "but /A has no such component"},
        BrokenFile{"ComponentOfAnotherType",
                   R"({"name": "A", "components": [{"type": "ScnHolder", "marker": "/A:ScnHolder"}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.marker: expected reference to a ScnMarker "
                   "(\"/A/B:ScnMarker\"), "
                   "but /A has no ScnHolder that is one"},
        BrokenFile{"ObjectFieldGivenAComponent",
                   R"({"name": "A", "components": [{"type": "ScnHolder", "object": "/Good:ScnMarker"}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.object: expected reference to an object"},
        BrokenFile{"MissingTemplate",
                   R"({"name": "A", "components": [{"type": "ScnHolder", "prefab": "@Nope"}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.prefab: no template named \"Nope\" (there is no "
                   "templates/Nope.json)"},
        BrokenFile{
            "TemplateNameLeavingTheFolder",
            R"({"name": "A", "components": [{"type": "ScnHolder", "prefab": "@../../etc/passwd"}]})",
            {},
            "scenes/Broken.json: /A: ScnHolder.prefab: \"@../../etc/passwd\" does not name a template"},
        BrokenFile{"TemplateWithoutTheObject",
                   R"({"name": "A", "components": [{"type": "ScnHolder", "prefab": "@Zombie/Tail"}]})",
                   {{"Zombie", R"({"name": "Zombie", "children": [{"name": "Head"}]})"}},
                   "scenes/Broken.json: /A: ScnHolder.prefab: template \"Zombie\" has no object \"Tail\""},
        BrokenFile{
            "TemplateReferringToItself",
            R"({"name": "A", "components": [{"type": "ScnHolder", "prefab": "@Zombie"}]})",
            {{"Zombie", R"({"name": "Zombie", "components": [{"type": "ScnHolder", "prefab": "@Zombie"}]})"}},
            "templates/Zombie.json: /Zombie: ScnHolder.prefab: template \"Zombie\" refers to itself"},
        BrokenFile{
            "TemplateCycle",
            R"({"name": "A", "components": [{"type": "ScnHolder", "prefab": "@Loop1"}]})",
            {{"Loop1", R"({"name": "Loop1", "components": [{"type": "ScnHolder", "prefab": "@Loop2"}]})"},
             {"Loop2", R"({"name": "Loop2", "components": [{"type": "ScnHolder", "list": ["@Loop1"]}]})"}},
            "templates/Loop2.json: /Loop2: ScnHolder.list[0]: template cycle Loop1 -> Loop2 -> Loop1"},
        BrokenFile{
            "TemplateRootNamedOtherwise",
            R"({"name": "A", "components": [{"type": "ScnHolder", "prefab": "@Zombie"}]})",
            {{"Zombie", R"({"name": "Walker"})"}},
            "templates/Zombie.json: /Walker: the root of template \"Zombie\" must be named \"Zombie\""},
        BrokenFile{
            "SceneObjectPathInATemplate",
            R"({"name": "A", "components": [{"type": "ScnHolder", "prefab": "@Zombie"}]})",
            {{"Zombie", R"({"name": "Zombie", "components": [{"type": "ScnHolder", "object": "/Good"}]})"}},
            "templates/Zombie.json: /Zombie: ScnHolder.object: no object at \"/Good\" in this template (its "
            "paths start at its root, \"/Zombie\")"},
        BrokenFile{"EventCallUnknownOperation",
                   R"({"name": "A", "components": [{"type": "ScnRecorder"},
                       {"type": "ScnHolder", "onFire": [{"target": "/A", "call": "ScnRecorder.Pong"}]}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.onFire[0].call: ScnRecorder has no operation \"Pong\""},
        BrokenFile{
            "EventCallTargetWithoutTheType",
            R"({"name": "A", "components": [
                       {"type": "ScnHolder", "onFire": [{"target": "/Good", "call": "ScnRecorder.Ping"}]}]})",
            {},
            "scenes/Broken.json: /A: ScnHolder.onFire[0].call: /Good has no ScnRecorder component to call"},
        BrokenFile{"EventArgumentOfTheWrongKind",
                   R"({"name": "A", "components": [{"type": "ScnRecorder"},
                       {"type": "ScnHolder", "onFire": [{"target": "/A", "call": "ScnRecorder.Count", "arg": "x"}]}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.onFire[0].arg: expected int, found the string \"x\""},
        BrokenFile{"EventArgumentMissing",
                   R"({"name": "A", "components": [{"type": "ScnRecorder"},
                       {"type": "ScnHolder", "onFire": [{"target": "/A", "call": "SetActive"}]}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.onFire[0]: SetActive takes bool; give it as \"arg\""},
        BrokenFile{"EventArgumentNotTaken",
                   R"({"name": "A", "components": [{"type": "ScnRecorder"},
                       {"type": "ScnHolder", "onFire": [{"target": "/A", "call": "ScnRecorder.Ping", "arg": 1}]}]})",
                   {},
                   "scenes/Broken.json: /A: ScnHolder.onFire[0].arg: this operation takes no argument"},
        BrokenFile{"InstanceOfAMissingTemplate",
                   R"({"name": "A", "instance": "@Nowhere"})",
                   {},
                   "scenes/Broken.json: /A: instance: "},
        BrokenFile{"InstanceOfATemplateChild",
                   R"({"name": "A", "instance": "@Box/Lid"})",
                   {{"Box", R"({"name": "Box", "children": [{"name": "Lid"}]})"}},
                   "scenes/Broken.json: /A: instance: expected a template, \"@Name\", found the string "
                   "\"@Box/Lid\""},
        BrokenFile{"OverrideOfAnObjectTheTemplateLacks",
                   R"({"name": "A", "instance": "@Box", "overrides": [{"path": "Hinge", "active": false}]})",
                   {{"Box", R"({"name": "Box", "children": [{"name": "Lid"}]})"}},
                   "scenes/Broken.json: /A: overrides[0].path: the instance has no object \"Hinge\""},
        BrokenFile{
            "OverrideOfAComponentTheTemplateLacks",
            R"({"name": "A", "instance": "@Box", "overrides": [{"path": "Lid", "type": "ScnHolder"}]})",
            {{"Box",
              R"({"name": "Box", "children": [{"name": "Lid", "components": [{"type": "ScnMarker"}]}]})"}},
            "scenes/Broken.json: /A: overrides[0]: /A/Lid has no component ScnHolder"},
        BrokenFile{"OverrideOfASecondComponentOfAType",
                   R"({"name": "A", "instance": "@Box", "overrides": [{"type": "ScnMarker", "index": 1}]})",
                   {{"Box", R"({"name": "Box", "components": [{"type": "ScnMarker"}]})"}},
                   "scenes/Broken.json: /A: overrides[0]: /A has no component #1 of type ScnMarker"},
        BrokenFile{"OverrideOfAnUnknownField",
                   R"({"name": "A", "instance": "@Box", "overrides": [{"type": "ScnMarker", "lable": "x"}]})",
                   {{"Box", R"({"name": "Box", "components": [{"type": "ScnMarker"}]})"}},
                   "scenes/Broken.json: /A: ScnMarker.lable: unknown field; ScnMarker has the fields label"},
        BrokenFile{"OverridesOnAPlainObject",
                   R"({"name": "A", "overrides": []})",
                   {},
                   "scenes/Broken.json: /A: overrides: only an instance of a template"},
        BrokenFile{"TemplateThatIsAnInstanceOfItself",
                   R"({"name": "A", "instance": "@Loop"})",
                   {{"Loop", R"({"name": "Loop", "children": [{"name": "Inner", "instance": "@Loop"}]})"}},
                   "templates/Loop.json: /Loop/Inner: instance: template \"Loop\" refers to itself"}),
    [](const ::testing::TestParamInfo<BrokenFile>& param) { return std::string(param.param.name); });

// One mistake must not hide the others: the file has four, and all four are expected in one build.
// The list is compared exactly, including its order. The unknown type of components[1] comes
// before the wrong number of components[0], and the unresolved reference comes last.
TEST_F(ContentFixture, EveryProblemOfAFileIsReportedOnItsOwnLine) {
    WriteScene("Broken", R"([{"name": "A", "layer": -1, "components": [
        {"type": "ScnHolder", "number": 1.5, "object": "/B"}, {"type": "Nope"}]}])");
    SceneFileLoader& loader = Mount();
    // Building into a separate scene, without loading it into the world, gives the problems back
    // as a list, so no log has to be searched.
    Scene staging(world, "Broken", Scene::Kind::Regular);
    std::vector<std::string> problems;
    EXPECT_FALSE(loader.BuildScene("Broken", staging, problems));
    // A layer of -1 tests the lower end of the range, where the parameterised cases use 40 for the
    // upper one. The value 1.5 is refused for an int field rather than rounded.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "scenes/Broken.json: /A: layer: expected layer from 0 to 31, found the number -1",
                            "scenes/Broken.json: /A: components[1]: unknown component type \"Nope\"",
                            "scenes/Broken.json: /A: ScnHolder.number: expected int, found the number 1.5",
                            "scenes/Broken.json: /A: ScnHolder.object: no object at \"/B\" in this scene",
                        }));
}

// The mistake sits in the child Head while the root is valid, so a store that took in the root
// before its children were checked would be caught by the last line.
TEST_F(ContentFixture, ABrokenTemplateNeverReachesTheStore) {
    WriteTemplate("Zombie", R"({"name": "Zombie", "children": [{"name": "Head", "layer": "high"}]})");
    SceneFileLoader& loader = Mount();
    LogCapture log;
    // The template is asked for by name, without a scene that uses it, and its problem goes to the
    // log because this call has no list to fill.
    EXPECT_FALSE(loader.LoadTemplate("Zombie"));
    EXPECT_TRUE(log.Contains("templates/Zombie.json: /Zombie/Head: layer: expected layer from 0 to 31"));
    EXPECT_TRUE(world.TemplateStore().GetRoots().empty());
}

// The text is one byte over the limit and consists of spaces, which is not valid JSON either. The
// size message can therefore come first only if the length is looked at before the text is parsed.
TEST(JsonFileTest, RefusesFilesLargerThanTheLimitBeforeParsing) {
    std::vector<std::string> problems;
    const std::string huge(JsonFile::maxBytes + 1, ' ');
    EXPECT_FALSE(JsonFile::Parse(huge, "scenes/Huge.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 can match just at the start, so a result of 0 means that the message
    // begins with this text. The limit is 64 * 1024 * 1024 = 67108864 bytes, and the file is given
    // as one more.
    EXPECT_EQ(
        problems.front().rfind("scenes/Huge.json: the file is 67108865 bytes, more than the 67108864", 0),
        0u);
}

// Either run of 500 brackets would pass the limit of 128 if it were counted as nesting. The
// escaped quote between them checks that the string is not taken to end there, which would leave
// the 500 braces outside it.
TEST(JsonFileTest, BracketsInsideStringsDoNotCountAsNesting) {
    std::vector<std::string> problems;
    const std::string text = "{\"a\": \"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}";
    const auto parsed = JsonFile::Parse(text, "x.json", problems);
    ASSERT_TRUE(parsed) << problems.front();
    // The escape \" is two characters in the file but one in the value, so the size is 500 + 1 +
    // 500 = 1001.
    EXPECT_EQ(parsed->at("a").get<std::string>().size(), 1001u);
}

}  // namespace
}  // namespace horde::test
