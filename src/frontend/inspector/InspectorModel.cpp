/*
 * Turns the world, a component's fields and the saved preferences into plain lists of text for
 * drawing, and loads edited text back into a component. It keeps no state: each call reads the
 * objects afresh. Fields lists what SetField accepts, both going through the component's TypeInfo
 * and the same loadable test. During an edit the resolver finds the objects that typed references
 * name, and the problems reported while loading come back joined as one message.
 */
#include "frontend/inspector/InspectorModel.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/ReferenceResolver.h"
#include "engine/reflect/SaveContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/SceneFileLoader.h"

namespace horde {

namespace {

/// References typed into the inspector name objects of the edited component's scene ("/A/B") or of a
/// template ("@Zombie", "@Zombie/Head"), as a scene file's do; templates come from the world's content.
class SceneResolver final : public ReferenceResolver {
public:
    // Holds only a reference, so the scene must outlive the resolver; SetField keeps it for a
    // single call.
    explicit SceneResolver(const Scene& owner) : scene(owner) {}

    GameObject* ResolveObject(std::string_view path, std::string& error) override {
        // The "@" picks the template path and is cut off first: "@Zombie/Head" goes on as
        // "Zombie/Head". Other paths are looked up in the scene as they are.
        if (path.starts_with('@')) {
            return ResolveTemplate(path.substr(1), error);
        }
        GameObject* found = scene.FindByPath(path);
        if (found == nullptr) {
            error = fmt::format("no object at {} in scene \"{}\"", path, scene.GetName());
        }
        return found;
    }

private:
    GameObject* ResolveTemplate(std::string_view rest, std::string& error) const {
        // "Zombie/Head" has its slash at 6, giving the name "Zombie" and, below, the child path
        // "Head". Without a slash, find returns npos and substr takes the whole text as the name.
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        SceneFileLoader* loader = scene.GetWorld().FindSystem<SceneFileLoader>();
        if (loader == nullptr) {
            error = fmt::format("template \"{}\" cannot be named: no content directory is mounted", name);
            return nullptr;
        }
        if (!SceneFileLoader::IsValidName(name)) {
            error = fmt::format("\"@{}\" does not name a template", rest);
            return nullptr;
        }
        std::vector<std::string> problems;
        GameObject* root = loader->FindTemplate(name, problems, error);
        for (const std::string& problem : problems) {
            error += "; " + problem;
        }
        // Either nothing was found, and the error is already filled, or no child was named and the
        // template's root is the answer.
        if (root == nullptr || slash == std::string_view::npos) {
            return root;
        }
        GameObject* object = root->FindChild(rest.substr(slash + 1));
        if (object == nullptr) {
            error = fmt::format("template \"{}\" has no object \"{}\"", name, rest.substr(slash + 1));
        }
        return object;
    }

    const Scene& scene;
};

void AddTree(GameObject& object, int depth, std::vector<InspectorModel::Node>& out) {
    // The parent goes in before its children. DrawTree relies on this order: it takes a node for a
    // parent when the next one is deeper.
    out.push_back({object.GetName(), Ref<GameObject>(object), depth, object.IsActiveSelf()});
    for (const auto& child : object.GetChildren()) {
        AddTree(*child, depth + 1, out);
    }
}

void AddScene(Scene& scene, std::string label, std::vector<InspectorModel::Node>& out) {
    // The empty reference marks a scene's line. Its root objects start at depth 1, below the
    // scene's 0.
    out.push_back({std::move(label), Ref<GameObject>(), 0, true});
    for (const auto& root : scene.GetRoots()) {
        AddTree(*root, 1, out);
    }
}

}  // namespace

void InspectorModel::Tree(World& world, std::vector<Node>& out) {
    out.clear();
    AddScene(world.PersistentScene(), "(kept across scenes)", out);
    // Without an active scene the list holds the persistent objects alone.
    if (Scene* active = world.ActiveScene()) {
        AddScene(*active, active->GetName(), out);
    }
}

std::string InspectorModel::TypeName(const Component& component) {
    const TypeInfo* info = component.GetTypeInfo();
    return info != nullptr ? info->Name() : "(unregistered)";
}

std::vector<InspectorModel::Field> InspectorModel::Fields(const Component& component) {
    std::vector<Field> fields;
    const TypeInfo* info = component.GetTypeInfo();
    if (info == nullptr) {
        return fields;
    }
    SaveContext context = SaveContext::ForScene(component.gameObject().GetScene());
    for (const FieldInfo* field : info->AllFields()) {
        // The same condition as in SetField, so fields that cannot be loaded are not offered for
        // editing.
        if (field->IsLoadable()) {
            fields.push_back({field->Name(), field->KindName(), field->Save(component, context).dump()});
        }
    }
    return fields;
}

std::vector<InspectorModel::Preference> InspectorModel::Preferences(const PreferenceStore& store) {
    std::vector<Preference> shown;
    for (const auto& [key, entry] : store.Entries()) {
        switch (entry.type) {
            case PreferenceType::Int:
                shown.push_back({key, "int", std::to_string(entry.intValue)});
                break;
            case PreferenceType::Float:
                // Six significant digits without trailing zeros: 0.5 stays "0.5" and 1234567 reads
                // "1.23457e+06". The text is for display; the stored value is not changed.
                shown.push_back({key, "float", fmt::format("{:g}", entry.floatValue)});
                break;
            case PreferenceType::String:
                shown.push_back({key, "string", entry.stringValue});
                break;
        }
    }
    return shown;
}

std::string InspectorModel::SetField(Component& component, std::string_view field,
                                     std::string_view jsonText) {
    const TypeInfo* info = component.GetTypeInfo();
    const FieldInfo* target = info != nullptr ? info->FindField(field) : nullptr;
    // An unregistered type has no target either, so `info` is not null past this check.
    if (target == nullptr || !target->IsLoadable()) {
        return fmt::format("{} has no field \"{}\" that can be set", TypeName(component), field);
    }
    const Json value = Json::parse(jsonText, nullptr, false);
    // Malformed text ends here, before the component is touched.
    if (value.is_discarded()) {
        return fmt::format("{}.{}: \"{}\" is not a JSON value (a number, true, \"text\", [1, 2] ...)",
                           info->Name(), field, jsonText);
    }
    // Declared before the context that is given both, so the problems and the resolver are
    // destroyed after it.
    std::vector<std::string> problems;
    SceneResolver resolver(component.gameObject().GetScene());
    LoadContext context(problems, &resolver);
    context.SetFile("inspector");
    context.SetObject(component.gameObject().Path());
    context.SetComponent(info->Name());
    {
        // The inner braces end the scope as soon as this one field is loaded.
        const LoadContext::Scope scope(context, target->Name());
        target->Load(component, value, context);
    }
    std::string message;
    // Two problems "a" and "b" become "a; b". No problems leave the message empty, which callers
    // take as success.
    for (const std::string& problem : problems) {
        message += message.empty() ? problem : "; " + problem;
    }
    return message;
}

}  // namespace horde
