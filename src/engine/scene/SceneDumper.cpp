/*
 * Prints a scene or a single template as indented text, with one line for each object and one for
 * each component. Each entry point makes the SaveContext that suits its source and passes it down
 * the recursion together with the one string that all lines are appended to. Values are turned
 * into JSON by the field's own Save, then into text.
 */
#include "engine/scene/SceneDumper.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/SaveContext.h"
#include "engine/reflect/TypeInfo.h"

namespace horde {

std::string SceneDumper::Dump(const Scene& scene) {
    SaveContext context = SaveContext::ForScene(scene);
    std::string out = fmt::format("scene {}\n", scene.GetName());
    for (const auto& root : scene.GetRoots()) {
        DumpObject(*root, 1, context, out);
    }
    return out;
}

std::string SceneDumper::DumpTemplate(const GameObject& root) {
    SaveContext context = SaveContext::ForTemplate(root);
    std::string out = fmt::format("template {}\n", root.GetName());
    DumpObject(root, 1, context, out);
    return out;
}

void SceneDumper::DumpObject(const GameObject& object, int depth, SaveContext& context, std::string& out) {
    const Transform& transform = object.transform();
    const std::string instanceOf = object.GetSourceTemplate().empty()
                                       ? ""
                                       : fmt::format(" (instance of @{})", object.GetSourceTemplate());
    // The empty string padded to 2 * depth makes the indent: depth 1 gives two spaces, depth 2
    // gives four.
    out += fmt::format("{:{}}{}{} tag={} layer={} active={} position={} rotation={} scale={}\n", "",
                       2 * depth, object.GetName(), instanceOf, JsonText(object.GetTag()), object.GetLayer(),
                       object.IsActiveSelf(),
                       JsonText(FieldTraits<glm::vec3>::Save(transform.GetLocalPosition(), context)),
                       JsonText(FieldTraits<glm::quat>::Save(transform.GetLocalRotation(), context)),
                       JsonText(FieldTraits<glm::vec3>::Save(transform.GetLocalScale(), context)));
    for (const auto& component : object.GetAllComponents()) {
        // The transform is one of the components, but its pose is already on the object's line.
        if (component.get() != &transform) {
            DumpComponent(*component, depth + 1, context, out);
        }
    }
    for (const auto& child : object.GetChildren()) {
        DumpObject(*child, depth + 1, context, out);
    }
}

void SceneDumper::DumpComponent(const Component& component, int depth, SaveContext& context,
                                std::string& out) {
    // Components and child objects share the same indent; the "- " tells them apart.
    out += fmt::format("{:{}}- {}", "", 2 * depth, component.TypeName());
    if (!component.IsEnabled()) {
        out += " (disabled)";
    }
    // A component without type information prints just its name and state.
    if (const TypeInfo* type = component.GetTypeInfo()) {
        for (const FieldInfo* field : type->AllFields()) {
            // Fields that cannot be loaded are left out.
            if (field->IsLoadable()) {
                out += fmt::format(" {}={}", field->Name(), JsonText(field->Save(component, context)));
            }
        }
    }
    out += '\n';
}

}  // namespace horde
