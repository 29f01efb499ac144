#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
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
    /// Component keys beside the fields.
    static constexpr std::string_view TYPE = "type";
    static constexpr std::string_view ENABLED = "enabled";

private:
    struct PendingFields {
        Component* component;
        const Json* json;
        std::string objectPath;
    };

    void ReadChildren(const Json& list, GameObject* parent, const std::string& parentPath);
    GameObject* ReadObject(const Json& object, GameObject* parent, const std::string& parentPath);
    bool CheckName(const Json& object, const std::string& parentPath, std::string& name);
    void ReadObjectKeys(GameObject& object, const Json& json);
    void ReadComponents(GameObject& object, const Json& list, const std::string& path);
    void ReadComponent(GameObject& object, const Json& json, const std::string& path);
    void ReadAllFields();
    void ReadFields(const PendingFields& pending);

    Scene& scene;
    std::string file;
    std::vector<std::string>& problems;
    LoadContext context;
    SceneFileLoader* templates;
    std::string templateName;
    std::unordered_map<std::string, GameObject*> byPath;
    std::vector<PendingFields> pendingFields;
};

}  // namespace horde
