/*
 * Checks a content directory by trying to load what is in it. File names and kinds are checked
 * first; then a loader mounted on a temporary world tries each template and scene it lists, and
 * the scenes that were built go to the optional game check. Problems from all these steps gather
 * in one report.
 */
#include "engine/scene/ContentValidator.h"

#include <set>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFileLoader.h"

namespace horde {

namespace {

// `seen` lasts for the whole run, so a problem met again through another scene is listed once,
// while `problems` keeps the order in which they were found.
void AppendUnique(const std::vector<std::string>& found, std::set<std::string>& seen,
                  std::vector<std::string>& problems) {
    for (const std::string& problem : found) {
        if (seen.insert(problem).second) {
            problems.push_back(problem);
        }
    }
}

/// What an entry named like a content file is when it is not a regular file (following symbolic
/// links), or "" when it is one.
std::string_view NotAFile(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const std::filesystem::file_status status = entry.status(error);
    // This is tested before `error`, which may be set as well when the target is missing.
    if (status.type() == std::filesystem::file_type::not_found) {
        return "a symbolic link that leads nowhere";
    }
    if (error) {
        // is_symlink looks at the entry itself without following it, so it can succeed where
        // status failed.
        return entry.is_symlink(error) ? "a symbolic link that loops" : "unreadable";
    }
    switch (status.type()) {
        case std::filesystem::file_type::regular:
            return "";
        case std::filesystem::file_type::directory:
            return "a directory";
        default:
            return "a special file";
    }
}

}  // namespace

void ContentValidator::CheckFileNames(const std::filesystem::path& directory, std::string_view label,
                                      std::vector<std::string>& problems) {
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        problems.push_back(
            fmt::format("{}: the content directory has no {} folder", directory.string(), label));
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".json") {
            continue;
        }
        // For "Zombie.json" the name tested is "Zombie".
        if (!SceneFileLoader::IsValidName(path.stem().string())) {
            problems.push_back(
                fmt::format("{}/{}: a content file is named with letters, digits, '_', '-', '.' "
                            "and spaces, so it is not loaded",
                            label, path.filename().string()));
        } else if (const std::string_view kind = NotAFile(entry); !kind.empty()) {
            problems.push_back(fmt::format("{}/{}: {}, not a file, so it is not loaded", label,
                                           path.filename().string(), kind));
        }
    }
}

ContentValidator::Report ContentValidator::Validate(const std::filesystem::path& contentDirectory,
                                                    const SceneCheck& gameCheck) {
    Report report;
    std::error_code error;
    if (!std::filesystem::is_directory(contentDirectory, error)) {
        report.problems.push_back(fmt::format("{}: not a content directory", contentDirectory.string()));
        return report;
    }
    CheckFileNames(contentDirectory / "scenes", "scenes", report.problems);
    CheckFileNames(contentDirectory / "templates", "templates", report.problems);

    World world;
    SceneFileLoader& loader = SceneFileLoader::Mount(world, contentDirectory);
    // Starts with the file name problems, so that the same text coming from a later step is not
    // added twice.
    std::set<std::string> seen(report.problems.begin(), report.problems.end());
    // Templates first: a scene that uses a broken template then adds only its own line.
    for (const std::string& name : loader.TemplateNames()) {
        std::vector<std::string> found;
        std::string why;
        // `why` is used only when the loader gave no details of its own. Problems found in a
        // template that did load are still reported below.
        if (loader.FindTemplate(name, found, why) == nullptr && found.empty()) {
            found.push_back(why);
        }
        AppendUnique(found, seen, report.problems);
        // Counts the templates tried, whether or not they loaded; scenes are counted the same way.
        ++report.templates;
    }
    // `staged` owns the scenes and `built` only points to them. Both are declared after `world`,
    // so they are destroyed before the world the scenes were made in.
    std::vector<std::unique_ptr<Scene>> staged;
    BuiltScenes built;
    for (const std::string& name : loader.SceneNames()) {
        std::vector<std::string> found;
        auto staging = std::make_unique<Scene>(world, name, Scene::Kind::Regular);
        // A scene that fails to build is dropped at the end of this pass, and the game check does
        // not see it.
        if (loader.BuildScene(name, *staging, found)) {
            built.emplace(name, staging.get());
            staged.push_back(std::move(staging));
        }
        AppendUnique(found, seen, report.problems);
        ++report.scenes;
    }
    if (gameCheck) {
        std::vector<std::string> found;
        // Runs after the loop so that the check has all the built scenes at once.
        gameCheck(built, found);
        AppendUnique(found, seen, report.problems);
    }
    return report;
}

}  // namespace horde
