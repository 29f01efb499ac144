#pragma once

#include <concepts>
#include <cstddef>
#include <typeinfo>

#include "engine/core/DemangledName.h"
#include "engine/core/EmptyRefError.h"
#include "engine/core/HandleTable.h"
#include "engine/core/Object.h"

namespace horde {

/// A handle to a game object or component that reads as empty once its target is destroyed or its
/// scene unloaded. Keep Refs, never raw pointers, across frames.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle(target ? target->GetHandle() : Handle{}) {}
    Ref(T& target) : handle(target.GetHandle()) {}
    template <typename U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : handle(other.GetHandle()) {}

    /// The target, or nullptr when it is gone.
    T* Get() const { return static_cast<T*>(HandleTable::Global().Resolve(handle)); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    Handle GetHandle() const { return handle; }
    void Reset() { handle = {}; }

    /// True when both name the same target; two empty Refs are equal.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    static Ref FromHandle(Handle h) {
        Ref ref;
        ref.handle = h;
        return ref;
    }

private:
    T& Checked() const {
        T* target = Get();
        if (target == nullptr) {
            throw EmptyRefError(DemangledName(typeid(T)));
        }
        return *target;
    }

    Handle handle;
};

/// Downcast: empty when the target is gone or is not a T.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace horde
