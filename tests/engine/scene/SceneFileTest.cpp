/*
 * Takes scene and template files through loading, instantiating, saving and dumping, and checks
 * that references, defaults and editor events survive each way. The fixture writes one scene and
 * two templates that refer to each other and mounts them; tests then build into a scene of their
 * own or load through the world. Event tests read ScnRecorder::Journal(), a static list shared by
 * all recorders, which holds the recorded calls in the order they ran.
 */
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/SceneDumper.h"
#include "engine/scene/SceneFileWriter.h"

namespace horde::test {
namespace {

// Written as the writer writes: only what differs from the defaults, so saving gives the same JSON.
const char* const roundScene = R"({"scene": "Round", "objects": [
  {"name": "Player", "tag": "Player", "layer": 13, "position": [0, 1.5, -2], "rotation": [0, 90, 0],
   "components": [{"type": "ScnHolder", "number": 5, "object": "/Level/Door", "spot": "/Level",
                   "marker": "/Level/Door:ScnMarker", "anyMarker": "/Level/Door:ScnMarker", "prefab": "@Zombie",
                   "list": ["/Level", null, "@Zombie/Head"],
                   "spawns": [{"count": 2, "point": "/Level/Door"}, {}],
                   "onFire": [{"target": "/Level/Door", "call": "ScnRecorder.Count", "arg": 3},
                              {"target": "/Level", "call": "SetActive", "arg": false},
                              {"target": "/Level/Door", "call": "ScnRecorder.Point", "arg": "/Player"}]}],
   "children": [{"name": "Gun", "active": false, "rotation": [10, 20, 30], "scale": [2, 2, 0.5]}]},
  {"name": "Level",
   "components": [{"type": "ScnRecorder", "enabled": false}],
   "children": [{"name": "Door", "components": [{"type": "ScnMarker", "label": "door"}, {"type": "ScnRecorder"}]}]}
]})";

// Paths here start at the template's own root, so "/Zombie/Head" is the child below, while
// "@Bullet" names another template. Loading Zombie therefore brings Bullet into the store as well.
const char* const zombieTemplate = R"({"template": "Zombie", "object":
  {"name": "Zombie", "layer": 13,
   "components": [{"type": "ScnHolder", "object": "/Zombie/Head", "spot": "/Zombie",
                   "marker": "/Zombie/Head:ScnMarker", "prefab": "@Bullet", "anyMarker": "@Bullet:ScnMarker",
                   "spawns": [{"point": "/Zombie/Head"}],
                   "onFire": [{"target": "/Zombie/Head", "call": "SetActive", "arg": false},
                              {"target": "/Zombie", "call": "ScnRecorder.Point", "arg": "/Zombie/Head"}]},
                  {"type": "ScnRecorder"}],
   "children": [{"name": "Head", "position": [0, 1.7, 0], "components": [{"type": "ScnMarker"}]}]}})";

// The marker component is needed by Zombie's "@Bullet:ScnMarker"; without it that reference would
// have nothing to resolve to.
const char* const bulletTemplate =
    R"({"template": "Bullet", "object": {"name": "Bullet", "components": [{"type": "ScnMarker"}]}})";

// Writes its files and mounts them in the constructor, so every test of this fixture starts with a
// loader that can find Round, Zombie and Bullet.
class SceneFileTest : public ContentFixture {
protected:
    SceneFileTest() {
        Write("scenes/Round.json", roundScene);
        Write("templates/Zombie.json", zombieTemplate);
        Write("templates/Bullet.json", bulletTemplate);
        loader = &Mount();
    }
    // Gives the root that the loader holds for this name. A template that a scene has already
    // brought in comes back as the same object, which lets tests compare references with it by
    // address.
    GameObject& Template(const std::string& name) {
        GameObject* root = loader->LoadTemplate(name).Get();
        EXPECT_NE(root, nullptr);
        return *root;
    }
    // Points at what Mount() returned by reference; set in the constructor, so it is never null
    // inside a test.
    SceneFileLoader* loader = nullptr;
};

