#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/RefRemap.h"
#include "engine/reflect/SaveContext.h"

namespace horde {

class Component;
class GameObject;
class Transform;
class TypeInfo;

/// What the reflection machinery does with a field of type M:
///   static void Remap(M&, const RefRemap&)        points its references into an instantiated copy;
///   static std::string KindName()                  names what a file must give ("list of float");
///   static void Load(M&, const Json&, LoadContext&) sets it from a file, reporting wrong values;
///   static Json Save(const M&, SaveContext&)       writes it back.
/// The kinds below cover numbers, bool, string, enums, glm vectors, rotations (Euler degrees), Color,
/// std::vector and std::array, records (see RecordReflector.h) and Refs. A type of one's own
/// specialises FieldTraits beside its declaration. A type without Load and Save holds no references
/// and cannot be set from files; the loader says so when a file tries.
template <typename M>
struct FieldTraits {
    static constexpr bool holdsRefs = false;
    static void Remap(M& /*value*/, const RefRemap& /*remap*/) {}
};

/// Whether a field of type M may hold references that a copy points into itself. Kinds that say they
/// hold none (`holdsRefs = false`) are passed over when a copy is remapped; any other kind is remapped.
template <typename M>
constexpr bool FieldMayHoldRefs() {
    if constexpr (requires { FieldTraits<M>::holdsRefs; }) {
        return FieldTraits<M>::holdsRefs;
    } else {
        return true;
    }
}

/// Whether files can set a field of type M.
template <typename M>
concept LoadableField = requires(M& value, const M& constValue, const Json& json, LoadContext& load,
                                 SaveContext& save) {
    FieldTraits<M>::Load(value, json, load);
    { FieldTraits<M>::Save(constValue, save) } -> std::convertible_to<Json>;
    { FieldTraits<M>::KindName() } -> std::convertible_to<std::string>;
};

template <typename R>
class RecordReflector;

/// A plain struct whose fields load from files: it declares them in
/// `static void Reflect(RecordReflector<R>& r) { r.Field("title", &R::title); ... }` (see RecordType.h).
template <typename R>
concept ReflectedRecord = std::is_class_v<R> && requires(RecordReflector<R>& reflector) {
    R::Reflect(reflector);
};

// ---- Values without references ----------------------------------------------------------------

/// The loading and saving of plain values, shared by the kinds below.
namespace field_values {
std::optional<std::int64_t> LoadInteger(const Json& json, LoadContext& context, std::int64_t min,
                                        std::int64_t max, std::string_view kind);
std::optional<double> LoadNumber(const Json& json, LoadContext& context, double limit, std::string_view kind);
std::string IntegerKindName(std::int64_t min, std::int64_t max);
bool LoadFloats(const Json& json, LoadContext& context, std::span<float> out, std::string_view kind);
Json SaveFloats(std::span<const float> values);
std::string VectorKindName(std::size_t length);
std::string EnumKindName(std::span<const EnumMember> members);
std::optional<std::int64_t> LoadEnum(const Json& json, LoadContext& context,
                                     std::span<const EnumMember> members, std::int64_t min, std::int64_t max,
                                     std::string_view kind);
Json SaveEnum(std::int64_t value, std::span<const EnumMember> members);
std::string ReferenceKindName(const TypeInfo* type, bool isTransform);
const TypeInfo* TypeInfoOf(const std::type_info& type);
}  // namespace field_values

template <>
struct FieldTraits<bool> {
    static constexpr bool holdsRefs = false;
    static void Remap(bool&, const RefRemap&) {}
    static std::string KindName() { return "bool"; }
    static void Load(bool& value, const Json& json, LoadContext& context);
    static Json Save(bool value, SaveContext&) { return value; }
};

template <std::integral M>
requires(!std::is_same_v<M, bool>) struct FieldTraits<M> {
    static constexpr std::int64_t min = static_cast<std::int64_t>(std::numeric_limits<M>::min());
    static constexpr std::int64_t max = std::numeric_limits<M>::max() >
                                                std::numeric_limits<std::int64_t>::max()
                                            ? std::numeric_limits<std::int64_t>::max()
                                            : static_cast<std::int64_t>(std::numeric_limits<M>::max());

    static constexpr bool holdsRefs = false;
    static void Remap(M&, const RefRemap&) {}
    static std::string KindName() {
        return std::is_same_v<M, int> ? std::string("int") : field_values::IntegerKindName(min, max);
    }
    static void Load(M& value, const Json& json, LoadContext& context) {
        static const std::string kind = KindName();  // named once, not for every value loaded
        if (auto loaded = field_values::LoadInteger(json, context, min, max, kind)) {
            value = static_cast<M>(*loaded);
        }
    }
    static Json Save(M value, SaveContext&) { return value; }
};

template <std::floating_point M>
struct FieldTraits<M> {
    static constexpr bool holdsRefs = false;
    static void Remap(M&, const RefRemap&) {}
    static std::string KindName() { return std::is_same_v<M, float> ? "float" : "number"; }
    static void Load(M& value, const Json& json, LoadContext& context) {
        static const std::string kind = KindName();
        if (auto loaded = field_values::LoadNumber(json, context, std::numeric_limits<M>::max(), kind)) {
            value = static_cast<M>(*loaded);
        }
    }
    static Json Save(M value, SaveContext&) {
        if constexpr (std::is_same_v<M, float>) {
            return FloatToJson(value);
        } else {
            return static_cast<double>(value);
        }
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool holdsRefs = false;
    static void Remap(std::string&, const RefRemap&) {}
    static std::string KindName() { return "string"; }
    static void Load(std::string& value, const Json& json, LoadContext& context);
    static Json Save(const std::string& value, SaveContext&) { return value; }
};

/// Enumerations, by member name or number (see EnumNames.h).
template <typename E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    using Underlying = std::underlying_type_t<E>;

