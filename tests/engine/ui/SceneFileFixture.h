#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/SceneFileLoader.h"

namespace horde::test {

/// Loads a scene written as JSON into a world, the way content reaches the game, from a temporary
/// content directory that is removed afterwards.
class SceneFileFixture : public ::testing::Test {
protected:
    SceneFileFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "horde-widgets-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            content = pattern;
        }
        std::filesystem::create_directories(content / "scenes");
    }
    ~SceneFileFixture() override {
        std::error_code error;
        std::filesystem::remove_all(content, error);
    }

    /// Writes and loads scene "Widgets" with these objects; false, with the log's lines in the failure
    /// message, when it does not load.
    ::testing::AssertionResult Load(const std::string& objects) {
        std::ofstream(content / "scenes" / "Widgets.json", std::ios::binary)
            << "{\"scene\": \"Widgets\", \"objects\": " << objects << "}";
        LogCapture log;
        SceneFileLoader::Mount(world, content);
        if (world.LoadSceneNow("Widgets")) {
            return ::testing::AssertionSuccess();
        }
        auto failure = ::testing::AssertionFailure();
        for (const std::string& line : log.Texts()) {
            failure << line << "\n";
        }
        return failure;
    }

    World world;
    std::filesystem::path content;
};

}  // namespace horde::test
