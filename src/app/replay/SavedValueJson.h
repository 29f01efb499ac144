#pragma once

#include <optional>

#include "engine/prefs/PreferenceTable.h"
#include "engine/reflect/Json.h"

namespace horde {

/// A saved value as a recording writes it: {"int": 3}, {"float": 0.5} or {"string": "Ann"}.
class SavedValueJson {
public:
    static Json From(const PreferenceTable::Entry& entry);
    /// The entry `json` describes, or nothing when it is not one of the three shapes.
    static std::optional<PreferenceTable::Entry> To(const Json& json);
};

}  // namespace horde
