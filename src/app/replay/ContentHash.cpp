/*
 * Computes one hash over a directory tree in two passes: it lists the regular files, then feeds
 * their relative paths and bytes to a digest in sorted order. A failure in either pass yields no
 * hash, never one of part of the tree.
 */
#include "app/replay/ContentHash.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "engine/reflect/ValueDigest.h"

namespace horde {

std::optional<std::uint64_t> ContentHash::Of(const std::filesystem::path& content, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code walkError;
    for (auto it = std::filesystem::recursive_directory_iterator(content, walkError);
         !walkError && it != std::filesystem::recursive_directory_iterator(); it.increment(walkError)) {
        if (it->is_regular_file()) {
            // Relative paths keep the hash independent of where the directory lies.
            files.push_back(it->path().lexically_relative(content));
        }
    }
    if (walkError) {
        error = fmt::format("{}: cannot list the content: {}", content.string(), walkError.message());
        return std::nullopt;
    }
    // Directory iteration has no specified order, so without this sort equal content could hash
    // differently.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.generic_string() < b.generic_string(); });
    ValueDigest hash;
    for (const std::filesystem::path& file : files) {
        // Binary mode keeps line endings from being translated on platforms that do so.
        std::ifstream in(content / file, std::ios::binary);
        if (!in) {
            error = fmt::format("{}: cannot read the content file", (content / file).string());
            return std::nullopt;
        }
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        hash.Add(file.generic_string());
        hash.Add(bytes);
    }
    return hash.Value();
}

}  // namespace horde
