#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace horde::test {

/// A fresh directory under the system's temporary directory, removed with everything in it when
/// the object dies.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "horde-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path = pattern;
        }
    }
    ~TempDirectory() {
        std::error_code ec;
        if (!path.empty()) {
            std::filesystem::remove_all(path, ec);
        }
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path / child; }

private:
    std::filesystem::path path;
};

}  // namespace horde::test
