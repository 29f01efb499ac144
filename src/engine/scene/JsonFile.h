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
/// refused before they are parsed, so a hostile file cannot exhaust memory or the stack; so is a file
/// that gives a key twice in one object.
///
/// A file is read by simdjson first, which is many times faster than nlohmann's parser but cannot say
/// where a fault is. Whatever it refuses or cannot vouch for is read again the careful way, whose
/// messages name the line and column, so both ways give the same tree and the same messages.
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
    /// The tree of a text that simdjson accepts and that needs none of the checks below: no key twice
    /// in one object, no nesting deeper than maxDepth. Nothing when it cannot vouch for the text.
    static std::optional<Json> ParseQuickly(std::string_view text);
    /// The text by nlohmann's parser, after CheckStructure, each fault with its place.
    static std::optional<Json> ParseCarefully(std::string_view text, std::string_view displayName,
                                              std::vector<std::string>& problems);
    /// Before parsing: refuses nesting deeper than maxDepth (the parser recurses on it) and a key given
    /// twice in one object (the parser would keep the last one silently), naming the line.
    static bool CheckStructure(std::string_view text, std::string_view displayName,
                               std::vector<std::string>& problems);
};

}  // namespace horde
