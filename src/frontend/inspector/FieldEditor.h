#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace horde {

/// How the inspector edits one reflected field, chosen from what a file gives for it (its kind, as
/// FieldInfo::KindName says it) and its value as JSON, and the conversions between the widget's values
/// and the JSON text InspectorModel::SetField takes. Kept apart from the drawing so that it is tested
/// without a window.
struct FieldEditor {
    enum class Widget {
        Checkbox,   ///< bool
        Integer,    ///< a whole number in `minimum`..`maximum`, dragged or typed
        Number,     ///< a float, dragged or typed
        Vector,     ///< `size` floats (vectors, rotations in degrees)
        Colour,     ///< `size` channels (3 or 4) from 0 to 1
        Choice,     ///< one of `choices` (enumerations)
        Text,       ///< a string, typed as it is
        Reference,  ///< an object by path, typed as it is; empty for none
        JsonText,   ///< anything else (lists, records, events), typed as the JSON a scene file holds
    };

    Widget widget = Widget::JsonText;
    int size = 0;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::vector<std::string> choices;

    /// The editor for a field of `kind` whose value is `value` (JSON text). A value of an unexpected
    /// shape is edited as JSON, so nothing is ever shown wrongly.
    static FieldEditor For(std::string_view kind, std::string_view value);

    // The widget's starting values, read from the field's JSON text.
    static bool BoolOf(std::string_view value);
    static std::int64_t IntegerOf(std::string_view value);
    static float NumberOf(std::string_view value);
    /// Fills `out` from a list of numbers; false when the value is not one of `out.size()` numbers.
    static bool FloatsOf(std::string_view value, std::span<float> out);
    /// The string the value holds ("" for null or anything else).
    static std::string TextOf(std::string_view value);
    /// The index of the value among `choices`, or -1.
    int ChoiceOf(std::string_view value) const;

    // The JSON text of an edit, for InspectorModel::SetField.
    static std::string BoolJson(bool value);
    static std::string IntegerJson(std::int64_t value);
    static std::string NumberJson(float value);
    static std::string FloatsJson(std::span<const float> values);
    /// Typed text as a JSON string (quotes and backslashes escaped).
    static std::string TextJson(std::string_view typed);
    /// A typed path as a reference; nothing typed is no reference (null).
    static std::string ReferenceJson(std::string_view typed);
    std::string ChoiceJson(int index) const;
};

}  // namespace horde
