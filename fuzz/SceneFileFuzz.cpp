// Scene and template files: whatever the bytes, loading reports problems and never crashes.

#include <string>
#include <vector>

#include "FuzzContent.h"
#include "FuzzSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace horde;
    FuzzSupport::Prepare();
    // Static, so the shipped templates are copied once per process and not for each input.
    static FuzzContent content;
    const FuzzContent::Placed placed = content.Place(FuzzSupport::Text(data, size));
    {
        // The inner block destroys the world before Restore rewrites or removes the file it was
        // loaded from.
        World world;
        SceneFileLoader& loader = SceneFileLoader::Mount(world, content.Directory());
        std::vector<std::string> problems;
        if (placed.kind == FuzzContent::Kind::Scene) {
            // Declared after the world, so the staging scene is destroyed before the world it was
            // made with.
            Scene staging(world, placed.name, Scene::Kind::Regular);
            loader.BuildScene(placed.name, staging, problems);
        } else {
            std::string error;
            loader.FindTemplate(placed.name, problems, error);
        }
    }
    content.Restore(placed);
    return 0;
}
