#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace horde {

/// Names the members of an enumeration for scene files. Specialise it beside the enum:
///
///   enum class MeshKind { Cube, Sphere, Capsule };
///   template <>
///   struct EnumNames<MeshKind> {
///       static constexpr std::array<std::string_view, 3> names{"Cube", "Sphere", "Capsule"};
///   };
///
/// `names[i]` names the member whose value is i. When the values are not 0, 1, 2..., add
/// `static constexpr std::array<MeshKind, N> values{...}` in the same order as the names.
/// Files may give a member by name or by number; saving writes the name. An enum without names is
/// read and written as its number.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = requires {
    { EnumNames<E>::names[0] } -> std::convertible_to<std::string_view>;
    std::size(EnumNames<E>::names);
};

/// One member of a named enumeration, as scene files see it.
struct EnumMember {
    std::string_view name;
    std::int64_t value;
};

/// The members of E in declaration order; empty for an enum without names.
template <typename E>
const std::vector<EnumMember>& EnumMembersOf() {
    static const std::vector<EnumMember> members = [] {
        std::vector<EnumMember> list;
        if constexpr (NamedEnum<E>) {
            for (std::size_t i = 0; i < std::size(EnumNames<E>::names); ++i) {
                std::int64_t value = static_cast<std::int64_t>(i);
                if constexpr (requires { EnumNames<E>::values[i]; }) {
                    value = static_cast<std::int64_t>(EnumNames<E>::values[i]);
                }
                list.push_back({EnumNames<E>::names[i], value});
            }
        }
        return list;
    }();
    return members;
}

}  // namespace horde