TEST_F(SceneFileTest, ASavedSceneAndTemplateEqualTheirFiles) {
    // This scene is a local object filled directly by the loader. It is not loaded through the
    // world and no step runs, so the writer sees it just as the file described it.
    Scene staging(world, "Round", Scene::Kind::Regular);
    std::vector<std::string> problems;
    ASSERT_TRUE(loader->BuildScene("Round", staging, problems)) << problems.front();
    // Both sides are parsed and compared as values, so key order and spacing do not matter, and a
    // whole number such as 0 equals 0.0.
    EXPECT_EQ(nlohmann::json::parse(JsonText(SceneFileWriter::WriteScene(staging, problems))),
              nlohmann::json::parse(roundScene));
    EXPECT_EQ(nlohmann::json::parse(JsonText(SceneFileWriter::WriteTemplate(Template("Zombie"), problems))),
              nlohmann::json::parse(zombieTemplate));
    // The message after << is evaluated only when the check fails, and then the list has at least
    // one entry for front() to return.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SceneFileTest, SavingWritesWhatDiffersFromTheDefaults) {
    GameObject& root = world.CreateTemplate("Made");
    GameObject& child = world.CreateObject("Child", &root);
    child.SetTag("Enemy");
    ScnHolder& holder = root.AddComponent<ScnHolder>();
    holder.number = 7;
    holder.object = child;
    std::vector<std::string> problems;
    // Poses, layers, the root's tag and the holder's other fields were left alone, so they must be
    // absent. The one reference becomes a path from the template's root, "/Made/Child".
    EXPECT_EQ(nlohmann::json::parse(JsonText(SceneFileWriter::WriteTemplate(root, problems))),
              nlohmann::json::parse(R"({"template": "Made", "object": {"name": "Made",
                  "components": [{"type": "ScnHolder", "number": 7, "object": "/Made/Child"}],
                  "children": [{"name": "Child", "tag": "Enemy"}]}})"));
}

TEST_F(SceneFileTest, AReferenceOutsideWhatAFileCanNameIsSavedAsNullWithAProblem) {
    // The loaded scene gives Stranger a place to live outside the template; its name, "Empty",
    // comes back in the expected problem.
    world.RegisterScene("Empty", [](Scene&) { return true; });
    world.LoadSceneNow("Empty");
    GameObject& stranger = world.CreateObject("Stranger");
    GameObject& root = world.CreateTemplate("Made");
    root.AddComponent<ScnHolder>().object = stranger;
    std::vector<std::string> problems;
    const Json saved = SceneFileWriter::WriteTemplate(root, problems);
    // Only "type" is left in the component. The reference is dropped to null, null is the field's
    // default, and defaults are not written, so there is no "object" key at all.
    EXPECT_EQ(saved["object"]["components"][0].size(), 1u) << "the empty reference is the default";
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "/Stranger is an object of scene \"Empty\", which a file cannot refer to; saved as null"}));
}

