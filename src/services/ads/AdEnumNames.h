#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// The name of an ad network enumeration member ("NoFill"), or "?" for a value without one.
template <NamedEnum E>
std::string_view AdEnumName(E value) {
    for (const EnumMember& member : EnumMembersOf<E>()) {
        if (member.value == static_cast<std::int64_t>(value)) {
            return member.name;
        }
    }
    return "?";
}

/// The member called `name`, letter case ignored (settings and flags are typed by hand).
template <NamedEnum E>
std::optional<E> ParseAdEnum(std::string_view name) {
    const auto sameLetters = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    for (const EnumMember& member : EnumMembersOf<E>()) {
        if (sameLetters(member.name, name)) {
            return static_cast<E>(member.value);
        }
    }
    return std::nullopt;
}

/// "a, b or c": the names a setting accepts, for messages.
template <NamedEnum E>
std::string AdEnumChoices() {
    const auto& members = EnumMembersOf<E>();
    std::string text;
    for (std::size_t i = 0; i < members.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == members.size() ? " or " : ", ");
        text += members[i].name;
    }
    return text;
}

}  // namespace horde
