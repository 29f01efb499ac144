/*
 * Keeps the object tree consistent while objects are built, moved, switched on or off and
 * destroyed. Each parent owns its children through unique_ptr and a scene owns its roots, while
 * the parent and scene pointers only point back. SetActive and SetParent both work out the
 * effective active state from the object's own flag, its parent or scene, and the pending destroy,
 * then tell the World only when that state changes.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ComponentFault.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeInfo.h"

namespace horde {

GameObject::GameObject(Scene& owningScene, std::string objectName)
    : name(std::move(objectName)), scene(&owningScene) {
    // The transform is attached like other components but put in directly, so it is at index 0 and
    // transform() is valid from construction on.
    auto transformPart = Component::Make<Transform>();
    transformPart->owner = this;
    transformComponent = transformPart.get();
    components.reserve(typicalComponentCount);  // one allocation for most objects, not one per growth
    components.push_back(std::move(transformPart));
    GetWorld().OnComponentAttached(*transformComponent);
}

GameObject::~GameObject() {
    // Children go first, then components in reverse order of addition.
    children.clear();
    // Popping one at a time fixes the order, which the vector's own destructor does not promise;
    // the transform, added first, goes last.
    while (!components.empty()) {
        components.pop_back();
    }
}

World& GameObject::GetWorld() const {
    return scene->GetWorld();
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value >= layerCount) {
        Log::Error("{}: layer {} is outside 0 to 31; the layer stays {}", Path(), value, layer);
        return;
    }
    layer = value;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    const bool parentActive = parent ? parent->activeInHierarchy : scene->IsLoaded();
    // Switching on an object under an inactive parent only records activeSelf; the object becomes
    // active later, together with its parent.
    const bool shouldBeActive = value && parentActive && !destroyPending;
    if (shouldBeActive == activeInHierarchy) {
        return;
    }
    if (shouldBeActive) {
        GetWorld().OnActivated(*this);
    } else {
        GetWorld().OnDeactivated(*this);
    }
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent) {
        return;
    }
    // Walking up from the new parent finds a cycle before anything changes. With A/B/C, moving A
    // under C visits C, B, then A and is refused.
    for (GameObject* ancestor = newParent; ancestor != nullptr; ancestor = ancestor->parent) {
        if (ancestor == this) {
            Log::Error("{}: cannot become a child of its own descendant {}", Path(), newParent->Path());
            return;
        }
    }
    // The pose must be read while the old parent is still linked, because it is restored after the
    // move.
    const glm::vec3 worldPosition = transform().GetPosition();
    const glm::quat worldRotation = transform().GetRotation();
    const bool wasActive = activeInHierarchy;

    // Holds ownership between the two lists; without it, erasing the sibling entry would destroy
    // this object.
    std::unique_ptr<GameObject> self;
    if (parent != nullptr) {
        auto& siblings = parent->children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene->Detach(*this);
    }
    parent = newParent;
    GetWorld().OnReparented();
    transform().WorldChanged(true);
    if (newParent != nullptr) {
        // A move to the root level keeps the current scene; only a parent in another scene changes
        // it.
        if (newParent->scene != scene) {
            MoveToScene(*newParent->scene);
        }
        newParent->children.push_back(std::move(self));
    } else {
        scene->Attach(std::move(self));
    }
    if (keepWorldPose) {
        transform().SetPosition(worldPosition);
        transform().SetRotation(worldRotation);
    }
    // Evaluated last, when parent and scene are final, so a move between two active parents sends
    // neither notification.
    const bool parentActive = parent ? parent->activeInHierarchy : scene->IsLoaded();
    const bool nowActive = activeSelf && parentActive && !destroyPending;
    if (nowActive && !wasActive) {
        GetWorld().OnActivated(*this);
    } else if (!nowActive && wasActive) {
        GetWorld().OnDeactivated(*this);
    }
}

void GameObject::MoveToScene(Scene& newScene) {
    scene = &newScene;
    // Every object stores its own scene pointer, so the whole subtree has to be rewritten.
    for (const auto& child : children) {
        child->MoveToScene(newScene);
    }
}

std::string GameObject::Path() const {
    return parent ? parent->Path() + "/" + name : "/" + name;
}

GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& child : children) {
        if (child->name != first) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return child.get();
        }
        // Siblings may share a name: for "A/B", a first A without a B is passed over and the next
        // A is tried.
        if (GameObject* found = child->FindChild(nameOrPath.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner = this;
    components.push_back(std::move(component));
    GetWorld().OnComponentAttached(added);
    // On an inactive object the component is only attached, without being enabled here.
    if (activeInHierarchy) {
        GetWorld().EnableComponent(added);
    }
    return added;
}

bool GameObject::SendMessage(std::string_view operation) {
    bool found = false;
    // By index: a handler may add components to this object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        const TypeInfo* info = component.GetTypeInfo();
        const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
        // An operation that takes an argument is skipped and does not count as found; one that
        // throws still does.
        if (op != nullptr && op->argumentKind == ArgumentKind::None) {
            found = true;
            ComponentFault::Guard(component, "SendMessage", op->name,
                                  [&] { op->call(component, OperationArgument{}); });
        }
    }
    return found;
}

}  // namespace horde
