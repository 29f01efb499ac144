#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace horde {

class Scene;

/// Checks every scene and template file of a content directory the way loading them would, without
/// running any component: what `horde validate` reports.
class ContentValidator {
public:
    struct Report {
        std::size_t scenes = 0;
        std::size_t templates = 0;
        /// One line per problem, each naming its file; a problem that two files lead to is listed once.
        std::vector<std::string> problems;
    };

    /// The scenes that built without a problem, by name, as read from their files (not loaded).
    using BuiltScenes = std::map<std::string, const Scene*, std::less<>>;
    /// A check of the game's own on the built scenes (what makes them playable), run after the files
    /// are checked; it appends its problems.
    using SceneCheck = std::function<void(const BuiltScenes& scenes, std::vector<std::string>& problems)>;

    /// Component types must be registered before.
    static Report Validate(const std::filesystem::path& contentDirectory, const SceneCheck& gameCheck = {});

private:
    static void CheckFileNames(const std::filesystem::path& directory, std::string_view label,
                               std::vector<std::string>& problems);
};

}  // namespace horde
