#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "InstantiateLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneFileLoader.h"

namespace horde::bench {
namespace {

/// A component with a few fields of the common kinds, one of them a reference.
class Prop : public Component {
public:
    static void Reflect(Reflector& r) {
        r.Field("health", &Prop::health);
        r.Field("speed", &Prop::speed);
        r.Field("label", &Prop::label);
        r.Field("offset", &Prop::offset);
        r.Field("target", &Prop::target);
    }
    int health = 100;
    float speed = 1.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    Ref<GameObject> target;
};

/// A temporary content directory, removed with its files.
class Content {
public:
    Content() {
        std::string pattern = (std::filesystem::temp_directory_path() / "horde-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
        std::filesystem::create_directories(path / "scenes");
        std::filesystem::create_directories(path / "templates");
    }
    ~Content() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(path / relative, std::ios::binary) << text;
    }

    std::filesystem::path path;
};

/// `groups` roots with four children each; every object has a Prop that refers to its group's root.
std::string SceneOfGroups(int groups) {
    std::string objects;
    for (int g = 0; g < groups; ++g) {
        const std::string root = "Group" + std::to_string(g);
        const std::string prop = R"(, "components": [{"type": "BenchProp", "health": 50, "speed": 2.5, )"
                                 R"("label": "crate", "offset": [0, 1, 0], "target": "/)" +
                                 root + "\"}]";
        std::string children;
        for (int c = 0; c < 4; ++c) {
            children += std::string(c ? ", " : "") + R"({"name": "Part)" + std::to_string(c) +
                        R"(", "position": [1, 0, 2], "rotation": [0, 90, 0])" + prop + "}";
        }
        objects += std::string(g ? ",\n" : "") + R"({"name": ")" + root + R"(", "layer": 3, "position": [)" +
                   std::to_string(g) + ", 0, 0]" + prop + R"(, "children": [)" + children + "]}";
    }
    return R"({"scene": "Big", "objects": [)" + objects + "]}";
}

void EmptyScene(World& world) {
    world.RegisterScene("Bench", [](Scene&) { return true; });
    world.LoadSceneNow("Bench");
}

/// Reading, parsing and building a scene file of 5 000 objects and 5 000 components, the first time
/// (each iteration a new world, whose loader has parsed nothing yet).
void LoadSceneFile(benchmark::State& state) {
    TypeRegistry::Global().Register<Prop>("BenchProp");
    Content content;
    const std::string text = SceneOfGroups(1000);
    content.Write("scenes/Big.json", text);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        SceneFileLoader& loader = SceneFileLoader::Mount(*world, content.path);
        auto scene = std::make_unique<Scene>(*world, "Big", Scene::Kind::Regular);
        state.ResumeTiming();
        std::vector<std::string> problems;
        if (!loader.BuildScene("Big", *scene, problems)) {
            state.SkipWithError(problems.front().c_str());
            break;
        }
        state.PauseTiming();  // freeing the scene is not loading it
        scene.reset();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = 5000;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(LoadSceneFile)->Unit(benchmark::kMillisecond);

/// The same scene loaded again, as a restart does: the file is unchanged, so its parse is reused and
/// only the build is left. `filesParsed` counts the parses over the whole run.
void ReloadSceneFile(benchmark::State& state) {
    TypeRegistry::Global().Register<Prop>("BenchProp");
    Content content;
    content.Write("scenes/Big.json", SceneOfGroups(1000));
    World world;
    SceneFileLoader& loader = SceneFileLoader::Mount(world, content.path);
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>(world, "Big", Scene::Kind::Regular);
        std::vector<std::string> problems;
        if (!loader.BuildScene("Big", *scene, problems)) {
            state.SkipWithError(problems.front().c_str());
            break;
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["filesParsed"] = static_cast<double>(loader.FilesParsed());
}
BENCHMARK(ReloadSceneFile)->Unit(benchmark::kMillisecond);

/// Of that, the parsing alone (with the checks for depth and repeated keys).
void ParseSceneFile(benchmark::State& state) {
    const std::string text = SceneOfGroups(1000);
    for (auto _ : state) {
        std::vector<std::string> problems;
        benchmark::DoNotOptimize(JsonFile::Parse(text, "Big.json", problems));
    }
}
BENCHMARK(ParseSceneFile)->Unit(benchmark::kMillisecond);

const char* const zombieTemplate = R"({"template": "Zombie", "object": {"name": "Zombie", "layer": 13,
  "components": [{"type": "BenchProp", "health": 80, "target": "/Zombie/Body/Head"}],
  "children": [{"name": "Body", "components": [{"type": "BenchProp", "target": "/Zombie"}], "children": [
      {"name": "Head", "position": [0, 1.7, 0], "components": [{"type": "BenchProp", "label": "head"}]},
      {"name": "ArmL", "components": [{"type": "BenchProp", "target": "/Zombie/Body"}]},
      {"name": "ArmR", "components": [{"type": "BenchProp", "target": "/Zombie/Body"}]}]}]}})";

/// The same tree as zombieTemplate, built in code.
GameObject& ZombieInCode(World& world) {
    GameObject& root = world.CreateTemplate("CodeZombie");
    root.SetLayer(13);
    GameObject& body = world.CreateObject("Body", &root);
    GameObject& head = world.CreateObject("Head", &body);
    head.transform().SetLocalPosition({0, 1.7f, 0});
    Prop& rootProp = root.AddComponent<Prop>();
    rootProp.health = 80;
    rootProp.target = head;
    body.AddComponent<Prop>().target = root;
    head.AddComponent<Prop>().label = "head";
    world.CreateObject("ArmL", &body).AddComponent<Prop>().target = body;
    world.CreateObject("ArmR", &body).AddComponent<Prop>().target = body;
    return root;
}

/// A five-object template loaded from its file, instantiated.
void InstantiateFileTemplate(benchmark::State& state) {
    TypeRegistry::Global().Register<Prop>("BenchProp");
    Content content;
    content.Write("templates/Zombie.json", zombieTemplate);
    World world;
    EmptyScene(world);
    GameObject* zombie = SceneFileLoader::Mount(world, content.path).LoadTemplate("Zombie").Get();
    if (zombie == nullptr) {
        state.SkipWithError("the template did not load");
        return;
    }
    InstantiateLoop(state, world, *zombie, 1 << 14);
}
BENCHMARK(InstantiateFileTemplate)->Unit(benchmark::kMicrosecond);

/// The same template built in code, instantiated: the file should cost nothing after loading.
void InstantiateCodeTemplate(benchmark::State& state) {
    TypeRegistry::Global().Register<Prop>("BenchProp");
    World world;
    EmptyScene(world);
    InstantiateLoop(state, world, ZombieInCode(world), 1 << 14);
}
BENCHMARK(InstantiateCodeTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace horde::bench
