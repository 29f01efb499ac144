#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectList.h"

namespace horde {

class GameObject;
class World;

/// The objects of one loaded scene. Objects of a scene are active in the hierarchy only while the
/// scene is loaded; a scene being built, or the template store, keeps its objects dormant.
class Scene {
public:
    /// A blueprint is never loaded: it is a dormant copy of a built scene that later builds of the same
    /// content copy (World::CopyScene) instead of reading it again; it holds nothing but copies. Its
    /// components are in no per-class list, so nothing that follows classes ever sees them.
    enum class Kind { Regular, Persistent, TemplateStore, Blueprint };

    Scene(World& owner, std::string sceneName, Kind sceneKind);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name; }
    Kind GetKind() const { return kind; }
    bool IsLoaded() const { return loaded; }
    World& GetWorld() const { return world; }

    /// A new root object (or a child of `parent`, which must belong to this scene); active unless the
    /// caller deactivates it. In a loaded scene its components are created as they are added.
    GameObject& CreateObject(std::string objectName, GameObject* parent = nullptr);
    const ObjectList& GetRoots() const { return roots; }
    /// A root by name, or an object by path "Root/Child" (a leading '/' is allowed).
    GameObject* FindByPath(std::string_view path) const;

private:
    friend class World;
    friend class GameObject;

    std::unique_ptr<GameObject> Detach(GameObject& root);
    void Attach(std::unique_ptr<GameObject> root);

    World& world;
    std::string name;
    Kind kind;
    bool loaded = false;
    ObjectList roots;
};

}  // namespace horde