TEST_F(SceneFileTest, EveryReferenceKindResolvesInAScene) {
    // LoadScene is followed by a step before the active scene is checked, unlike LoadSceneNow,
    // whose result other tests use at once.
    ASSERT_TRUE(world.LoadScene("Round"));
    world.Step(0.02f);
    ASSERT_EQ(world.ActiveSceneName(), "Round");
    GameObject* level = world.Find("/Level");
    GameObject* door = world.Find("/Level/Door");
    ASSERT_TRUE(level && door);
    GameObject& zombie = Template("Zombie");
    const ScnHolder& holder = *world.Find("/Player")->GetComponent<ScnHolder>();

    EXPECT_EQ(holder.object.Get(), door);
    EXPECT_EQ(holder.spot.Get(), &level->transform());
    EXPECT_EQ(holder.marker.Get(), door->GetComponent<ScnMarker>());
    EXPECT_EQ(holder.anyMarker.Get(), door->GetComponent<ScnMarker>()) << "found through its base type";
    EXPECT_EQ(holder.prefab.Get(), &zombie);
    // The null in the file keeps its place as an empty reference, so the entries after it stay at
    // their index: "@Zombie/Head" is still number 2.
    ASSERT_EQ(holder.list.size(), 3u);
    EXPECT_EQ(holder.list[0].Get(), level);
    EXPECT_FALSE(holder.list[1]);
    EXPECT_EQ(holder.list[2].Get(), zombie.FindChild("Head"));
    ASSERT_EQ(holder.spawns.size(), 2u);
    EXPECT_EQ(holder.spawns[0].point.Get(), &door->transform());
    EXPECT_EQ(holder.spawns[1].count, 1) << "a record's missing fields keep its defaults";
    EXPECT_EQ(holder.onFire.calls[0].target.Get(), door);
    // std::get throws if the variant holds another type, so this also proves that "/Player" was
    // read as an object reference and not as plain text.
    EXPECT_EQ(std::get<Ref<GameObject>>(holder.onFire.calls[2].argument).Get(), world.Find("/Player"));

    const GameObject* gun = world.Find("/Player")->FindChild("Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->IsActiveSelf());
    EXPECT_NEAR(gun->transform().GetLocalEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_FALSE(level->GetComponent<ScnRecorder>()->IsEnabled());
}

TEST_F(SceneFileTest, ReferencesInsideAnInstantiatedTemplatePointIntoEachCopy) {
    world.RegisterScene("Empty", [](Scene&) { return true; });
    world.LoadSceneNow("Empty");
    GameObject& zombie = Template("Zombie");
    GameObject& bullet = Template("Bullet");
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    GameObject* first = world.Instantiate(zombie, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* second = world.Instantiate(zombie, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(first && second);

    // Both copies are checked because a reference left pointing into the template, or into the
    // other copy, would look right if only one were examined.
    for (GameObject* copy : {first, second}) {
        GameObject* head = copy->FindChild("Head");
        const ScnHolder& holder = *copy->GetComponent<ScnHolder>();
        EXPECT_EQ(holder.object.Get(), head);
        EXPECT_EQ(holder.spot.Get(), &copy->transform());
        EXPECT_EQ(holder.marker.Get(), head->GetComponent<ScnMarker>());
        EXPECT_EQ(holder.spawns[0].point.Get(), &head->transform()) << "inside a record in a list";
        EXPECT_EQ(holder.onFire.calls[0].target.Get(), head) << "an editor event's target";
        EXPECT_EQ(std::get<Ref<GameObject>>(holder.onFire.calls[1].argument).Get(), head)
            << "an editor event's argument";
        EXPECT_EQ(holder.prefab.Get(), &bullet) << "another template stays that template";
        EXPECT_EQ(holder.anyMarker.Get(), bullet.GetComponent<ScnMarker>());
    }

    // The first call switches off the copy's own head and leaves no journal entry; the second is
    // recorded. Both copies have the path "/Zombie", so the journal cannot tell them apart, and
    // the active flags of all three heads show that only this copy was touched.
    first->GetComponent<ScnHolder>()->onFire.Invoke();
    EXPECT_FALSE(first->FindChild("Head")->IsActiveSelf());
    EXPECT_TRUE(second->FindChild("Head")->IsActiveSelf());
    EXPECT_TRUE(zombie.FindChild("Head")->IsActiveSelf());
    EXPECT_EQ(ScnRecorder::Journal(), (std::vector<std::string>{"/Zombie Point /Zombie/Head"}));
}

TEST_F(SceneFileTest, AFileTemplateInstantiatesLikeOneBuiltInCode) {
    world.RegisterScene("Empty", [](Scene&) { return true; });
    world.LoadSceneNow("Empty");
    GameObject* copy = world.Instantiate(Template("Zombie"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_EQ(copy->GetLayer(), 13);
    EXPECT_NEAR(copy->FindChild("Head")->transform().GetPosition().y, 1.7f, 1e-5f);
    // Only Zombie was asked for; Bullet came in through its "@Bullet" references. The instantiated
    // copy belongs to the scene and adds no root to the store.
    EXPECT_EQ(world.TemplateStore().GetRoots().size(), 2u) << "Zombie and the Bullet it refers to";
}

// Uses the base fixture directly, since the scene is written in the test and needs none of the
// files SceneFileTest prepares.
TEST_F(ContentFixture, AnEditorEventMakesItsCallsInOrder) {
    WriteScene("Events", R"([
      {"name": "A", "components": [{"type": "ScnRecorder"}, {"type": "ScnHolder", "onFire": [
        {"target": "/A", "call": "ScnRecorder.Ping"},
        {"target": "/B", "call": "ScnRecorder.Count", "arg": 2},
        {"target": "/A", "call": "Say", "arg": "hi"},
        {"target": "/B", "call": "SetActive", "arg": false},
        {"target": "/B", "call": "ScnRecorder.Scale", "arg": 0.5},
        {"target": "/A", "call": "ScnRecorder.Flag", "arg": true},
        {"target": "/A", "call": "ScnRecorder.Point", "arg": "/B"}],
       "onValue": [{"target": "/B", "call": "ScnRecorder.Count"}, {"target": "/A", "call": "ScnRecorder.Ping"}]}]},
      {"name": "B", "components": [{"type": "ScnRecorder"}]}])");
    Mount();
    ASSERT_TRUE(world.LoadSceneNow("Events"));
    const ScnHolder& holder = *world.Find("/A")->GetComponent<ScnHolder>();
    GameObject* b = world.Find("/B");

    // Seven calls give six entries, because SetActive is not journaled. B is switched off by the
    // fourth call, yet "/B Scale 0.500000" from the fifth must still appear.
    holder.onFire.Invoke();
    EXPECT_EQ(ScnRecorder::Journal(),
              (std::vector<std::string>{"/A Ping", "/B Count 2", "/A Say hi", "/B Scale 0.500000",
                                        "/A Flag true", "/A Point /B"}))
        << "calls reach a target that an earlier call deactivated";
    // The journal does not show the SetActive call, so its effect is checked on the object itself.
    EXPECT_FALSE(b->IsActiveSelf());

    // The journal is static and still holds the entries of onFire; without clearing it the next
    // comparison would see both events.
    ScnRecorder::Journal().clear();
    // Count has no "arg" in the file, so it receives the 7 passed here, while Ping takes no value
    // and runs without it. The text names the event's owner and field, which the next test finds
    // at the start of a log message.
    holder.onValue.Invoke(OperationArgument{7}, "/A: ScnHolder.onValue");
    EXPECT_EQ(ScnRecorder::Journal(), (std::vector<std::string>{"/B Count 7", "/A Ping"}))
        << "the caller's value goes to calls that take one and have none of their own";
}

TEST_F(ContentFixture, AnEditorEventSkipsACallWhoseTargetIsGone) {
    WriteScene("Events", R"([
      {"name": "A", "components": [{"type": "ScnRecorder"}, {"type": "ScnHolder", "onFire": [
        {"target": "/B", "call": "ScnRecorder.Ping"}, {"target": "/A", "call": "ScnRecorder.Ping"}]}]},
      {"name": "B", "components": [{"type": "ScnRecorder"}]}])");
    Mount();
    ASSERT_TRUE(world.LoadSceneNow("Events"));
    // The event's reference to B was resolved when the scene loaded. After the destroy and a step
    // it must read as gone, and the call on A that follows must still run.
    world.Destroy(*world.Find("/B"));
    world.Step(0.02f);
    LogCapture log;
    world.Find("/A")->GetComponent<ScnHolder>()->onFire.Invoke("/A: ScnHolder.onFire");
    EXPECT_EQ(ScnRecorder::Journal(), (std::vector<std::string>{"/A Ping"}));
    EXPECT_TRUE(log.Contains(
        "/A: ScnHolder.onFire: call \"ScnRecorder.Ping\" skipped: its target is not set or is gone"));
}

TEST_F(SceneFileTest, DumpShowsTheTreeWithEveryFieldValue) {
    Scene staging(world, "Round", Scene::Kind::Regular);
    std::vector<std::string> problems;
    ASSERT_TRUE(loader->BuildScene("Round", staging, problems));
    const std::string dump = SceneDumper::Dump(staging);
    // rfind with position 0 can match only at the very start, so a result of 0 means the dump
    // begins with this text. The holder's fields after "spot" are left out of the comparison.
    EXPECT_EQ(dump.rfind("scene Round\n  Player tag=\"Player\" layer=13 active=true position=[0.0,1.5,-2.0] "
                         "rotation=[0.0,90.0,0.0] scale=[1.0,1.0,1.0]\n    - ScnHolder number=5 "
                         "object=\"/Level/Door\" spot=\"/Level\"",
                         0),
              0u)
        << dump;
    // Four spaces put Gun one level below Player, which has two. Unlike a saved file, the dump
    // prints values that equal the defaults, such as the tag "Untagged" and layer 0.
    EXPECT_NE(dump.find("\n    Gun tag=\"Untagged\" layer=0 active=false "), std::string::npos) << dump;
    // A disabled component is marked after its type. Door follows on the next line as a child, at
    // the same indent as Level's component but without the dash.
    EXPECT_NE(
        dump.find(
            "\n  Level tag=\"Untagged\" layer=0 active=true position=[0.0,0.0,0.0] rotation=[0.0,0.0,0.0] "
            "scale=[1.0,1.0,1.0]\n    - ScnRecorder (disabled)\n    Door "),
        std::string::npos)
        << dump;
    // Door is indented by four spaces, so its components stand at six.
    EXPECT_NE(dump.find("      - ScnMarker label=\"door\"\n"), std::string::npos) << dump;
}

}  // namespace
}  // namespace horde::test
