#include "engine/scene/JsonFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

namespace horde {

namespace {

/// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is what a reader needs.
std::string WithoutExceptionTag(std::string_view message) {
    if (message.starts_with('[')) {
        if (const std::size_t end = message.find("] "); end != std::string_view::npos) {
            message.remove_prefix(end + 2);
        }
    }
    return std::string(message);
}

}  // namespace

std::size_t JsonFile::LineTooDeep(std::string_view text) {
    int depth = 0;
    std::size_t line = 1;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (c == '\n') {
            ++line;
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return line;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

std::optional<Json> JsonFile::Parse(std::string_view text, std::string_view displayName,
                                    std::vector<std::string>& problems) {
    if (text.size() > maxBytes) {
        problems.push_back(fmt::format("{}: the file is {} bytes, more than the {} a content file may have",
                                       displayName, text.size(), maxBytes));
        return std::nullopt;
    }
    // The parser recurses on nesting: refuse deep files before it sees them.
    if (const std::size_t line = LineTooDeep(text); line != 0) {
        problems.push_back(fmt::format("{}: line {}: lists and objects are nested more than {} deep",
                                       displayName, line, maxDepth));
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        problems.push_back(
            fmt::format("{}: not valid JSON: {}", displayName, WithoutExceptionTag(error.what())));
        return std::nullopt;
    }
}

std::optional<Json> JsonFile::Read(const std::filesystem::path& path, std::string_view displayName,
                                   std::vector<std::string>& problems) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        problems.push_back(fmt::format("{}: cannot be read: {}", displayName, error.message()));
        return std::nullopt;
    }
    if (size > maxBytes) {
        problems.push_back(fmt::format("{}: the file is {} bytes, more than the {} a content file may have",
                                       displayName, size, maxBytes));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        problems.push_back(fmt::format("{}: cannot be read", displayName));
        return std::nullopt;
    }
    return Parse(text.view(), displayName, problems);
}

bool JsonFile::Write(const std::filesystem::path& path, const Json& value,
                     std::vector<std::string>& problems) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << value.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    out.close();
    if (!out) {
        problems.push_back(fmt::format("{}: cannot be written", path.string()));
        return false;
    }
    return true;
}

}  // namespace horde
