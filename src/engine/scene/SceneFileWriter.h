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
/// An object placed as an instance of a template is written as the instance and what differs from
/// the template (its overrides), so a change to the template reaches it; one whose tree no longer
/// matches the template's (a child or component of the template gone) is written out in full.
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
    /// The object keys that differ from `base`'s (nullptr: from a new object's).
    void WriteObjectKeys(Json& json, const GameObject& object, const GameObject* base);
    Json WriteComponent(const Component& component);
    Json WriteInstance(const GameObject& object, const GameObject& templateRoot);
    void WriteOverrides(const GameObject& object, const GameObject& original, const std::string& relativePath,
                        SaveContext& originalContext, Json& overrides);
    /// Writes into `json` the components and children that `object` holds beyond the template's `original`.
    void WriteAdditions(Json& json, const GameObject& object, const GameObject& original);
    /// Writes into `json` the fields of `component` whose values differ from `base`'s, as
    /// `baseContext` saves them; true if any did.
    bool WriteChangedFields(Json& json, const Component& component, const Component& base,
                            SaveContext& baseContext);
    /// Each field's saved value on a new component of the type, made once per type.
    const std::vector<Json>& DefaultsOf(const TypeInfo& type);
    void MoveProblemsTo(std::vector<std::string>& problems);

    SaveContext context;
    std::map<const TypeInfo*, std::vector<Json>> defaults;
    std::vector<std::string> ownProblems;
};

}  // namespace horde
