/*
 * Turns JSON values into wording for messages and floats into short decimals. DescribeJson picks a
 * phrase by the value's type and takes the text of strings and numbers from JsonText.
 */
#include "engine/reflect/Json.h"

#include <charconv>
#include <cstdlib>

#include <fmt/format.h>

namespace horde {

namespace {

/// Long values are cut so that a message stays one readable line.
std::string Shortened(std::string text) {
    constexpr std::size_t longest = 60;
    if (text.size() > longest) {
        text.resize(longest);
        text += "...";
    }
    return text;
}

}  // namespace

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return "the string " + Shortened(JsonText(value));
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + JsonText(value);
        case Json::value_t::array:
            return value.empty() ? "an empty list" : fmt::format("a list of {} values", value.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "a value that is not JSON";
    }
}

Json FloatToJson(float value) {
    char text[32];
    // to_chars writes no terminator and strtod needs one, so the range above stops one char short
    // to leave room. Parsing "0.1" as a double keeps 0.1, where widening 0.1f directly would give
    // 0.10000000149.
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

std::string JsonText(const Json& value) {
    // The replace handler substitutes invalid UTF-8, on which dump would otherwise throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace horde
