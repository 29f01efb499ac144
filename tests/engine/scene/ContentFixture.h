/*
 * Gives scene tests a world and a temporary folder of content files. A test writes files with the
 * helpers, calls Mount to connect the folder to the world, and then loads through the world or the
 * returned loader.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "SceneTestTypes.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFileLoader.h"

namespace horde::test {

/// A world and a fresh content directory (scenes/ and templates/ under a temporary folder, removed
/// afterwards) that tests write small files into.
class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        RegisterSceneTestTypes();
        ScnRecorder::Journal().clear();
        std::string pattern = (std::filesystem::temp_directory_path() / "horde-scene-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so pattern holds the name of the
        // real folder afterwards.
        if (mkdtemp(pattern.data()) != nullptr) {
            content = pattern;
        }
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directories(content / "templates");
    }
    ~ContentFixture() override {
        // With an error code, remove_all reports a failed removal without throwing a filesystem
        // error out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(content, error);
    }

    void Write(const std::string& relativePath, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a later call reads the file.
        std::ofstream(content / relativePath, std::ios::binary) << text;
    }
    void WriteScene(const std::string& name, const std::string& objects) {
        Write("scenes/" + name + ".json", "{\"scene\": \"" + name + "\", \"objects\": " + objects + "}");
    }
    void WriteTemplate(const std::string& name, const std::string& object) {
        Write("templates/" + name + ".json", "{\"template\": \"" + name + "\", \"object\": " + object + "}");
    }
    SceneFileLoader& Mount() { return SceneFileLoader::Mount(world, content); }

    World world;
    std::filesystem::path content;
};

}  // namespace horde::test
