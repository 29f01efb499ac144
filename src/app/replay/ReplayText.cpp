/*
 * Writes and splits the words of a recording's lines. AppendQuoted and Words are a pair: each
 * escape the first writes is one the second undoes, so a new escape has to be added to both.
 */
#include "app/replay/ReplayText.h"

#include <array>

namespace horde {

void ReplayText::AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    out += '"';
}

std::optional<std::vector<std::string>> ReplayText::Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A bare word runs to the next blank, and a quote inside it is kept as it stands: ab"c is
        // one word.
        if (line[i] != '"') {
            // At the end of the line the search finds nothing and gives npos, which min turns into
            // the line's length.
            const std::size_t end = std::min(line.find_first_of(" \t\r", i), line.size());
            words.emplace_back(line.substr(i, end - i));
            i = end;
            continue;
        }
        std::string word;
        for (++i;; ++i) {
            if (i >= line.size()) {
                return std::nullopt;
            }
            if (line[i] == '"') {
                // The quote ends the word even with no space after it, so "a"b gives two words,
                // and "" gives an empty one.
                ++i;
                break;
            }
            if (line[i] != '\\') {
                word += line[i];
                continue;
            }
            if (++i >= line.size()) {
                return std::nullopt;
            }
            switch (line[i]) {
                case '"':
                case '\\':
                    word += line[i];
                    break;
                case 'n':
                    word += '\n';
                    break;
                case 'r':
                    word += '\r';
                    break;
                default:
                    return std::nullopt;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

void ReplayText::AppendEntryLine(std::string& out, char kind, std::uint32_t id, std::uint32_t hash) {
    constexpr std::string_view digits = "0123456789abcdef";
    // The longest line takes 22 characters: the kind, a space, 10 digits of id, a space, 8 digits
    // of hash and the line end.
    std::array<char, 32> line{};
    line[0] = kind;
    line[1] = ' ';
    char* at = std::to_chars(line.data() + 2, line.data() + line.size(), id).ptr;
    *at++ = ' ';
    // Takes the hash four bits at a time from the top, which keeps leading zeros: 0x2a becomes
    // 0000002a.
    for (int shift = 28; shift >= 0; shift -= 4) {
        *at++ = digits[(hash >> shift) & 0xF];
    }
    *at++ = '\n';
    out.append(line.data(), at);
}

}  // namespace horde
