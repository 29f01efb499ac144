/*
 * Converts between Key values and their text names through one table indexed by the enum's numeric
 * value.
 */
#include "engine/input/Key.h"

#include <array>

#include "engine/input/NameMatch.h"

namespace horde {

namespace {
// Entries must keep the order of the enumerators in Key: Alpha0 has value 26, so "0" sits at index
// 26. A missing entry would compile and leave an empty name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> keyNames = {
    "A",         "B",         "C",          "D",           "E",
    "F",         "G",         "H",          "I",           "J",
    "K",         "L",         "M",          "N",           "O",
    "P",         "Q",         "R",          "S",           "T",
    "U",         "V",         "W",          "X",           "Y",
    "Z",         "0",         "1",          "2",           "3",
    "4",         "5",         "6",          "7",           "8",
    "9",         "Space",     "Return",     "Escape",      "Tab",
    "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "UpArrow",   "DownArrow",  "LeftArrow",   "RightArrow"};

}  // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // Key::Count and other values past the table give "?" instead of an out-of-range read.
    return index < keyNames.size() ? keyNames[index] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < keyNames.size(); ++i) {
        if (EqualsIgnoringCase(keyNames[i], name)) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

}  // namespace horde
