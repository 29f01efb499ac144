#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace horde {

/// The hash a recording is tied to: every regular file under the content directory, its path relative
/// to it (with '/') and its bytes, in path order. Any edit of a scene or template changes it.
class ContentHash {
public:
    /// Nothing, with `error` set, when a file cannot be read.
    static std::optional<std::uint64_t> Of(const std::filesystem::path& content, std::string& error);
};

}  // namespace horde
