#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Json.h"

namespace horde {

/// Reads a scene or template file. Files larger than `maxBytes` or nested deeper than `maxDepth` are
/// refused before they are parsed, so a hostile file cannot exhaust memory or the stack.
class JsonFile {
public:
    static constexpr std::size_t maxBytes = 64 * 1024 * 1024;
    static constexpr int maxDepth = 128;

    /// The parsed file, or nothing with one problem appended that starts with `displayName`.
    static std::optional<Json> Read(const std::filesystem::path& path, std::string_view displayName,
                                    std::vector<std::string>& problems);
    /// The same for text already in memory.
    static std::optional<Json> Parse(std::string_view text, std::string_view displayName,
                                     std::vector<std::string>& problems);
    /// Writes `value` with two-space indents; false with a problem appended when it cannot.
    static bool Write(const std::filesystem::path& path, const Json& value,
                      std::vector<std::string>& problems);

private:
    /// The line of the first bracket deeper than maxDepth, or 0 when the text stays within it.
    static std::size_t LineTooDeep(std::string_view text);
};

}  // namespace horde
