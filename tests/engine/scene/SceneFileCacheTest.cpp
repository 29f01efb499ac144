/*
 * Checks when loading a scene parses its file again and when it reuses the parse already kept.
 * Each test writes a level, mounts the content and loads the scene twice, with or without a change
 * to the file in between. The count of parsed files and the objects in the world then show which
 * content was used.
 */
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace horde::test {
namespace {

using SceneFileCacheTest = ContentFixture;

/// Gives the scene file a later modification time, as an editor saving it would.
void Touch(const std::filesystem::path& file) {
    // A fixed step past the current stamp makes the times differ even if both writes fall within
    // one tick of a coarse file system clock.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
}

TEST_F(SceneFileCacheTest, ReloadingAnUnchangedSceneUsesTheKeptParse) {
    WriteScene("Level", R"([{"name": "Crate"}])");
    const SceneFileLoader& loader = Mount();
    ASSERT_TRUE(world.LoadSceneNow("Level"));
    ASSERT_TRUE(world.LoadSceneNow("Level"));
    EXPECT_EQ(loader.FilesParsed(), 1u);
    EXPECT_NE(world.Find("/Crate"), nullptr);  // built again from the kept parse
}

TEST_F(SceneFileCacheTest, AChangedFileIsReadAgain) {
    WriteScene("Level", R"([{"name": "Crate"}])");
    const SceneFileLoader& loader = Mount();
    ASSERT_TRUE(world.LoadSceneNow("Level"));
    WriteScene("Level", R"([{"name": "Barrel"}])");
    Touch(content / "scenes" / "Level.json");
    ASSERT_TRUE(world.LoadSceneNow("Level"));
    EXPECT_EQ(loader.FilesParsed(), 2u);
    EXPECT_EQ(world.Find("/Crate"), nullptr);
    EXPECT_NE(world.Find("/Barrel"), nullptr);
}

TEST_F(SceneFileCacheTest, AFileBrokenAfterALoadIsRefusedAndTheCurrentSceneStays) {
    WriteScene("Level", R"([{"name": "Crate"}])");
    Mount();
    ASSERT_TRUE(world.LoadSceneNow("Level"));
    // The text ends inside the objects array, so it fails as JSON, before there is any object to
    // build.
    Write("scenes/Level.json", R"({"scene": "Level", "objects": [)");
    Touch(content / "scenes" / "Level.json");
    EXPECT_FALSE(world.LoadSceneNow("Level"));
    EXPECT_NE(world.Find("/Crate"), nullptr);
}

}  // namespace
}  // namespace horde::test
