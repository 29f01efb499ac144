/*
 * Owns a tree of game objects through its list of roots: an object with a parent is owned by that
 * parent, the others by the scene. A new object is linked into the tree before World hears of it,
 * and World hears of it only in a loaded scene under an active parent. Detach and Attach hand a
 * whole root tree from one owner to another without running hooks.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace horde {

Scene::Scene(World& owner, std::string sceneName, Kind sceneKind)
    : world(owner), name(std::move(sceneName)), kind(sceneKind) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(objectName)));
    GameObject& result = *object;
    if (parent != nullptr) {
        result.parent = parent;
        parent->children.push_back(std::move(object));
    } else {
        roots.push_back(std::move(object));
    }
    const bool parentActive = parent == nullptr || parent->IsActiveInHierarchy();
    if (loaded && parentActive) {
        world.OnActivated(result);
    }
    return result;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    // For "/Root/Child" the slash goes, `first` is "Root" and FindChild gets "Child". A root of
    // that name without such a child does not end the search.
    const std::string_view first = path.substr(0, path.find('/'));
    for (const auto& root : roots) {
        if (root->GetName() == first) {
            if (first.size() == path.size()) {
                return root.get();
            }
            if (GameObject* found = root->FindChild(path.substr(first.size() + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& root) {
    auto it = std::find_if(roots.begin(), roots.end(), [&root](const auto& r) { return r.get() == &root; });
    if (it == roots.end()) {
        return nullptr;
    }
    auto detached = std::move(*it);
    roots.erase(it);
    return detached;
}

void Scene::Attach(std::unique_ptr<GameObject> root) {
    roots.push_back(std::move(root));
}

}  // namespace horde
