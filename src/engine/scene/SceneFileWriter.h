#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"
#include "engine/reflect/SaveContext.h"

namespace horde {

class Component;
class GameObject;
class Scene;
class TypeInfo;

/// Writes scenes and templates in the file format SceneFileReader reads. Only what differs from the
/// defaults is written (an object's "Untagged" tag, layer 0, identity pose..., a component's fields
/// as a new component of its type has them), so a file that states only what it changes is written
/// back as it was, and a default changed in code reaches every file that did not override it.
class SceneFileWriter {
public:
    /// { "scene": name, "objects": [...] }
    static Json WriteScene(const Scene& scene, std::vector<std::string>& problems);
    /// { "template": root name, "object": {...} }
    static Json WriteTemplate(const GameObject& root, std::vector<std::string>& problems);

    static constexpr const char* SCENE = "scene";
    static constexpr const char* OBJECTS = "objects";
    static constexpr const char* TEMPLATE = "template";
    static constexpr const char* OBJECT = "object";

private:
    explicit SceneFileWriter(SaveContext saveContext) : context(std::move(saveContext)) {}

    Json WriteObject(const GameObject& object);
    Json WriteComponent(const Component& component);
    /// Each field's saved value on a new component of the type, made once per type.
    const std::vector<Json>& DefaultsOf(const TypeInfo& type);
    void MoveProblemsTo(std::vector<std::string>& problems);

    SaveContext context;
    std::map<const TypeInfo*, std::vector<Json>> defaults;
    std::vector<std::string> ownProblems;
};

}  // namespace horde