    static constexpr bool holdsRefs = false;
    static void Remap(E&, const RefRemap&) {}
    static std::string KindName() { return field_values::EnumKindName(EnumMembersOf<E>()); }
    static void Load(E& value, const Json& json, LoadContext& context) {
        constexpr auto min = static_cast<std::int64_t>(std::numeric_limits<Underlying>::min());
        constexpr auto max = std::numeric_limits<Underlying>::max() > std::numeric_limits<std::int64_t>::max()
                                 ? std::numeric_limits<std::int64_t>::max()
                                 : static_cast<std::int64_t>(std::numeric_limits<Underlying>::max());
        static const std::string kind = KindName();
        if (auto loaded = field_values::LoadEnum(json, context, EnumMembersOf<E>(), min, max, kind)) {
            value = static_cast<E>(static_cast<Underlying>(*loaded));
        }
    }
    static Json Save(E value, SaveContext&) {
        return field_values::SaveEnum(static_cast<std::int64_t>(value), EnumMembersOf<E>());
    }
};

/// glm::vec2, vec3 and vec4 of floats: [x, y, z].
template <glm::length_t L, glm::qualifier Q>
struct FieldTraits<glm::vec<L, float, Q>> {
    using Vector = glm::vec<L, float, Q>;

    static constexpr bool holdsRefs = false;
    static void Remap(Vector&, const RefRemap&) {}
    static std::string KindName() { return field_values::VectorKindName(L); }
    static void Load(Vector& value, const Json& json, LoadContext& context) {
        static const std::string kind = KindName();
        std::array<float, L> loaded{};
        if (field_values::LoadFloats(json, context, loaded, kind)) {
            for (glm::length_t i = 0; i < L; ++i) {
                value[i] = loaded[static_cast<std::size_t>(i)];
            }
        }
    }
    static Json Save(const Vector& value, SaveContext&) {
        std::array<float, L> values{};
        for (glm::length_t i = 0; i < L; ++i) {
            values[static_cast<std::size_t>(i)] = value[i];
        }
        return field_values::SaveFloats(values);
    }
};

/// Rotations, as Euler angles in degrees [x, y, z] (applied about Z, then X, then Y). Saved angles are
/// in [0, 360) and kept to 0.0001 degree.
template <>
struct FieldTraits<glm::quat> {
    static constexpr bool holdsRefs = false;
    static void Remap(glm::quat&, const RefRemap&) {}
    static std::string KindName() { return "rotation [x, y, z] in degrees"; }
    static void Load(glm::quat& value, const Json& json, LoadContext& context);
    static Json Save(const glm::quat& value, SaveContext&);
};

/// [r, g, b] or [r, g, b, a] with channels from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static constexpr bool holdsRefs = false;
    static void Remap(Color&, const RefRemap&) {}
    static std::string KindName() { return "colour [r, g, b] or [r, g, b, a] from 0 to 1, or \"#RRGGBB\""; }
    static void Load(Color& value, const Json& json, LoadContext& context);
    static Json Save(const Color& value, SaveContext&);
};

// ---- References --------------------------------------------------------------------------------

