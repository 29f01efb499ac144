#pragma once

#include <cstdint>
#include <type_traits>

namespace horde {

class Component;

/// Which per-frame hooks a component type overrides. Only those join the frame's dispatch lists,
/// so idle components cost nothing per frame.
enum ComponentHook : std::uint8_t {
    HookUpdate = 1 << 0,
    HookLateUpdate = 1 << 1,
    HookFixedUpdate = 1 << 2,
};

template <typename T>
constexpr std::uint8_t HookMaskOf() {
    std::uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) {
        mask |= HookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) {
        mask |= HookLateUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>) {
        mask |= HookFixedUpdate;
    }
    return mask;
}

}  // namespace horde
