/*
 * Turns a saved value into a JSON object whose single key names its type, and back, so that an int
 * and a float of equal value stay different.
 */
#include "app/replay/SavedValueJson.h"

#include <cmath>
#include <limits>

namespace horde {

Json SavedValueJson::From(const PreferenceTable::Entry& entry) {
    switch (entry.type) {
        case PreferenceType::Int:
            return Json{{"int", entry.intValue}};
        case PreferenceType::Float:
            return Json{{"float", entry.floatValue}};
        case PreferenceType::String:
            return Json{{"string", entry.stringValue}};
    }
    return nullptr;
}

std::optional<PreferenceTable::Entry> SavedValueJson::To(const Json& json) {
    // Exactly one member is required, which also makes begin() below valid.
    if (!json.is_object() || json.size() != 1) {
        return std::nullopt;
    }
    PreferenceTable::Entry entry;
    const std::string& kind = json.begin().key();
    const Json& value = json.begin().value();
    // The range is tested on 64 bits before the value is narrowed: 3000000000 is refused instead
    // of being cut to another number. A fraction such as 3.5 is not an "int", while {"float": 3}
    // is accepted.
    if (kind == "int" && value.is_number_integer() &&
        value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
        value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
        entry.type = PreferenceType::Int;
        entry.intValue = value.get<std::int32_t>();
    } else if (kind == "float" && value.is_number() && std::isfinite(value.get<double>())) {
        entry.type = PreferenceType::Float;
        entry.floatValue = value.get<float>();
    } else if (kind == "string" && value.is_string()) {
        entry.type = PreferenceType::String;
        entry.stringValue = value.get<std::string>();
    } else {
        return std::nullopt;
    }
    return entry;
}

}  // namespace horde
