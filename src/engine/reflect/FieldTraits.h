#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/RefRemap.h"

namespace horde {

/// What the reflection machinery does with a field of type M. Plain values hold no references.
template <typename M>
struct FieldTraits {
    static void Remap(M& /*value*/, const RefRemap& /*remap*/) {}
};

template <typename T>
struct FieldTraits<Ref<T>> {
    static void Remap(Ref<T>& value, const RefRemap& remap) {
        value = Ref<T>::FromHandle(remap.Apply(value.GetHandle()));
    }
};

template <typename M>
struct FieldTraits<std::vector<M>> {
    static void Remap(std::vector<M>& values, const RefRemap& remap) {
        for (M& value : values) {
            FieldTraits<M>::Remap(value, remap);
        }
    }
};

template <typename M, std::size_t N>
struct FieldTraits<std::array<M, N>> {
    static void Remap(std::array<M, N>& values, const RefRemap& remap) {
        for (M& value : values) {
            FieldTraits<M>::Remap(value, remap);
        }
    }
};

}  // namespace horde
