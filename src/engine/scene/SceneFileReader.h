#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory_resource>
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

    /// The keys above, and Other for any other key (a component's field).
    enum class Key {
        Name,
        Tag,
        Layer,
        Active,
        Position,
        Rotation,
        Scale,
        Components,
        Children,
        Instance,
        Overrides,
        Path,
        Index,
        Type,
        Enabled,
        Other
    };

private:
    /// An object's path ("/A/B"), kept in the reader's arena.
    using Path = std::pmr::string;

    struct PendingFields {
        Component* component;
        const Json* json;
        const Path* objectPath;  ///< one of the paths kept (see KeptPath)
        /// An override also holds "path" and "index", which are not fields.
        bool isOverride = false;
    };
    /// Looks paths up by string_view, so a reference is found without making a string of it.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };

    void ReadChildren(const Json& list, GameObject* parent, const Path& parentPath);
    GameObject* ReadObject(const Json& object, GameObject* parent, const Path& parentPath);
    using PathEntry = std::pair<const Path, GameObject*>;
    /// The value of each key an object or component has, found in one walk over its keys.
    using Keys = std::array<const Json*, static_cast<std::size_t>(Key::Other) + 1>;
    static Keys KeysIn(const Json& object);
    static const Json* Find(const Keys& keys, Key key) { return keys[static_cast<std::size_t>(key)]; }
    /// The object's name from its "name" value `found` (nullptr: it has none), and its path under
    /// `parentPath` added to byPath for an object yet to be made; nullptr after a problem.
    PathEntry* CheckName(const Json* found, const Path& parentPath, std::string& name);
    GameObject* ReadInstance(const Json& json, const Keys& keys, std::string name, PathEntry& entry,
                             GameObject* parent);
    GameObject* CopyTemplate(const Json& reference, GameObject* parent);
    /// "<parent>/<name>", in the reader's arena.
    Path Join(std::string_view parent, std::string_view name);
    /// Adds the object and its subtree to byPath.
    void AddPaths(GameObject& object, Path path);
    /// The same path, kept for as long as the reader lives.
    const Path& KeptPath(Path path);
    void ReadOverrides(GameObject& instance, const Json& list, const Path& path);
    void ReadOverride(GameObject& instance, const Json& json, const Path& path);
    void ReadComponentOverride(GameObject& target, const Json& json, const Path& targetPath);
    /// Whose keys ReadObjectKeys reads: an object written out, an instance, or an override.
    enum class KeysOf { Object, Instance, Override };
    void ReadObjectKeys(GameObject& object, const Json& json, KeysOf owner = KeysOf::Object);
    void ReadComponents(GameObject& object, const Json& list, const Path& path);
    void ReadComponent(GameObject& object, const Json& json, const Path& path);
    void ReadAllFields();
    void ReadFields(const PendingFields& pending);

    /// The parent path of roots; the context points at kept paths.
    static inline const Path rootPath;

    Scene& scene;
    std::string file;
    std::vector<std::string>& problems;
    LoadContext context;
    SceneFileLoader* templates;
    std::string templateName;
    /// What the reader keeps until it is done (paths, the map of them, the fields to read) is taken
    /// from here and given back at once: a build makes thousands of paths and frees them together.
    std::pmr::monotonic_buffer_resource arena{64 * 1024};
    std::pmr::unordered_map<Path, GameObject*, PathHash, std::equal_to<>> byPath{&arena};
    std::pmr::deque<Path> otherPaths{&arena};  ///< paths of overrides' targets not in byPath
    std::pmr::vector<PendingFields> pendingFields{&arena};
};

}  // namespace horde
