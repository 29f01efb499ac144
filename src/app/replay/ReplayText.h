#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace horde {

/// The words of a recording's lines: bare words, or double-quoted strings in which \" \\ and \n are
/// escaped, so paths, axis names and typed text may hold spaces and any character.
class ReplayText {
public:
    /// Longest line a recording may hold; longer ones are refused rather than read.
    static constexpr std::size_t longestLine = 64 * 1024;

    /// Appends `text` quoted and escaped.
    static void AppendQuoted(std::string& out, std::string_view text);
    /// Appends the line "KIND ID HASH", the hash as 8 hexadecimal digits: a checkpoint writes one for
    /// every entry that changed, so this goes without a format string.
    static void AppendEntryLine(std::string& out, char kind, std::uint32_t id, std::uint32_t hash);
    /// The words of `line`; nothing when a quote is not closed or an escape is unknown.
    static std::optional<std::vector<std::string>> Words(std::string_view line);

    /// A whole word as a number of type Number (finite for floating point), or nothing.
    template <typename Number>
    static std::optional<Number> ParseNumber(std::string_view word, int base = 10) {
        Number value{};
        const char* end = word.data() + word.size();
        std::from_chars_result result{};
        if constexpr (std::is_floating_point_v<Number>) {
            result = std::from_chars(word.data(), end, value);
        } else {
            result = std::from_chars(word.data(), end, value, base);
        }
        if (word.empty() || result.ec != std::errc() || result.ptr != end) {
            return std::nullopt;
        }
        if constexpr (std::is_floating_point_v<Number>) {
            if (!std::isfinite(value)) {
                return std::nullopt;
            }
        }
        return value;
    }
};

}  // namespace horde
