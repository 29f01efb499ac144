#include "engine/scene/JsonFile.h"

#include <algorithm>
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

std::string TooLarge(std::string_view displayName, std::uintmax_t size) {
    return fmt::format("{}: the file is {} bytes, more than the {} a content file may have", displayName,
                       size, JsonFile::maxBytes);
}

}  // namespace

bool JsonFile::CheckStructure(std::string_view text, std::string_view displayName,
                              std::vector<std::string>& problems) {
    struct Open {
        bool isObject;
        std::size_t firstKey;  ///< where this object's keys start in `keys`
    };
    std::vector<Open> open;
    std::vector<std::string_view> keys;
    bool expectKey = false;
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            const std::size_t begin = i + 1;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    ++i;  // the escaped character cannot end the string
                }
            }
            if (expectKey) {
                const std::string_view key = text.substr(begin, std::min(i, text.size()) - begin);
                const auto first = keys.begin() + static_cast<std::ptrdiff_t>(open.back().firstKey);
                if (std::find(first, keys.end(), key) != keys.end()) {
                    problems.push_back(fmt::format(
                        "{}: line {}: the key \"{}\" appears twice in one object; give each key once",
                        displayName, line, key));
                    return false;
                }
                keys.push_back(key);
                expectKey = false;
            }
        } else if (c == '{' || c == '[') {
            if (open.size() == static_cast<std::size_t>(maxDepth)) {
                problems.push_back(fmt::format("{}: line {}: lists and objects are nested more than {} deep",
                                               displayName, line, maxDepth));
                return false;
            }
            open.push_back({c == '{', keys.size()});
            expectKey = c == '{';
        } else if ((c == '}' || c == ']') && !open.empty()) {
            keys.resize(open.back().firstKey);
            open.pop_back();
            expectKey = false;
        } else if (c == ',') {
            expectKey = !open.empty() && open.back().isObject;
        }
    }
    return true;  // anything else that is wrong, the parser says
}

std::optional<Json> JsonFile::Parse(std::string_view text, std::string_view displayName,
                                    std::vector<std::string>& problems) {
    if (text.size() > maxBytes) {
        problems.push_back(TooLarge(displayName, text.size()));
        return std::nullopt;
    }
    if (!CheckStructure(text, displayName, problems)) {
        return std::nullopt;
    }
    try {
        return Json::parse(text.data(), text.data() + text.size());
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
        problems.push_back(TooLarge(displayName, size));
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