/// Ref<GameObject>: "/A/B" or "@Template". Ref<Transform>: the same, meaning the object's transform.
/// Ref<T> of another component type: "/A/B:Type" or "/A/B" (its first T). null or "" is empty.
template <typename T>
struct FieldTraits<Ref<T>> {
    static void Remap(Ref<T>& value, const RefRemap& remap) {
        value = Ref<T>::FromHandle(remap.Apply(value.GetHandle()));
    }
    static std::string KindName() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return field_values::ReferenceKindName(nullptr, false);
        } else {
            return field_values::ReferenceKindName(field_values::TypeInfoOf(typeid(T)),
                                                   std::is_same_v<T, Transform>);
        }
    }
    static void Load(Ref<T>& value, const Json& json, LoadContext& context) {
        static_assert(std::disjunction_v<std::is_same<T, GameObject>, std::is_base_of<Component, T>>,
                      "a Ref field names a GameObject or a component");
        const std::size_t before = context.ProblemCount();
        Ref<T> loaded;
        // The kind is named only for a message: it looks the type up in the registry.
        if constexpr (std::is_same_v<T, GameObject>) {
            loaded = Ref<T>(context.LoadObjectReference(json, &KindName));
        } else {
            Component* target = context.LoadComponentReference(
                json, &KindName, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
            loaded = Ref<T>(dynamic_cast<T*>(target));
        }
        if (context.ProblemCount() == before) {
            value = loaded;
        }
    }
    static Json Save(const Ref<T>& value, SaveContext& context) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return context.ObjectReference(value.Get());
        } else {
            return context.ComponentReference(value.Get());
        }
    }
};

// ---- Lists ------------------------------------------------------------------------------------

/// A list of any loadable kind; a file's list replaces the whole vector, unless an entry is wrong.
template <typename M>
struct FieldTraits<std::vector<M>> {
    static constexpr bool holdsRefs = FieldMayHoldRefs<M>();
    static void Remap(std::vector<M>& values, const RefRemap& remap) {
        if constexpr (!std::is_same_v<M, bool>) {
            for (M& value : values) {
                FieldTraits<M>::Remap(value, remap);
            }
        }
    }
    static std::string KindName() requires LoadableField<M> {
        return "list of " + FieldTraits<M>::KindName();
    }
    static void Load(std::vector<M>& values, const Json& json,
                     LoadContext& context) requires LoadableField<M> {
        if (!json.is_array()) {
            context.Mismatch(KindName(), json);
            return;
        }
        const std::size_t before = context.ProblemCount();
        std::vector<M> loaded;
        loaded.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            LoadContext::Scope scope(context, i);
            M element{};
            FieldTraits<M>::Load(element, json[i], context);
            loaded.push_back(std::move(element));
        }
        if (context.ProblemCount() == before) {
            values = std::move(loaded);
        }
    }
    static Json Save(const std::vector<M>& values, SaveContext& context) requires LoadableField<M> {
        Json list = Json::array();
        for (const M& value : values) {
            list.push_back(FieldTraits<M>::Save(value, context));
        }
        return list;
    }
};

/// A list of exactly N entries.
template <typename M, std::size_t N>
struct FieldTraits<std::array<M, N>> {
    static constexpr bool holdsRefs = FieldMayHoldRefs<M>();
    static void Remap(std::array<M, N>& values, const RefRemap& remap) {
        for (M& value : values) {
            FieldTraits<M>::Remap(value, remap);
        }
    }
    static std::string KindName() requires LoadableField<M> {
        return "list of " + std::to_string(N) + " " + FieldTraits<M>::KindName();
    }
    static void Load(std::array<M, N>& values, const Json& json,
                     LoadContext& context) requires LoadableField<M> {
        if (!json.is_array() || json.size() != N) {
            context.Mismatch(KindName(), json);
            return;
        }
        const std::size_t before = context.ProblemCount();
        std::array<M, N> loaded{};
        for (std::size_t i = 0; i < N; ++i) {
            LoadContext::Scope scope(context, i);
            FieldTraits<M>::Load(loaded[i], json[i], context);
        }
        if (context.ProblemCount() == before) {
            values = std::move(loaded);
        }
    }
    static Json Save(const std::array<M, N>& values, SaveContext& context) requires LoadableField<M> {
        Json list = Json::array();
        for (const M& value : values) {
            list.push_back(FieldTraits<M>::Save(value, context));
        }
        return list;
    }
};

}  // namespace horde

// Records are a field kind too; their traits need the reflector of records.
#include "engine/reflect/RecordType.h"
