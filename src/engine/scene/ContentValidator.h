#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace horde {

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

    /// Component types must be registered before.
    static Report Validate(const std::filesystem::path& contentDirectory);

private:
    static void CheckFileNames(const std::filesystem::path& directory, std::string_view label,
                               std::vector<std::string>& problems);
};

}  // namespace horde
