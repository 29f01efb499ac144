#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentAllocator.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/ComponentTypeId.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace horde {

class Collider;
class GameObject;
class Transform;
class TypeInfo;

/// Base of every component. The world calls the hooks; a component overrides only the ones it needs.
/// Order within a tree: enabling and creating reach a parent before its children, disabling and
/// destroying reach children before their parent.
class Component : public Object {
public:
    ~Component() override;

    /// Once, when its object is first active in the hierarchy (at creation, or when first activated).
    virtual void OnCreate() {}
    /// Each time it becomes active and enabled.
    virtual void OnEnable() {}
    /// Once, before its first update, after every component of the same load has been created.
    virtual void OnStart() {}
    /// Every frame while active and enabled.
    virtual void OnUpdate() {}
    /// Every frame, after all OnUpdate calls and resumed sequences.
    virtual void OnLateUpdate() {}
    /// Every fixed step of 0.02 s of scaled time, before the physics step.
    virtual void OnFixedUpdate() {}
    /// Trigger volume contacts, once per pair of colliders and fixed step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// Each time it stops being active and enabled (deactivated, disabled, destroyed, unloaded).
    virtual void OnDisable() {}
    /// Once, when it is destroyed, if OnCreate ran.
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object that is active in the hierarchy, and created.
    bool IsActiveAndEnabled() const { return live; }

    /// The registered type name, or "?" for a type that was never registered.
    std::string_view TypeName() const;
    const TypeInfo* GetTypeInfo() const { return typeInfo; }
    /// The ComponentTypeId of its class; 0 for a component not made by Make.
    std::uint32_t TypeId() const { return typeId; }
    /// Whether its class overrides the hook; assumed for a component not made by Make, whose class
    /// is not known.
    bool Overrides(ComponentHook hook) const { return (hookMask & hook) != 0 || typeId == 0; }
    bool Overrides(LifecycleHook hook) const { return (lifecycleMask & hook) != 0 || typeId == 0; }

    template <typename T>
    T* GetComponent() const;

    /// Starts a timed sequence owned by this component: it runs at once up to its first wait.
    /// Refused, with a log line, when this component's object is inactive.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences() {
        if (owner != nullptr && sequences.capacity() != 0) {
            StopRunningSequences();  // most components never start one: nothing to stop or hand back
        }
    }
    bool IsSequenceRunning(SequenceHandle handle) const;

    /// Calls the named operation of this component after `delay` seconds of scaled time.
    void Invoke(std::string_view operation, float delay);
    /// Calls it after `delay`, then every `rate` seconds of scaled time.
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

    /// Components are allocated from ComponentAllocator (see there why); deleting through a Component
    /// pointer hands the block back with the size of the component's own type.
    static void* operator new(std::size_t size) { return ComponentAllocator::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        ComponentAllocator::Release(block, size);
    }

    /// Makes a component of type T with its hook mask and type info; what AddComponent and factories use.
    template <typename T>
    static std::unique_ptr<T> Make();
    /// A copy of this component's fields, with none of its engine state; used to instantiate templates.
    std::unique_ptr<Component> Clone() const;
    /// Whether Clone gives a copy (its class is copy-constructible and was made by Make).
    bool CanClone() const { return cloneFunction != nullptr; }

protected:
    Component() = default;
    /// Copies the fields of a derived type; the copy is a new, unattached, uncreated component.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

private:
    friend class ComponentFault;
    friend class GameObject;
    friend class World;

    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);

    void StopRunningSequences();

    GameObject* owner = nullptr;
    const TypeInfo* typeInfo = nullptr;
    std::uint32_t typeId = 0;
    CloneFunction cloneFunction = nullptr;
    std::vector<SequenceHandle> sequences;
    std::size_t sequencePruneThreshold = 8;
    std::uint8_t hookMask = 0;
    std::uint8_t lifecycleMask = 0;
    int dispatchIndex[3] = {-1, -1, -1};          ///< position in the world's update, late and fixed lists
    std::uint32_t typeListIndex = notInTypeList;  ///< position in the world's list of its class
    static constexpr std::uint32_t notInTypeList = UINT32_MAX;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool live = false;  ///< OnEnable ran without a matching OnDisable
    bool startQueued = false;
    bool destroyed = false;
    bool faulted = false;  ///< an exception came out of it once: logged, and it was disabled
};

const TypeInfo* FindTypeInfoFor(const std::type_info& type);

/// FindTypeInfoFor(typeid(T)), asked again only while T is not registered (types are never removed);
/// a scene load makes thousands of components.
template <typename T>
const TypeInfo* TypeInfoOfClass() {
    static std::atomic<const TypeInfo*> known{nullptr};
    const TypeInfo* info = known.load(std::memory_order_acquire);
    if (info == nullptr) {
        info = FindTypeInfoFor(typeid(T));
        known.store(info, std::memory_order_release);
    }
    return info;
}

/// The component as a T (its class, a base or an interface of it), or nullptr; by type id, without
/// dynamic_cast once the pair of classes has been seen.
template <typename T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        if (component == nullptr) {
            return nullptr;
        }
        const std::uint32_t id = component->TypeId();
        if (id == 0) {
            return dynamic_cast<T*>(component);
        }
        constexpr bool isComponent = std::is_base_of_v<Component, std::remove_const_t<T>>;
        if constexpr (isComponent) {
            if (id == ComponentTypeId::Of<std::remove_const_t<T>>()) {
                return static_cast<T*>(component);
            }
            if constexpr (std::is_final_v<T>) {
                return nullptr;
            }
        }
        if (!ComponentTypeId::Is<std::remove_const_t<T>>(
                id, [component] { return dynamic_cast<T*>(component) != nullptr; })) {
            return nullptr;
        }
        if constexpr (isComponent) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);  // an interface beside Component: only on a match
        }
    }
}

template <typename T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

template <typename T>
std::unique_ptr<T> Component::Make() {
    auto component = std::make_unique<T>();
    component->hookMask = HookMaskOf<T>();
    component->lifecycleMask = LifecycleMaskOf<T>();
    component->typeInfo = TypeInfoOfClass<T>();
    component->typeId = ComponentTypeId::Of<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
        component->cloneFunction = [](const Component& source) -> std::unique_ptr<Component> {
            auto copy = std::make_unique<T>(static_cast<const T&>(source));
            copy->hookMask = source.hookMask;
            copy->lifecycleMask = source.lifecycleMask;
            copy->typeInfo = source.typeInfo;
            copy->typeId = source.typeId;
            copy->cloneFunction = source.cloneFunction;
            return copy;
        };
    }
    return component;
}

}  // namespace horde

#include "engine/core/GameObject.h"

namespace horde {

template <typename T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace horde
