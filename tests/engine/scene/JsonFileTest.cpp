/*
 * Checks JsonFile::Parse from both sides: texts it must accept and texts it must refuse. An
 * accepted text is also parsed by nlohmann directly, and TypedText turns both trees into strings
 * so that a difference in number kind shows up as well as one in value. A refused text must give
 * no tree and exactly one problem, whose start is compared. The two case lists meet at the nesting
 * limit, 128 deep being accepted and 129 refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/Json.h"
#include "engine/scene/JsonFile.h"

namespace horde::test {
namespace {

/// The value as text with the kind of every number spelled out, so that 0 (unsigned), -0 (signed),
/// 0.0 and -0.0 all read differently.
std::string TypedText(const Json& value) {
    std::string text;
    switch (value.type()) {
        case Json::value_t::object:
            text = "{";
            for (const auto& [key, member] : value.items()) {
                // Dumping the key quotes and escapes it, so a key holding a colon or a comma
                // cannot be mistaken for structure.
                text += Json(key).dump() + ":" + TypedText(member) + ",";
            }
            return text + "}";
        case Json::value_t::array:
            text = "[";
            for (const Json& element : value) {
                text += TypedText(element) + ",";
            }
            return text + "]";
        case Json::value_t::number_integer:
            // The prefix is what tells -0 from 0: the first gives i0 and the second u0, though
            // both dump as 0.
            return "i" + value.dump();
        case Json::value_t::number_unsigned:
            return "u" + value.dump();
        case Json::value_t::number_float:
            return "f" + value.dump();
        default:
            // The replace handler puts a substitute character where a string is not valid UTF-8,
            // where the default handler would throw.
            return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

// The name becomes the last part of the test's name, so it must be unique in its list and made of
// letters, digits or underscores.
struct Agreement {
    const char* name;
    std::string text;
};

class JsonFileAgreesWithNlohmann : public ::testing::TestWithParam<Agreement> {};

// Files are read by simdjson and, where it cannot vouch for the result, by nlohmann's parser; whichever
// reads a file, the tree must be the one nlohmann's parser makes of it, kinds of numbers included.
TEST_P(JsonFileAgreesWithNlohmann, GivesTheSameTree) {
    const std::string& text = GetParam().text;
    std::vector<std::string> problems;
    const std::optional<Json> read = JsonFile::Parse(text, "x.json", problems);
    // The result is dereferenced below, so a failed parse has to end the test here; the message is
    // built just in that case.
    ASSERT_TRUE(read) << problems.front();
    EXPECT_EQ(TypedText(*read), TypedText(Json::parse(text)));
}

// WholeNumbers stays within 64 bits, up to 18446744073709551615 unsigned. One more, as in the case
// after it, no longer fits and nlohmann makes it a float. In KeysSpelledDifferently the escape
// decodes to a, so the later value 2 replaces 1 in the tree. The raw strings keep their
// backslashes, which leaves the escapes for the parser to decode.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonFileAgreesWithNlohmann,
    ::testing::Values(
        Agreement{"Scene", R"({"scene": "A", "objects": [{"name": "B", "position": [0, -1.5, 2e3],
            "components": [{"type": "T", "on": true, "off": false, "none": null, "list": [], "map": {}}]}]})"},
        Agreement{"WholeNumbers",
                  "[0, 7, -7, 18446744073709551615, -9223372036854775808, 9223372036854775808]"},
        Agreement{"WholeNumbersBeyondSixtyFourBits", "[18446744073709551616, -9223372036854775809]"},
        Agreement{"NegativeZeroWhole", "[0, -0, 1]"},
        Agreement{"NegativeZeroAfterAKey", R"({"name": "Wall-0", "x": 0, "y":-0})"},
        Agreement{"MinusZeroInANameOnly", R"({"name": "Wall-0", "x": 0})"},
        Agreement{"NegativeZeroFloat", "[0, -0.0, -0e3, -0.5, 1E-2, 0.1, 1e-400]"},
        Agreement{"Escapes", R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20ac", "\ud83d\ude00", "a\u0000b", "é€😀"])"},
        Agreement{"KeysSpelledDifferently", R"({"a": 1, "\u0061": 2, "b": 3})"},
        Agreement{"ByteOrderMark", "\xEF\xBB\xBF{\"a\": [1]}"},
        Agreement{"Whitespace", " \t\r\n{ \"a\" :\t[ 1 ,\r\n2 ] } \n"},
        Agreement{"Scalar", "\"just a string\""},
        Agreement{"NestedToTheLimit", std::string(128, '[') + std::string(128, ']')}),
    [](const ::testing::TestParamInfo<Agreement>& param) { return std::string(param.param.name); });

struct Refusal {
    const char* name;
    std::string text;
    /// How the problem starts after "x.json: ".
    std::string problem;
};

class JsonFileRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(JsonFileRefuses, WithTheCarefulMessage) {
    const Refusal& refusal = GetParam();
    std::vector<std::string> problems;
    EXPECT_FALSE(JsonFile::Parse(refusal.text, "x.json", problems));
    // An empty list would make front() below undefined, so the count is asserted rather than
    // expected.
    ASSERT_EQ(problems.size(), 1u);
    const std::string expected = "x.json: " + refusal.problem;
    EXPECT_EQ(problems.front().substr(0, expected.size()), expected) << problems.front();
}

// Columns count from 1 and name the character where parsing stopped. In TrailingComma the closing
// bracket is the 13th character; Truncated has 8 characters, so its error is at column 9, one past
// the end. RepeatedKey is refused here although nlohmann's parser would by default keep the last
// value.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonFileRefuses,
    ::testing::Values(
        Refusal{"TrailingComma", "{\"a\": [1, 2,]}", "not valid JSON: parse error at line 1, column 13"},
        Refusal{"SecondLine", "{\"a\": 1,\n \"b\" 2}", "not valid JSON: parse error at line 2, column 6"},
        Refusal{"Truncated", "{\"a\": [1", "not valid JSON: parse error at line 1, column 9"},
        Refusal{"TrailingText", "{} {}", "not valid JSON: parse error at line 1, column 4"},
        Refusal{"Empty", "", "not valid JSON: parse error at line 1, column 1"},
        Refusal{"LoneSurrogate", R"(["\ud800"])", "not valid JSON: parse error at line 1, column 9"},
        Refusal{"ControlCharacter", "[\"a\x01\"]", "not valid JSON: parse error at line 1, column 4"},
        Refusal{"BrokenUtf8", "[\"a\xff\"]", "not valid JSON: parse error at line 1, column 4"},
        Refusal{"NumberTooLarge", "[1e400]", "not valid JSON: number overflow parsing '1e400'"},
        Refusal{"RepeatedKey", "{\"a\": 1,\n\"b\": {\"c\": 1, \"c\": 2}}",
                "line 2: the key \"c\" appears twice in one object"},
        Refusal{"TooDeep", std::string(129, '[') + std::string(129, ']'),
                "line 1: lists and objects are nested more than 128 deep"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace horde::test
