/*
 * Converts JSON values from scene files into field values and back, holding the part of that work
 * that does not depend on a template parameter. The FieldTraits templates in the header pass in
 * limits and a kind name, and the field_values functions do the checking and converting for them.
 * A loader that rejects a value reports it to the LoadContext and returns nothing or false, and
 * the traits then leave the field as it was. Rotations and colours have their own loaders here,
 * built on the same float-list functions.
 */
#include "engine/reflect/FieldTraits.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"

namespace horde {

namespace field_values {

namespace {

/// The number `json` holds, as get<double>() reads it, in one look at its kind; false for no number.
bool ReadNumber(const Json& json, double& number) {
    // Each case asks for the stored type that matches the tag, so get_ptr does not return null. A
    // bool or a numeric string is no number here.
    switch (json.type()) {
        case Json::value_t::number_float:
            number = *json.get_ptr<const Json::number_float_t*>();
            return true;
        case Json::value_t::number_integer:
            number = static_cast<double>(*json.get_ptr<const Json::number_integer_t*>());
            return true;
        case Json::value_t::number_unsigned:
            number = static_cast<double>(*json.get_ptr<const Json::number_unsigned_t*>());
            return true;
        default:
            return false;
    }
}

}  // namespace

// Gives a whole number within [min, max], or reports one mismatch and returns nullopt. For an
// 8-bit unsigned field (0 to 255), 300 is refused instead of wrapping to 44.
std::optional<std::int64_t> LoadInteger(const Json& json, LoadContext& context, std::int64_t min,
                                        std::int64_t max, std::string_view kind) {
    std::optional<std::int64_t> value;
    // Unsigned must be tested first, because is_number_integer() is also true for unsigned values.
    if (json.is_number_unsigned()) {
        const auto unsignedValue = json.get<std::uint64_t>();
        // A larger value would turn negative in the cast and might then pass the range check.
        // Leaving `value` empty sends it to the mismatch below.
        if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            value = static_cast<std::int64_t>(unsignedValue);
        }
    } else if (json.is_number_integer()) {
        value = json.get<std::int64_t>();
    } else if (json.is_number_float()) {
        // Some tools write whole numbers as 3.0; those are still whole.
        const double number = json.get<double>();
        // The bound stays below 2^63 (about 9.22e18), so the cast cannot overflow. 3.5 truncates
        // to 3 and is refused.
        if (std::trunc(number) == number && std::abs(number) < 9.0e18) {
            value = static_cast<std::int64_t>(number);
        }
    }
    if (!value || *value < min || *value > max) {
        context.Mismatch(kind, json);
        return std::nullopt;
    }
    return value;
}

std::optional<double> LoadNumber(const Json& json, LoadContext& context, double limit,
                                 std::string_view kind) {
    double number = 0.0;
    // The limit applies to both signs. For a float field, 1e39 is reported here rather than
    // narrowed out of range.
    if (!ReadNumber(json, number) || std::abs(number) > limit) {
        context.Mismatch(kind, json);
        return std::nullopt;
    }
    return number;
}

std::string IntegerKindName(std::int64_t min, std::int64_t max) {
    return fmt::format("integer from {} to {}", min, max);
}

// Fills `out` entry by entry, so a failure midway leaves the earlier entries overwritten. Callers
// pass a local buffer and copy it to the field after true is returned.
bool LoadFloats(const Json& json, LoadContext& context, std::span<float> out, std::string_view kind) {
    if (!json.is_array() || json.size() != out.size()) {
        context.Mismatch(kind, json);
        return false;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Json& entry = json[i];
        double number = 0.0;
        if (!ReadNumber(entry, number) || std::abs(number) > std::numeric_limits<float>::max()) {
            // The scope ties the report to entry i, which is also why the message asks for a float
            // and not for the whole vector.
            LoadContext::Scope scope(context, i);
            context.Mismatch("float", entry);
            return false;
        }
        out[i] = static_cast<float>(number);
    }
    return true;
}

Json SaveFloats(std::span<const float> values) {
    Json list = Json::array();
    for (float value : values) {
        // FloatToJson is also what a single float field saves through, so both are written alike.
        list.push_back(FloatToJson(value));
    }
    return list;
}

std::string VectorKindName(std::size_t length) {
    static constexpr const char* names[] = {"[]", "[x]", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
    // Length 3 gives "vector [x, y, z]"; from 5 up the table has no entry and the text is "5
    // floats".
    return length < std::size(names) ? std::string("vector ") + names[length]
                                     : fmt::format("{} floats", length);
}

std::string EnumKindName(std::span<const EnumMember> members) {
    if (members.empty()) {
        return "enumeration number";
    }
    std::string names;
    for (std::size_t i = 0; i < members.size(); ++i) {
        names += (i == 0 ? "" : ", ") + std::string(members[i].name);
    }
    return fmt::format("one of {} (or its number)", names);
}

// Accepts a member's exact, case-sensitive name or its number. An enum without names matches no
// string but takes any integer in range.
std::optional<std::int64_t> LoadEnum(const Json& json, LoadContext& context,
                                     std::span<const EnumMember> members, std::int64_t min, std::int64_t max,
                                     std::string_view kind) {
    if (json.is_string()) {
        for (const EnumMember& member : members) {
            if (member.name == json.get_ref<const std::string&>()) {
                return member.value;
            }
        }
        context.Mismatch(kind, json);
        return std::nullopt;
    }
    if (!json.is_number()) {
        context.Mismatch(kind, json);
        return std::nullopt;
    }
    const std::optional<std::int64_t> number = LoadInteger(json, context, min, max, kind);
    // LoadInteger has already reported a failed number, so returning here avoids a second report.
    if (!number || members.empty()) {
        return number;
    }
    // With names present, the number must belong to a member: if the values are 0, 1 and 2, then 7
    // is refused even though the underlying type could hold it.
    for (const EnumMember& member : members) {
        if (member.value == *number) {
            return number;
        }
    }
    context.Mismatch(kind, json);
    return std::nullopt;
}

Json SaveEnum(std::int64_t value, std::span<const EnumMember> members) {
    // When two members share a value, the earlier name is written. A value with no member is saved
    // as its number.
    for (const EnumMember& member : members) {
        if (member.value == value) {
            return std::string(member.name);
        }
    }
    return value;
}

std::string ReferenceKindName(const TypeInfo* type, bool isTransform) {
    // References to a GameObject arrive with a null type, since an object is not a component.
    if (type == nullptr) {
        return isTransform ? "reference to a transform (\"/A/B\")"
                           : "reference to an object (\"/A/B\" or \"@Template\")";
    }
    if (isTransform) {
        return "reference to a transform (\"/A/B\")";
    }
    return fmt::format("reference to a {} (\"/A/B:{}\")", type->Name(), type->Name());
}

// Lets the Ref template in the header look up a type while TypeInfo is just forward-declared
// there.
const TypeInfo* TypeInfoOf(const std::type_info& type) {
    return FindTypeInfoFor(type);
}

}  // namespace field_values

namespace {

/// Saved Euler angles: in [0, 360), without the float noise of the round trip through a quaternion.
float TidyAngle(float degrees) {
    // In double, so that 30 stays 30 rather than 30.000002.
    const double tidy = std::round(static_cast<double>(degrees) * 1.0e4) / 1.0e4;
    // Rounding can reach 360 from below: 359.99997 becomes 3599999.7, rounds to 3600000 and gives
    // 360, which is saved as 0 to keep the range half open.
    if (tidy >= 360.0 || tidy == 0.0) {
        return 0.0f;  // also turns -0 into 0
    }
    return static_cast<float>(tidy);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(const std::string& text) {
    // The length is checked first, so text[0] exists even for empty input.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1 and keeps that value when six digits are given.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Two digits make a channel: length 7 gives 3 channels, length 9 gives 4.
    for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "80" is 8 * 16 + 0 = 128, about 0.502; "FF" is 255, exactly 1.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

void FieldTraits<bool>::Load(bool& value, const Json& json, LoadContext& context) {
    // Numbers are not taken as truth values, so 0 and 1 are reported.
    if (!json.is_boolean()) {
        context.Mismatch(KindName(), json);
        return;
    }
    value = json.get<bool>();
}

void FieldTraits<std::string>::Load(std::string& value, const Json& json, LoadContext& context) {
    if (!json.is_string()) {
        context.Mismatch(KindName(), json);
        return;
    }
    value = json.get_ref<const std::string&>();
}

void FieldTraits<glm::quat>::Load(glm::quat& value, const Json& json, LoadContext& context) {
    static const std::string kind = KindName();
    float degrees[3];
    if (field_values::LoadFloats(json, context, degrees, kind)) {
        value = Transform::QuatFromEuler({degrees[0], degrees[1], degrees[2]});
    }
}

Json FieldTraits<glm::quat>::Save(const glm::quat& value, SaveContext&) {
    // The angles are derived from the quaternion, so they may differ from those in the file while
    // describing the same rotation.
    const glm::vec3 euler = Transform::EulerFromQuat(value);
    const float degrees[3] = {TidyAngle(euler.x), TidyAngle(euler.y), TidyAngle(euler.z)};
    return field_values::SaveFloats(degrees);
}

void FieldTraits<Color>::Load(Color& value, const Json& json, LoadContext& context) {
    if (json.is_string()) {
        if (auto parsed = ParseHexColor(json.get_ref<const std::string&>())) {
            value = *parsed;
        } else {
            context.Mismatch(KindName(), json);
        }
        return;
    }
    static const std::string kind = KindName();
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Anything but a three-entry array asks for four floats, so LoadFloats reports non-arrays and
    // wrong lengths itself.
    const std::size_t count = json.is_array() && json.size() == 3 ? 3 : 4;
    if (!field_values::LoadFloats(json, context, std::span<float>(channels, count), kind)) {
        return;
    }
    // The range is checked on the local copy, so a channel such as 1.5 leaves the field untouched.
    for (std::size_t i = 0; i < count; ++i) {
        if (channels[i] < 0.0f || channels[i] > 1.0f) {
            LoadContext::Scope scope(context, i);
            context.Mismatch("a channel from 0 to 1", json[i]);
            return;
        }
    }
    value = Color{channels[0], channels[1], channels[2], channels[3]};
}

Json FieldTraits<Color>::Save(const Color& value, SaveContext&) {
    // Full alpha can be left out because loading three channels fills it in as 1.
    if (value.a == 1.0f) {
        const float channels[3] = {value.r, value.g, value.b};
        return field_values::SaveFloats(channels);
    }
    const float channels[4] = {value.r, value.g, value.b, value.a};
    return field_values::SaveFloats(channels);
}

}  // namespace horde
