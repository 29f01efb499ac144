/*
 * Converts between UTF-8, code points and UTF-16, and measures or cuts UTF-8 text by code points.
 * All reading of UTF-8 goes through DecodeAt and all writing through Append, so the rules for
 * malformed input live in those two. Readers step forward by the length DecodeAt gives, which is
 * at least 1, so their loops end on any input.
 */
#include "engine/ui/Utf8.h"

namespace horde {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

bool IsSurrogate(char32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

}  // namespace

// `offset` must be less than the text's size. The outputs are first set to the malformed result,
// so each early return leaves U+FFFD and length 1. For C3 A9, the lead gives 3 and the next byte
// 0x29, making (3 << 6) | 0x29 = 0xE9, length 2.
bool Utf8::DecodeAt(std::string_view text, std::size_t offset, char32_t& codePoint, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    codePoint = replacementCharacter;
    length = 1;
    if (lead < 0x80u) {
        codePoint = lead;
        return true;
    }
    std::size_t extra = 0;
    char32_t value = 0;
    // The least value that needs this many bytes; anything below it is an overlong form. C0 80
    // decodes to 0, below 0x80, and is refused.
    char32_t smallest = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        extra = 1, value = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        extra = 2, value = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        extra = 3, value = lead & 0x07u, smallest = 0x10000;
    } else {
        return false;
    }
    // The sequence is cut off by the end of the text. E2 82 alone thus reads as two malformed
    // bytes, each counted as one code point.
    if (offset + extra >= text.size()) {
        return false;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(byte)) {
            return false;
        }
        value = (value << 6) | (byte & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode's end are malformed, too.
    if (value < smallest || IsSurrogate(value) || value > 0x10FFFF) {
        return false;
    }
    codePoint = value;
    length = extra + 1;
    return true;
}

std::size_t Utf8::SequenceLength(std::string_view text, std::size_t offset) {
    char32_t codePoint = 0;
    std::size_t length = 0;
    DecodeAt(text, offset, codePoint, length);
    return length;
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        char32_t codePoint = 0;
        std::size_t length = 0;
        if (!DecodeAt(text, offset, codePoint, length)) {
            return false;
        }
        offset += length;
    }
    return true;
}

std::size_t Utf8::CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) {
        offset += SequenceLength(text, offset);
    }
    return count;
}

// Cuts only between sequences. The result is a view into `text`, so it is valid only as long as
// the text behind it.
std::string_view Utf8::TruncateToCodePoints(std::string_view text, std::size_t count) {
    std::size_t offset = 0;
    for (std::size_t taken = 0; taken < count && offset < text.size(); ++taken) {
        offset += SequenceLength(text, offset);
    }
    return text.substr(0, offset);
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string codePoints;
    for (std::size_t offset = 0; offset < text.size();) {
        char32_t codePoint = 0;
        std::size_t length = 0;
        DecodeAt(text, offset, codePoint, length);
        codePoints.push_back(codePoint);
        offset += length;
    }
    return codePoints;
}

// Replaces what UTF-8 cannot hold first, so the branches below see only valid values. U+20AC takes
// three bytes: E2, 82, AC.
void Utf8::Append(std::string& out, char32_t codePoint) {
    if (IsSurrogate(codePoint) || codePoint > 0x10FFFF) {
        codePoint = replacementCharacter;
    }
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    for (char32_t codePoint : codePoints) {
        Append(out, codePoint);
    }
    return out;
}

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string units;
    for (char32_t codePoint : Decode(text)) {
        if (codePoint < 0x10000) {
            units.push_back(static_cast<char16_t>(codePoint));
        } else {
            // Values past 0xFFFF become a surrogate pair, 10 bits in each half. U+1F600 leaves
            // 0xF600, which gives D83D and DE00.
            const char32_t offset = codePoint - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return units;
}

std::string Utf8::FromUtf16(std::u16string_view units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        // The bounds test comes first, so a high surrogate in last place does not read past the
        // end.
        const bool lowFollows = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (high && lowFollows) {
            Append(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low half has been used up with the high one and must not be read again.
            ++i;
        } else {
            Append(out, unit);  // an unpaired surrogate becomes U+FFFD there
        }
    }
    return out;
}

}  // namespace horde
