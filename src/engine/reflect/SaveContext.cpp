/*
 * Writes object and component pointers as the reference strings that files use. ObjectReference
 * tries the moved tree, then the file's own objects, then templates, and otherwise records a
 * problem and gives null. ComponentReference adds the type name to that result.
 */
#include "engine/reflect/SaveContext.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace horde {

SaveContext SaveContext::ForScene(const Scene& scene) {
    SaveContext context;
    context.ownScene = &scene;
    return context;
}

SaveContext SaveContext::ForTemplate(const GameObject& root) {
    SaveContext context;
    context.ownRoot = &root;
    return context;
}

bool SaveContext::IsOwn(const GameObject& target) const {
    if (ownRoot != nullptr) {
        // Climbs to the topmost ancestor, so a template root matches only if it has no parent.
        const GameObject* root = &target;
        while (root->GetParent() != nullptr) {
            root = root->GetParent();
        }
        return root == ownRoot;
    }
    return ownScene != nullptr && &target.GetScene() == ownScene;
}

void SaveContext::WriteTreeAt(const GameObject& root, std::string path) {
    movedRoot = &root;
    movedRootPath = std::move(path);
}

Json SaveContext::ObjectReference(const GameObject* target) {
    if (target == nullptr) {
        return nullptr;
    }
    if (movedRoot != nullptr) {
        // Comes before the IsOwn test, which would write the old path. With "/Spawner/Zombie"
        // moved to "/Zombie", "/Spawner/Zombie/Head" becomes "/Zombie/Head".
        for (const GameObject* up = target; up != nullptr; up = up->GetParent()) {
            if (up == movedRoot) {
                return movedRootPath + target->Path().substr(movedRoot->Path().size());
            }
        }
    }
    if (IsOwn(*target)) {
        return target->Path();
    }
    if (target->GetScene().GetKind() == Scene::Kind::TemplateStore) {
        // Swaps the leading slash for "@": "/Zombie/Head" becomes "@Zombie/Head".
        return fmt::format("@{}", std::string_view(target->Path()).substr(1));
    }
    problems.push_back(
        fmt::format("{} is an object of scene \"{}\", which a file cannot refer to; saved as null",
                    target->Path(), target->GetScene().GetName()));
    return nullptr;
}

Json SaveContext::ComponentReference(const Component* target) {
    if (target == nullptr) {
        return nullptr;
    }
    Json object = ObjectReference(&target->gameObject());
    // Null has to leave here, as get<std::string> would throw on it. A transform is written as the
    // bare object path.
    if (object.is_null() || target == &target->gameObject().transform()) {
        return object;
    }
    return object.get<std::string>() + ":" + std::string(target->TypeName());
}

}  // namespace horde
