#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Json.h"

namespace horde {

class Component;
class GameObject;

/// A 64-bit hash of field values (FNV-1a's step, taken a word at a time), for telling whether two runs
/// reached the same state. It is the same on every run and platform: references count by their target's name
/// (and component type), never by handle, since handles differ between runs in one process.
class ValueDigest {
public:
    void Bytes(const void* data, std::size_t size);
    /// Mixes in eight bytes at a time: FNV-1a's step on words, with a shift so high bits reach low ones.
    void Number(std::uint64_t number) {
        state = (state ^ number) * 0x100000001B3ull;
        state ^= state >> 29;
    }
    void Target(const GameObject* object);
    void Target(const Component* component);
    /// Any JSON value, for the kinds hashed through their saved form.
    void AddJson(const Json& json);
    std::uint64_t Value() const { return state; }

    /// Whether Add hashes a value of type M directly.
    template <typename M>
    static constexpr bool Direct();
    template <typename M>
    void Add(const M& value);

private:
    /// Whether a value of type M is its bytes alone, with no padding or pointers (numbers, float vectors).
    template <typename M>
    static constexpr bool Contiguous() {
        return (Traits<M>::plain && !std::is_same_v<M, bool>) || Traits<M>::floats;
    }

    template <typename M>
    struct Traits {
        static constexpr bool plain = std::is_arithmetic_v<M> || std::is_enum_v<M>;
        static constexpr bool floats = false;
        static constexpr bool list = false;
        static constexpr bool ref = false;
    };
    template <glm::length_t L, glm::qualifier Q>
    struct Traits<glm::vec<L, float, Q>> {
        static constexpr bool plain = false, floats = true, list = false, ref = false;
    };
    template <glm::qualifier Q>
    struct Traits<glm::qua<float, Q>> {
        static constexpr bool plain = false, floats = true, list = false, ref = false;
    };
    template <typename E>
    struct Traits<std::vector<E>> {
        static constexpr bool plain = false, floats = false, list = true, ref = false;
    };
    template <typename E, std::size_t N>
    struct Traits<std::array<E, N>> {
        static constexpr bool plain = false, floats = false, list = true, ref = false;
    };
    template <typename T>
    struct Traits<Ref<T>> {
        static constexpr bool plain = false, floats = false, list = false, ref = true;
    };

    std::uint64_t state = 0xCBF29CE484222325ull;
};

template <typename M>
constexpr bool ValueDigest::Direct() {
    if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, Color>) {
        return true;
    } else if constexpr (Traits<M>::list) {
        return Direct<typename M::value_type>();
    } else {
        return Traits<M>::plain || Traits<M>::floats || Traits<M>::ref;
    }
}

template <typename M>
void ValueDigest::Add(const M& value) {
    static_assert(Direct<M>(), "hash this kind through its saved JSON");
    if constexpr (std::is_same_v<M, std::string>) {
        Number(value.size());
        Bytes(value.data(), value.size());
    } else if constexpr (std::is_same_v<M, Color>) {
        for (const float channel : {value.r, value.g, value.b, value.a}) {
            Bytes(&channel, sizeof channel);
        }
    } else if constexpr (Traits<M>::list) {
        Number(value.size());
        using Element = typename M::value_type;
        if constexpr (Contiguous<Element>() && !std::is_same_v<M, std::vector<bool>>) {
            Bytes(value.data(), value.size() * sizeof(Element));
        } else {
            for (const auto& element : value) {
                Add(element);
            }
        }
    } else if constexpr (Traits<M>::ref) {
        Target(value.Get());
    } else if constexpr (Traits<M>::floats) {
        Bytes(&value, sizeof value);
    } else if constexpr (std::is_same_v<M, bool>) {
        Number(value ? 1 : 0);
    } else if constexpr (std::is_floating_point_v<M>) {
        Bytes(&value, sizeof value);
    } else {
        Number(static_cast<std::uint64_t>(value));
    }
}

}  // namespace horde
