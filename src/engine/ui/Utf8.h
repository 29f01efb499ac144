#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace horde {

/// Helpers for UTF-8 text, the encoding of every string the UI shows. A text's length in code points
/// differs from its length in bytes (and from its length in UTF-16 units for characters outside the
/// Basic Multilingual Plane). Malformed bytes count as one code point each and never cause a split
/// inside a well-formed sequence.
class Utf8 {
public:
    static constexpr char32_t replacementCharacter = U'\uFFFD';

    static bool IsValid(std::string_view text);
    static std::size_t CountCodePoints(std::string_view text);
    /// The first `count` code points of `text` (all of it when it is shorter).
    static std::string_view TruncateToCodePoints(std::string_view text, std::size_t count);
    /// Code points; a malformed byte becomes U+FFFD.
    static std::u32string Decode(std::string_view text);
    /// UTF-8 of code points; surrogates and values above U+10FFFF become U+FFFD.
    static std::string Encode(std::u32string_view codePoints);
    /// UTF-16 units, for code that counts characters the way UTF-16 strings do.
    static std::u16string ToUtf16(std::string_view text);
    /// UTF-8 of UTF-16 units; an unpaired surrogate (half a pair cut off) becomes U+FFFD.
    static std::string FromUtf16(std::u16string_view units);

private:
    /// Decodes the code point at `offset` into `codePoint` and its byte count into `length`; false for
    /// a malformed byte, which reads as U+FFFD of length 1.
    static bool DecodeAt(std::string_view text, std::size_t offset, char32_t& codePoint, std::size_t& length);
    static std::size_t SequenceLength(std::string_view text, std::size_t offset);
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace horde
