/*
 * Chooses a widget for a reflected field by matching its kind text and its parsed value together,
 * and converts values between JSON text and that widget. For tries the kinds in turn and leaves
 * the editor at its default, plain JSON text, when kind and value disagree. The readers parse the
 * text anew and fall back to a neutral value on a mismatch, while the writers build the text an
 * edit is saved as. The bounds, size and choices that For stores are what the drawing and the two
 * choice conversions rely on later.
 */
#include "frontend/inspector/FieldEditor.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/reflect/Json.h"

namespace horde {

namespace {

constexpr std::string_view integerPrefix = "integer from ";
constexpr std::string_view choicePrefix = "one of ";
constexpr std::string_view choiceSuffix = " (or its number)";

// The false turns exceptions off: malformed text gives a discarded value, which fails every type
// test below, so the callers need no error path of their own.
Json Parse(std::string_view value) {
    return Json::parse(value, nullptr, false);
}

/// The number of entries when `json` is a list of 2 to 4 numbers, else 0.
int NumberListSize(const Json& json) {
    // DrawField keeps the numbers in an array of four floats, so a longer list must not pass here.
    if (!json.is_array() || json.size() < 2 || json.size() > 4) {
        return 0;
    }
    for (const Json& entry : json) {
        if (!entry.is_number()) {
            return 0;
        }
    }
    return static_cast<int>(json.size());
}

// The whole text has to be a number: "12" passes, while "12x", " 12" and a value too large for 64
// bits are refused.
bool ParseInteger(std::string_view text, std::int64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

/// "integer from A to B" (or "int") into its bounds.
bool ParseRange(std::string_view kind, std::int64_t& minimum, std::int64_t& maximum) {
    if (kind == "int") {
        minimum = std::numeric_limits<int>::min();
        maximum = std::numeric_limits<int>::max();
        return true;
    }
    if (!kind.starts_with(integerPrefix)) {
        return false;
    }
    // For "integer from 0 to 10" the rest is "0 to 10": " to " is found at 1, so the bounds are
    // read from "0" and from "10", which starts 4 characters later.
    kind.remove_prefix(integerPrefix.size());
    const std::size_t to = kind.find(" to ");
    return to != std::string_view::npos && ParseInteger(kind.substr(0, to), minimum) &&
           ParseInteger(kind.substr(to + 4), maximum);
}

/// "one of A, B, C (or its number)" into its names.
std::vector<std::string> ParseChoices(std::string_view kind) {
    std::vector<std::string> names;
    if (!kind.starts_with(choicePrefix) || !kind.ends_with(choiceSuffix)) {
        return names;
    }
    kind = kind.substr(choicePrefix.size(), kind.size() - choicePrefix.size() - choiceSuffix.size());
    // "A, B" gives "A" from 0 to 1, then start is 3 and "B" runs to the end at 4. The last name
    // moves start to size + 2, which ends the loop.
    for (std::size_t start = 0; start <= kind.size();) {
        const std::size_t comma = kind.find(", ", start);
        const std::size_t end = comma == std::string_view::npos ? kind.size() : comma;
        names.emplace_back(kind.substr(start, end - start));
        start = end + 2;
    }
    return names;
}

/// The entries of "vector [x, y, z]" or "rotation [x, y, z] in degrees": 3.
int Arity(std::string_view kind) {
    const std::size_t open = kind.find('[');
    const std::size_t close = kind.find(']', open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
        return 0;
    }
    // "x, y, z" has two commas, so three entries.
    const std::string_view inside = kind.substr(open + 1, close - open - 1);
    return static_cast<int>(std::count(inside.begin(), inside.end(), ',')) + 1;
}

}  // namespace

FieldEditor FieldEditor::For(std::string_view kind, std::string_view value) {
    const Json json = Parse(value);
    FieldEditor editor;
    // Kind and value must both fit. ParseRange may fill the bounds even when the value is no
    // integer, which does no harm as they matter to the Integer widget alone.
    if (kind == "bool" && json.is_boolean()) {
        editor.widget = Widget::Checkbox;
    } else if (ParseRange(kind, editor.minimum, editor.maximum) && json.is_number_integer()) {
        editor.widget = Widget::Integer;
    } else if ((kind == "float" || kind == "number") && json.is_number()) {
        editor.widget = Widget::Number;
    } else if ((kind.starts_with("vector [") || kind.starts_with("rotation [")) && NumberListSize(json) > 0 &&
               NumberListSize(json) == Arity(kind)) {
        // A list whose length differs from the kind's, such as two numbers for "vector [x, y, z]",
        // stays JSON text.
        editor.widget = Widget::Vector;
        editor.size = NumberListSize(json);
    } else if (kind.starts_with("colour ") && NumberListSize(json) >= 3) {
        editor.widget = Widget::Colour;
        editor.size = NumberListSize(json);
    } else if (editor.choices = ParseChoices(kind); !editor.choices.empty()) {
        // The value is not checked here: one that matches no name makes ChoiceOf return -1.
        editor.widget = Widget::Choice;
    } else if (kind == "string" && json.is_string()) {
        editor.widget = Widget::Text;
    } else if (kind.starts_with("reference to ") && (json.is_string() || json.is_null())) {
        // Null counts too: it is shown as empty text, and ReferenceJson turns empty text back into
        // null.
        editor.widget = Widget::Reference;
    }
    return editor;
}

bool FieldEditor::BoolOf(std::string_view value) {
    const Json json = Parse(value);
    // The type test comes first because get throws on a value of another type.
    return json.is_boolean() && json.get<bool>();
}

std::int64_t FieldEditor::IntegerOf(std::string_view value) {
    const Json json = Parse(value);
    return json.is_number_integer() ? json.get<std::int64_t>() : 0;
}

float FieldEditor::NumberOf(std::string_view value) {
    const Json json = Parse(value);
    return json.is_number() ? json.get<float>() : 0.0f;
}

bool FieldEditor::FloatsOf(std::string_view value, std::span<float> out) {
    const Json json = Parse(value);
    // On a mismatch `out` is left untouched.
    if (NumberListSize(json) != static_cast<int>(out.size())) {
        return false;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = json[i].get<float>();
    }
    return true;
}

std::string FieldEditor::TextOf(std::string_view value) {
    const Json json = Parse(value);
    return json.is_string() ? json.get<std::string>() : std::string();
}

int FieldEditor::ChoiceOf(std::string_view value) const {
    const std::string name = TextOf(value);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string FieldEditor::BoolJson(bool value) {
    return value ? "true" : "false";
}

std::string FieldEditor::IntegerJson(std::int64_t value) {
    return std::to_string(value);
}

std::string FieldEditor::NumberJson(float value) {
    return FloatToJson(value).dump();
}

std::string FieldEditor::FloatsJson(std::span<const float> values) {
    // Made an array explicitly, since a default Json is null and an empty span would then not give
    // [].
    Json list = Json::array();
    for (float value : values) {
        list.push_back(FloatToJson(value));
    }
    return list.dump();
}

std::string FieldEditor::TextJson(std::string_view typed) {
    // Text typed into a field may be cut anywhere; invalid UTF-8 becomes U+FFFD instead of throwing.
    return Json(std::string(typed)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string FieldEditor::ReferenceJson(std::string_view typed) {
    return typed.empty() ? "null" : TextJson(typed);
}

std::string FieldEditor::ChoiceJson(int index) const {
    // The sign is tested before the cast, as -1 would become a huge unsigned index. An index
    // outside the list gives null.
    return index >= 0 && static_cast<std::size_t>(index) < choices.size() ? TextJson(choices[index]) : "null";
}

}  // namespace horde
