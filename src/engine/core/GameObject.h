#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentAllocator.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectList.h"
#include "engine/core/PooledAllocator.h"
#include "engine/core/Ref.h"

namespace horde {

class Component;
class Scene;
class Transform;
class World;

/// A node of a scene: name, tag, layer, activation, parent and children, a transform and components.
/// Its own active flag is `activeSelf`; it is active in the hierarchy when it and all its ancestors
/// are. The world owns every object; keep Ref<GameObject> across frames.
class GameObject final : public Object {
public:
    static constexpr int layerCount = 32;

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& GetTag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    /// The template this object was placed from as an instance in a scene or template file ("" for an
    /// object written out in full), so that saving writes the instance and its overrides again.
    const std::string& GetSourceTemplate() const { return sourceTemplate; }
    void SetSourceTemplate(std::string templateName) { sourceTemplate = std::move(templateName); }
    int GetLayer() const { return layer; }
    /// Layers run from 0 to 31; another value is refused with a log line.
    void SetLayer(int value);

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Immediate: the subtree's components are enabled or disabled before this returns.
    void SetActive(bool value);

    Transform& transform() const { return *transformComponent; }
    GameObject* GetParent() const { return parent; }
    const ObjectList& GetChildren() const { return children; }
    /// Moves this object under `newParent` (nullptr: a root of its scene), keeping its world pose.
    void SetParent(GameObject* newParent, bool keepWorldPose = true);
    Scene& GetScene() const { return *scene; }
    World& GetWorld() const;
    /// "Root/Child/Grandchild", from the scene root.
    std::string Path() const;

    /// A direct child by name, or a descendant by a relative path "A/B/C".
    GameObject* FindChild(std::string_view nameOrPath) const;

    template <typename T>
    T& AddComponent();
    /// Adds an already made component (from a factory or a clone).
    Component& AddComponent(std::unique_ptr<Component> component);

    /// The first component that is a T (by exact or base type), or nullptr.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    /// Searches this object, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    /// Calls `visit(T&)` for the components GetComponentsInChildren would list, in the same order,
    /// without building the list.
    template <typename T, typename Visit>
    void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const;

    /// Its components in the order they were added, the transform first; held in pooled blocks.
    using ComponentList =
        std::vector<std::unique_ptr<Component>, PooledAllocator<std::unique_ptr<Component>>>;
    const ComponentList& GetAllComponents() const { return components; }
    bool IsDestroyPending() const { return destroyPending; }

    /// Calls the named operation on every component of this object that has it; true if any had it.
    bool SendMessage(std::string_view operation);

    /// Objects come from ComponentAllocator's blocks too: a scene build makes a thousand of them and its
    /// unload frees them together, which the general heap does at several times the cost.
    static void* operator new(std::size_t size) { return ComponentAllocator::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        ComponentAllocator::Release(block, size);
    }

private:
    friend class Scene;
    friend class World;

    GameObject(Scene& owningScene, std::string objectName);
    void MoveToScene(Scene& newScene);

    template <typename T, typename Visit>
    bool VisitComponentsInChildren(bool includeInactive, Visit&& visit) const;

    /// The transform and up to three more: what most objects of a scene hold.
    static constexpr std::size_t typicalComponentCount = 4;

    std::string name;
    std::string tag = "Untagged";
    std::string sourceTemplate;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyPending = false;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    Transform* transformComponent = nullptr;
    ObjectList children;
    ComponentList components;
};

}  // namespace horde

#include "engine/core/Component.h"

namespace horde {

template <typename T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T&>(AddComponent(Component::Make<T>()));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : components) {
        if (auto* match = ComponentCast<T>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> matches;
    for (const auto& component : components) {
        if (auto* match = ComponentCast<T>(component.get())) {
            matches.push_back(match);
        }
    }
    return matches;
}

template <typename T, typename Visit>
bool GameObject::VisitComponentsInChildren(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy) {
        return true;
    }
    for (const auto& component : components) {
        if (auto* match = ComponentCast<T>(component.get())) {
            if (!visit(match)) {
                return false;
            }
        }
    }
    for (const auto& child : children) {
        if (!child->VisitComponentsInChildren<T>(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitComponentsInChildren<T>(includeInactive, [&found](T* match) {
        found = match;
        return false;
    });
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitComponentsInChildren<T>(includeInactive, [&found](T* match) {
        found.push_back(match);
        return true;
    });
    return found;
}

template <typename T, typename Visit>
void GameObject::ForEachComponentInChildren(Visit&& visit, bool includeInactive) const {
    VisitComponentsInChildren<T>(includeInactive, [&visit](T* match) {
        visit(*match);
        return true;
    });
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent) {
        if (T* match = object->GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

}  // namespace horde

// Every object has a transform; let users of GameObject reach it without another include.
#include "engine/core/Transform.h"
