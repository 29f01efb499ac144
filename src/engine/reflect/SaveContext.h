#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Json.h"

namespace horde {

class Component;
class GameObject;
class Scene;

/// How references are written when values are saved: objects of the tree being saved by path
/// ("/A/B", and for a template file "/Zombie/Head" from its root), objects of templates as "@Zombie" or
/// "@Zombie/Head", components with their type ("/A/B:Collider"). A reference that a file cannot
/// express (an object of another scene) is saved as null and recorded as a problem.
class SaveContext {
public:
    /// References into neither a scene nor a template tree: only templates can be named.
    SaveContext() = default;
    static SaveContext ForScene(const Scene& scene);
    static SaveContext ForTemplate(const GameObject& root);

    /// Objects under `root` are written as if `root` stood at `path`: a template's own references then
    /// read as those of an instance of it placed at `path`, so the two can be compared.
    void WriteTreeAt(const GameObject& root, std::string path);

    Json ObjectReference(const GameObject* target);
    /// An object's transform is written as the object's path.
    Json ComponentReference(const Component* target);

    const std::vector<std::string>& Problems() const { return problems; }

private:
    bool IsOwn(const GameObject& target) const;

    const Scene* ownScene = nullptr;
    const GameObject* ownRoot = nullptr;
    const GameObject* movedRoot = nullptr;
    std::string movedRootPath;
    std::vector<std::string> problems;
};

}  // namespace horde
