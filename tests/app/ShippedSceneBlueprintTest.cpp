#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneDumper.h"
#include "engine/scene/SceneFileLoader.h"

namespace horde::test {
namespace {

// A restart copies the blueprint of the scene's first build instead of reading the file again. For every
// shipped scene the copy must be the scene the file gives, field for field: a component whose copy
// constructor forgot a field, or a reference left pointing into the blueprint, shows in the dump.
TEST(ShippedSceneBlueprintTest, EveryShippedSceneCopiesAsItReads) {
    const char* source = std::getenv("HORDE_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
    World world;
    SceneFileLoader& loader = SceneFileLoader::Mount(world, std::filesystem::path(source) / "content");
    const std::vector<std::string> names = loader.SceneNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::vector<std::string> problems;
        Scene read(world, name, Scene::Kind::Regular);
        ASSERT_TRUE(loader.BuildScene(name, read, problems)) << name << ": " << problems.front();
        const std::size_t copiedBefore = loader.BlueprintsCopied();
        Scene copied(world, name, Scene::Kind::Regular);
        ASSERT_TRUE(loader.BuildScene(name, copied, problems)) << name << ": " << problems.front();
        EXPECT_EQ(loader.BlueprintsCopied(), copiedBefore + 1) << name << " was read again, not copied";
        EXPECT_EQ(SceneDumper::Dump(copied), SceneDumper::Dump(read)) << name;
    }
}

}  // namespace
}  // namespace horde::test
