/*
 * Checks conversion between UTF-8, code points and UTF-16, truncation, and the treatment of broken
 * byte sequences. One string mixing characters of one to four bytes serves the round trip, the
 * truncation and the text widget's count. The malformed cases fix the rule for bad input: each bad
 * byte counts as one code point.
 */
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace horde::test {
namespace {

// A ranking name decorated with characters from outside the Basic Multilingual Plane
// (mathematical letters and an emoji) next to Cherokee, Cyrillic and combining marks.
const std::string decorated =
    "\xE1\x8E\xAF\xF0\x9D\x95\xB8\xF0\x9D\x96\x86 \xD0\x96o\xCC\x88 \xF0\x9F\x92\x80";
// The string takes 22 bytes. The combining mark counts separately from the o it sits on.
constexpr std::size_t decoratedCodePoints = 9;  // Ꭿ 𝕸 𝖆 space Ж o ◌̈ space 💀

TEST(Utf8Test, NonBmpTextSurvivesARoundTripThroughCodePointsAndUtf16) {
    EXPECT_TRUE(Utf8::IsValid(decorated));
    const std::u32string codePoints = Utf8::Decode(decorated);
    // An assertion that stops the test, because the indexing below would run past a shorter
    // string.
    ASSERT_EQ(codePoints.size(), decoratedCodePoints);
    EXPECT_EQ(codePoints[1], U'\U0001D578');
    EXPECT_EQ(codePoints[8], U'\U0001F480');
    EXPECT_EQ(Utf8::Encode(codePoints), decorated);

    const std::u16string units = Utf8::ToUtf16(decorated);
    EXPECT_EQ(units.size(), decoratedCodePoints + 3);  // three characters need a surrogate pair
    EXPECT_EQ(Utf8::FromUtf16(units), decorated);
}

TEST(Utf8Test, HalfASurrogatePairBecomesAReplacementCharacter) {
    // The a is one unit and the skull two, so the first two units end in half a pair. That half
    // turns into EF BF BD, which is U+FFFD.
    const std::u16string units = Utf8::ToUtf16("a\xF0\x9F\x92\x80");
    EXPECT_EQ(Utf8::FromUtf16(units.substr(0, 2)), "a\xEF\xBF\xBD");
}

TEST(Utf8Test, TruncatingNeverSplitsACharacter) {
    EXPECT_EQ(Utf8::TruncateToCodePoints(decorated, 2), "\xE1\x8E\xAF\xF0\x9D\x95\xB8");
    EXPECT_EQ(Utf8::TruncateToCodePoints(decorated, 100), decorated);
    // A limit of 0 keeps nothing here, whereas the input field's character limit treats 0 as no
    // limit.
    EXPECT_EQ(Utf8::TruncateToCodePoints(decorated, 0), "");
}

struct Malformed {
    const char* name;
    std::string bytes;
    std::size_t codePoints;
};

class Utf8MalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(Utf8MalformedTest, IsInvalidAndCountsEachBadByteOnce) {
    EXPECT_FALSE(Utf8::IsValid(GetParam().bytes));
    EXPECT_EQ(Utf8::CountCodePoints(GetParam().bytes), GetParam().codePoints);
    // Decoding has to put something encodable in place of bad bytes, so the way back gives valid
    // text.
    EXPECT_TRUE(Utf8::IsValid(Utf8::Encode(Utf8::Decode(GetParam().bytes))));
}

// CutShort is an a plus three bytes of an unfinished four-byte sequence, so 4. Surrogate would
// decode to U+D800 and PastUnicode to U+110000, one past the last code point. The LoneContinuation
// literal is split because b is a hex digit and would otherwise extend the \x80 escape.
INSTANTIATE_TEST_SUITE_P(Bytes, Utf8MalformedTest,
                         ::testing::Values(Malformed{"LoneContinuation",
                                                     "a\x80"
                                                     "b",
                                                     3},
                                           Malformed{"CutShort", "a\xF0\x9F\x92", 4},
                                           Malformed{"Overlong", "\xC0\xAF", 2},
                                           Malformed{"Surrogate", "\xED\xA0\x80", 3},
                                           Malformed{"PastUnicode", "\xF4\x90\x80\x80", 4}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

using TextTest = UiFixture;

TEST_F(TextTest, CountsCodePointsNotBytes) {
    Text& label = Add<Text>("Name");
    label.text = decorated;
    EXPECT_EQ(label.CodePointCount(), decoratedCodePoints);
    EXPECT_GT(label.text.size(), decoratedCodePoints);
}

}  // namespace
}  // namespace horde::test
