#include "app/DumpCommand.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/AppTypes.h"
#include "app/ContentDirectory.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneDumper.h"
#include "engine/scene/SceneFileLoader.h"

namespace horde {

DumpCommand::DumpCommand(CLI::App& app, const std::string& contentOptionValue)
    : command(app.add_subcommand("dump", "Print a scene's object tree with components and field values")
                  ->fallthrough()),
      contentOption(contentOptionValue) {
    command->add_option("SCENE", sceneName, "Scene name (a file of content/scenes without .json)")
        ->required();
}

int DumpCommand::Run() const {
    std::string error;
    const auto content = ContentDirectory::Find(contentOption, error);
    if (!content) {
        fmt::print(stderr, "{}\n", error);
        return 2;
    }
    AppTypes::Register();
    World world;
    SceneFileLoader& loader = SceneFileLoader::Mount(world, *content);
    const std::vector<std::string> scenes = loader.SceneNames();
    // Only names of files that are there: the name never becomes a path of its own.
    if (std::find(scenes.begin(), scenes.end(), sceneName) == scenes.end()) {
        fmt::print(stderr, "no scene \"{}\" in {}; the scenes are: {}\n", sceneName,
                   (*content / "scenes").string(), fmt::join(scenes, ", "));
        return 1;
    }
    Scene staging(world, sceneName, Scene::Kind::Regular);
    std::vector<std::string> problems;
    if (!loader.BuildScene(sceneName, staging, problems)) {
        for (const std::string& problem : problems) {
            fmt::print(stderr, "{}\n", problem);
        }
        return 1;
    }
    fmt::print("{}", SceneDumper::Dump(staging));
    return 0;
}

}  // namespace horde
