#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace horde {

/// Where the scene and template files are: the folder holding scenes/ and templates/. In order:
///   1. the --content option;
///   2. the HORDE_CONTENT_DIR environment variable;
///   3. the nearest folder named "content" with a scenes/ folder, beside the executable or above it
///      (so a build tree inside the source tree finds <repo>/content);
///   4. the folder "content" of the current directory, when it has a scenes/ folder (so a build
///      outside the source tree, run from the repository's root, finds it too).
class ContentDirectory {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "HORDE_CONTENT_DIR";

    /// The --content option of a command, read into `value`.
    static void AddOption(CLI::App& command, std::string& value);

    /// The directory, or nothing with `error` saying what was tried.
    static std::optional<std::filesystem::path> Find(const std::string& option, std::string& error);

private:
    static std::optional<std::filesystem::path> BesideExecutable();
    static std::optional<std::filesystem::path> InCurrentDirectory();
};

}  // namespace horde
