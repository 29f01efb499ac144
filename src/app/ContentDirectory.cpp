/*
 * Settles the content folder from the option, the environment, the executable's surroundings or
 * the current directory. A path given by option or variable ends the search either way and need
 * only be a directory, while the searched places must also hold a scenes folder. The filesystem
 * queries take error codes, so a failed one counts as not found instead of throwing.
 */
#include "app/ContentDirectory.h"

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

namespace horde {

namespace {

// For an executable in <repo>/build/src/app, level 0 is that folder and level 3 is <repo>. Level 6
// is still searched, so up to seven folders are tried.
constexpr int levelsAboveExecutable = 6;

bool HoldsScenes(const std::filesystem::path& candidate) {
    std::error_code ignored;
    return std::filesystem::is_directory(candidate / "scenes", ignored);
}

}  // namespace

void ContentDirectory::AddOption(CLI::App& command, std::string& value) {
    command.add_option("--content", value, "Content directory (holds scenes/ and templates/)");
}

std::optional<std::filesystem::path> ContentDirectory::Find(const std::string& option, std::string& error) {
    std::error_code ignored;
    if (!option.empty()) {
        if (std::filesystem::is_directory(option, ignored)) {
            return std::filesystem::path(option);
        }
        error = fmt::format("--content {}: no such directory", option);
        return std::nullopt;
    }
    // A variable set to an empty string counts as unset, and the search goes on.
    if (const char* fromEnvironment = std::getenv(ENVIRONMENT_VARIABLE);
        fromEnvironment && *fromEnvironment) {
        if (std::filesystem::is_directory(fromEnvironment, ignored)) {
            return std::filesystem::path(fromEnvironment);
        }
        error = fmt::format("{}={}: no such directory", ENVIRONMENT_VARIABLE, fromEnvironment);
        return std::nullopt;
    }
    if (auto found = BesideExecutable()) {
        return found;
    }
    if (auto found = InCurrentDirectory()) {
        return found;
    }
    error = fmt::format(
        "no content directory found beside the executable or in the current directory; pass --content "
        "DIR or set {}",
        ENVIRONMENT_VARIABLE);
    return std::nullopt;
}

std::optional<std::filesystem::path> ContentDirectory::BesideExecutable() {
    std::error_code error;
    // This link is provided by Linux; where it cannot be read, Find goes on to the current
    // directory.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    std::filesystem::path directory = executable.parent_path();
    for (int level = 0; level <= levelsAboveExecutable && !directory.empty(); ++level) {
        const std::filesystem::path candidate = directory / "content";
        if (HoldsScenes(candidate)) {
            return candidate;
        }
        // The parent of the root is the root itself, so without this stop the remaining levels
        // would test the same folder again.
        if (directory == directory.root_path()) {
            break;
        }
        directory = directory.parent_path();
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ContentDirectory::InCurrentDirectory() {
    const std::filesystem::path candidate = "content";
    if (!HoldsScenes(candidate)) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(candidate, error);
    // An absolute path keeps its meaning if the current directory changes later; the relative one
    // is returned only when it cannot be made absolute.
    return error ? candidate : absolute;
}

}  // namespace horde
