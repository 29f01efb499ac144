#pragma once

#include <cstdint>
#include <type_traits>

namespace horde {

class Collider;
class Component;

/// Which per-frame hooks a component type overrides. Only those join the frame's dispatch lists,
/// so idle components cost nothing per frame; trigger contacts skip components that ignore them.
enum ComponentHook : std::uint8_t {
    HookUpdate = 1 << 0,
    HookLateUpdate = 1 << 1,
    HookFixedUpdate = 1 << 2,
    HookTriggerEnter = 1 << 3,
    HookTriggerStay = 1 << 4,
    HookTriggerExit = 1 << 5,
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
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>) {
        mask |= HookTriggerEnter;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) {
        mask |= HookTriggerStay;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>) {
        mask |= HookTriggerExit;
    }
    return mask;
}

/// Which lifecycle hooks a component type overrides. A scene load or unload reaches every component;
/// those that ignore a hook are passed over without a call.
enum LifecycleHook : std::uint8_t {
    HookCreate = 1 << 0,
    HookEnable = 1 << 1,
    HookDisable = 1 << 2,
    HookDestroy = 1 << 3,
    HookStart = 1 << 4,
};

template <typename T>
constexpr std::uint8_t LifecycleMaskOf() {
    std::uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnCreate), void (Component::*)()>) {
        mask |= HookCreate;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>) {
        mask |= HookEnable;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>) {
        mask |= HookDisable;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>) {
        mask |= HookDestroy;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnStart), void (Component::*)()>) {
        mask |= HookStart;
    }
    return mask;
}

}  // namespace horde
