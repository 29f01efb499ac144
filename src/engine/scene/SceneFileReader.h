#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/reflect/Json.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/ReferenceResolver.h"

namespace horde {

class Component;
class GameObject;
class Scene;
class SceneFileLoader;

/// Builds the objects of one scene or template file into a scene that is not loaded, so no hook runs.
/// It works in two passes: first every object and component of the file is made, then the components'
/// fields are set, so that references may point forwards. Every problem is appended to the list; the
/// caller throws the scene away if there is any.
///
/// An object is { "name", "tag", "layer", "active", "position", "rotation", "scale", "components",
/// "children" }, only "name" being required; a component is { "type", "enabled", <field>: <value>... }.
/// An instance of a template is { "name", "instance": "@Template", <object keys>, "overrides": [...],
/// "components", "children" }: a copy of the template under its own name, with the object keys it
/// states, each override applied (an override is { "path", "type", "index", "enabled", <field>... }
/// for a component of the copy, or { "path", <object keys> } for one of its objects), and
/// components and children added to its root.
class SceneFileReader final : public ReferenceResolver {
public:
    /// `templates` serves "@Name" references (nullptr: a file that may not use templates).
    /// `templateName` is the template this file defines, or "" for a scene.
    SceneFileReader(Scene& target, std::string fileName, std::vector<std::string>& problems,
                    SceneFileLoader* templates, std::string templateName = {});

    /// Reads a scene's list of root objects.
    void ReadRoots(const Json& objects);
    /// Reads a template's one root object; nullptr when it could not be made.
    GameObject* ReadTemplateRoot(const Json& object);

    GameObject* ResolveObject(std::string_view path, std::string& error) override;

    /// Object keys a file may use.
    static constexpr std::string_view NAME = "name";
    static constexpr std::string_view TAG = "tag";
    static constexpr std::string_view LAYER = "layer";
    static constexpr std::string_view ACTIVE = "active";
    static constexpr std::string_view POSITION = "position";
    static constexpr std::string_view ROTATION = "rotation";
    static constexpr std::string_view SCALE = "scale";
    static constexpr std::string_view COMPONENTS = "components";
    static constexpr std::string_view CHILDREN = "children";
    static constexpr std::string_view INSTANCE = "instance";
    static constexpr std::string_view OVERRIDES = "overrides";
    /// Override keys: the object inside the instance ("Head/Eye", "" for its root) and which of its
    /// components of the type (0 for the first).
    static constexpr std::string_view PATH = "path";
    static constexpr std::string_view INDEX = "index";
    /// Component keys beside the fields.
    static constexpr std::string_view TYPE = "type";
    static constexpr std::string_view ENABLED = "enabled";

private:
    struct PendingFields {
        Component* component;
        const Json* json;
        const std::string* objectPath;  ///< one of the paths kept (see KeptPath)
        /// An override also holds "path" and "index", which are not fields.
        bool isOverride = false;
    };
    /// Looks paths up by string_view, so a reference is found without making a string of it.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };

    void ReadChildren(const Json& list, GameObject* parent, const std::string& parentPath);
    GameObject* ReadObject(const Json& object, GameObject* parent, const std::string& parentPath);
    using PathEntry = std::pair<const std::string, GameObject*>;
    /// The object's name, and its path under `parentPath` added to byPath for an object yet to be made;
    /// nullptr after a problem.
    PathEntry* CheckName(const Json& object, const std::string& parentPath, std::string& name);
    GameObject* ReadInstance(const Json& json, std::string name, PathEntry& entry, GameObject* parent);
    GameObject* CopyTemplate(const Json& reference, GameObject* parent);
    /// Adds the object and its subtree to byPath; returns the object's path as kept there.
    const std::string& AddPaths(GameObject& object, std::string path);
    /// The same path, kept for as long as the reader lives.
    const std::string& KeptPath(std::string path);
    void ReadOverrides(GameObject& instance, const Json& list, const std::string& path);
    void ReadOverride(GameObject& instance, const Json& json, const std::string& path);
    void ReadComponentOverride(GameObject& target, const Json& json, const std::string& targetPath);
    /// Whose keys ReadObjectKeys reads: an object written out, an instance, or an override.
    enum class KeysOf { Object, Instance, Override };
    void ReadObjectKeys(GameObject& object, const Json& json, KeysOf owner = KeysOf::Object);
    void ReadComponents(GameObject& object, const Json& list, const std::string& path);
    void ReadComponent(GameObject& object, const Json& json, const std::string& path);
    void ReadAllFields();
    void ReadFields(const PendingFields& pending);

    /// The parent path of roots; the context points at kept paths.
    static inline const std::string rootPath;

    Scene& scene;
    std::string file;
    std::vector<std::string>& problems;
    LoadContext context;
    SceneFileLoader* templates;
    std::string templateName;
    std::unordered_map<std::string, GameObject*, PathHash, std::equal_to<>> byPath;
    std::deque<std::string> otherPaths;  ///< paths of overrides' targets not in byPath
    std::vector<PendingFields> pendingFields;
};

}  // namespace horde
