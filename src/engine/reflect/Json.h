#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace horde {

/// The JSON of scene and template files. Objects keep their keys in file order, so a saved file reads
/// like the one that was loaded.
using Json = nlohmann::ordered_json;

/// The keys and values of `object`, which must be an object, in file order: walked directly, without
/// the proxy items() makes for every entry.
inline const Json::object_t& EntriesOf(const Json& object) {
    return object.get_ref<const Json::object_t&>();
}

/// How a value found in a file reads in a message: `the string "abc"`, `the number 3.5`, `a list of 2
/// values`, `an object`, `true`, `null`.
std::string DescribeJson(const Json& value);

/// The float as the shortest decimal that reads back as the same float, so 0.1f is saved as 0.1.
Json FloatToJson(float value);

/// Compact one-line text of a value, for messages and dumps; never throws.
std::string JsonText(const Json& value);

}  // namespace horde
