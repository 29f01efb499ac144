#include "engine/scene/SceneFileReader.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFileLoader.h"

namespace horde {

namespace {

constexpr std::string_view OBJECT_KIND =
    "object {\"name\", \"tag\", \"layer\", \"active\", \"position\", \"rotation\", \"scale\", "
    "\"components\", "
    "\"children\"}";

std::string FieldNames(const TypeInfo& type) {
    std::string names;
    for (const FieldInfo* field : type.AllFields()) {
        names += (names.empty() ? "" : ", ") + field->Name();
    }
    return names.empty() ? "no fields" : "the fields " + names;
}

}  // namespace

SceneFileReader::SceneFileReader(Scene& target, std::string fileName, std::vector<std::string>& problemList,
                                 SceneFileLoader* templateSource, std::string definedTemplate)
    : scene(target),
      file(std::move(fileName)),
      problems(problemList),
      context(problemList, this),
      templates(templateSource),
      templateName(std::move(definedTemplate)) {
    context.SetFile(file);
}

void SceneFileReader::ReadRoots(const Json& objects) {
    context.SetKeptObject(rootPath);
    LoadContext::Scope scope(context, "objects");
    ReadChildren(objects, nullptr, rootPath);
    ReadAllFields();
}

GameObject* SceneFileReader::ReadTemplateRoot(const Json& object) {
    context.SetKeptObject(rootPath);
    GameObject* root = nullptr;
    {
        LoadContext::Scope scope(context, "object");
        root = ReadObject(object, nullptr, rootPath);
    }
    ReadAllFields();
    return root;
}

void SceneFileReader::ReadChildren(const Json& list, GameObject* parent, const std::string& parentPath) {
    if (!list.is_array()) {
        context.Mismatch("list of objects", list);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        context.SetKeptObject(parentPath);
        context.SetComponent("");
        LoadContext::Scope scope(context, i);
        ReadObject(list[i], parent, parentPath);
    }
}

SceneFileReader::PathEntry* SceneFileReader::CheckName(const Json& object, const std::string& parentPath,
                                                       std::string& name) {
    const auto found = object.find(NAME);
    if (found == object.end()) {
        context.Fail("an object needs a \"name\"");
        return nullptr;
    }
    LoadContext::Scope scope(context, NAME);
    if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
        context.Mismatch("a name that is not empty", *found);
        return nullptr;
    }
    name = found->get_ref<const std::string&>();
    if (std::any_of(name.begin(), name.end(), [](char c) { return c == '/' || c == ':'; })) {
        context.Fail(fmt::format("\"{}\": a name cannot hold '/' or ':', which references use", name));
        return nullptr;
    }
    std::string path;
    path.reserve(parentPath.size() + 1 + name.size());
    path.append(parentPath).append(1, '/').append(name);
    const auto [entry, added] = byPath.try_emplace(std::move(path), nullptr);
    if (!added) {
        context.Fail(
            fmt::format("a sibling is named \"{}\" too; paths must name one object, so names of "
                        "siblings must differ",
                        name));
        return nullptr;
    }
    return &*entry;
}

GameObject* SceneFileReader::ReadObject(const Json& json, GameObject* parent, const std::string& parentPath) {
    if (!json.is_object()) {
        context.Mismatch(OBJECT_KIND, json);
        return nullptr;
    }
    std::string name;
    PathEntry* entry = CheckName(json, parentPath, name);
    if (entry == nullptr) {
        return nullptr;
    }
    if (json.contains(INSTANCE)) {
        return ReadInstance(json, std::move(name), *entry, parent);
    }
    GameObject& object = scene.CreateObject(std::move(name), parent);
    entry->second = &object;
    const std::string& path = entry->first;

    LoadContext::NewPath keysOfThisObject(context);
    context.SetKeptObject(path);
    context.SetComponent("");
    ReadObjectKeys(object, json);
    if (const auto components = json.find(COMPONENTS); components != json.end()) {
        context.SetKeptObject(path);
        LoadContext::Scope scope(context, COMPONENTS);
        ReadComponents(object, *components, path);
    }
    if (const auto children = json.find(CHILDREN); children != json.end()) {
        context.SetKeptObject(path);
        LoadContext::Scope scope(context, CHILDREN);
        ReadChildren(*children, &object, path);
    }
    return &object;
}

GameObject* SceneFileReader::ReadInstance(const Json& json, std::string name, PathEntry& entry,
                                          GameObject* parent) {
    const std::string& path = entry.first;
    LoadContext::NewPath keysOfThisObject(context);
    context.SetKeptObject(path);
    context.SetComponent("");
    GameObject* copy = nullptr;
    {
        LoadContext::Scope scope(context, INSTANCE);
        copy = CopyTemplate(json.at(INSTANCE), parent);
    }
    if (copy == nullptr) {
        // Nothing is at this path: a reference to it is a problem of its own.
        const std::string unused = path;
        context.SetObject(unused);
        byPath.erase(unused);
        return nullptr;
    }
    copy->SetName(std::move(name));
    entry.second = copy;
    for (const auto& child : copy->GetChildren()) {
        AddPaths(*child, path + "/" + child->GetName());
    }
    ReadObjectKeys(*copy, json, KeysOf::Instance);
    if (const auto overrides = json.find(OVERRIDES); overrides != json.end()) {
        LoadContext::Scope scope(context, OVERRIDES);
        ReadOverrides(*copy, *overrides, path);
    }
    if (const auto components = json.find(COMPONENTS); components != json.end()) {
        context.SetKeptObject(path);
        LoadContext::Scope scope(context, COMPONENTS);
        ReadComponents(*copy, *components, path);
    }
    if (const auto children = json.find(CHILDREN); children != json.end()) {
        context.SetKeptObject(path);
        LoadContext::Scope scope(context, CHILDREN);
        ReadChildren(*children, copy, path);
    }
    return copy;
}

GameObject* SceneFileReader::CopyTemplate(const Json& reference, GameObject* parent) {
    const bool wholeTemplate =
        reference.is_string() && reference.get_ref<const std::string&>().starts_with('@') &&
        reference.get_ref<const std::string&>().find_first_of("/:") == std::string::npos;
    if (!wholeTemplate) {
        context.Mismatch("a template, \"@Name\"", reference);
        return nullptr;
    }
    const std::string& name = reference.get_ref<const std::string&>();
    std::string error;
    GameObject* root = ResolveObject(name, error);
    if (root == nullptr) {
        context.Fail(error);
        return nullptr;
    }
    GameObject* copy = scene.GetWorld().InstantiateUnloaded(*root, scene, parent);
    if (copy == nullptr) {
        context.Fail(fmt::format("template \"{}\" holds a component that cannot be copied", name.substr(1)));
        return nullptr;
    }
    copy->SetSourceTemplate(name.substr(1));
    return copy;
}

const std::string& SceneFileReader::AddPaths(GameObject& object, std::string path) {
    const std::string& kept = byPath.try_emplace(std::move(path), &object).first->first;
    for (const auto& child : object.GetChildren()) {
        AddPaths(*child, kept + "/" + child->GetName());
    }
    return kept;
}

const std::string& SceneFileReader::KeptPath(std::string path) {
    if (const auto found = byPath.find(path); found != byPath.end()) {
        return found->first;
    }
    return otherPaths.emplace_back(std::move(path));
}

void SceneFileReader::ReadOverrides(GameObject& instance, const Json& list, const std::string& path) {
    if (!list.is_array()) {
        context.Mismatch("list of overrides {\"path\", \"type\", <field>: <value>...}", list);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope scope(context, i);
        ReadOverride(instance, list[i], path);
    }
}

void SceneFileReader::ReadOverride(GameObject& instance, const Json& json, const std::string& path) {
    if (!json.is_object()) {
        context.Mismatch("override {\"path\", \"type\", <field>: <value>...}", json);
        return;
    }
    GameObject* target = &instance;
    const std::string* targetPath = &path;
    if (const auto relative = json.find(PATH); relative != json.end()) {
        LoadContext::Scope scope(context, PATH);
        if (!relative->is_string()) {
            context.Mismatch("a path inside the instance (\"Head/Eye\", \"\" for its root)", *relative);
            return;
        }
        const std::string& inside = relative->get_ref<const std::string&>();
        if (!inside.empty()) {
            target = instance.FindChild(inside);
            if (target == nullptr) {
                context.Fail(fmt::format("the instance has no object \"{}\"", inside));
                return;
            }
            targetPath = &KeptPath(path + "/" + inside);
        }
    }
    if (json.contains(TYPE)) {
        ReadComponentOverride(*target, json, *targetPath);
        return;
    }
    ReadObjectKeys(*target, json, KeysOf::Override);
    // Components and children added to an object inside the instance.
    if (const auto components = json.find(COMPONENTS); components != json.end()) {
        LoadContext::Scope scope(context, COMPONENTS);
        ReadComponents(*target, *components, *targetPath);
    }
    if (const auto children = json.find(CHILDREN); children != json.end()) {
        LoadContext::Scope scope(context, CHILDREN);
        ReadChildren(*children, target, *targetPath);
    }
}

void SceneFileReader::ReadComponentOverride(GameObject& target, const Json& json,
                                            const std::string& targetPath) {
    const Json& typeName = json.at(TYPE);
    if (!typeName.is_string()) {
        LoadContext::Scope scope(context, TYPE);
        context.Mismatch("a component type", typeName);
        return;
    }
    std::size_t index = 0;
    if (const auto given = json.find(INDEX); given != json.end()) {
        LoadContext::Scope scope(context, INDEX);
        const auto value = field_values::LoadInteger(*given, context, 0, 1000000, "component index from 0");
        if (!value) {
            return;
        }
        index = static_cast<std::size_t>(*value);
    }
    const std::string& name = typeName.get_ref<const std::string&>();
    Component* component = nullptr;
    std::size_t seen = 0;
    for (const auto& candidate : target.GetAllComponents()) {
        const TypeInfo* type = candidate->GetTypeInfo();
        if (type != nullptr && type->Name() == name && seen++ == index) {
            component = candidate.get();
            break;
        }
    }
    if (component == nullptr) {
        context.Fail(fmt::format(
            "{} has no {} {}; an override changes a component the template has", targetPath,
            index == 0 ? std::string("component") : fmt::format("component #{} of type", index), name));
        return;
    }
    if (const auto enabled = json.find(ENABLED); enabled != json.end()) {
        LoadContext::Scope scope(context, ENABLED);
        bool value = component->IsEnabled();
        FieldTraits<bool>::Load(value, *enabled, context);
        component->SetEnabled(value);
    }
    pendingFields.push_back({component, &json, &targetPath, true});
}

void SceneFileReader::ReadObjectKeys(GameObject& object, const Json& json, KeysOf owner) {
    for (const auto& [key, value] : json.items()) {
        LoadContext::Scope scope(context, key);
        if (key == COMPONENTS || key == CHILDREN || (owner != KeysOf::Override && key == NAME)) {
            continue;
        }
        if ((owner == KeysOf::Instance && (key == INSTANCE || key == OVERRIDES)) ||
            (owner == KeysOf::Override && key == PATH)) {
            continue;
        }
        if (key == OVERRIDES) {
            context.Fail("only an instance of a template (\"instance\": \"@Name\") has overrides");
            continue;
        }
        if (key == TAG) {
            std::string tag = object.GetTag();
            FieldTraits<std::string>::Load(tag, value, context);
            object.SetTag(std::move(tag));
        } else if (key == LAYER) {
            if (auto layer = field_values::LoadInteger(value, context, 0, GameObject::layerCount - 1,
                                                       "layer from 0 to 31")) {
                object.SetLayer(static_cast<int>(*layer));
            }
        } else if (key == ACTIVE) {
            bool active = true;
            FieldTraits<bool>::Load(active, value, context);
            object.SetActive(active);  // the scene is not loaded: no hook runs
        } else if (key == POSITION) {
            glm::vec3 position = object.transform().GetLocalPosition();
            FieldTraits<glm::vec3>::Load(position, value, context);
            object.transform().SetLocalPosition(position);
        } else if (key == ROTATION) {
            glm::quat rotation = object.transform().GetLocalRotation();
            FieldTraits<glm::quat>::Load(rotation, value, context);
            object.transform().SetLocalRotation(rotation);
        } else if (key == SCALE) {
            glm::vec3 scale = object.transform().GetLocalScale();
            FieldTraits<glm::vec3>::Load(scale, value, context);
            object.transform().SetLocalScale(scale);
        } else {
            context.Fail(fmt::format("unknown key; an object has {}", OBJECT_KIND.substr(7)));
        }
    }
}

void SceneFileReader::ReadComponents(GameObject& object, const Json& list, const std::string& path) {
    if (!list.is_array()) {
        context.Mismatch("list of components {\"type\", <field>: <value>...}", list);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope scope(context, i);
        ReadComponent(object, list[i], path);
    }
}

void SceneFileReader::ReadComponent(GameObject& object, const Json& json, const std::string& path) {
    if (!json.is_object()) {
        context.Mismatch("component {\"type\", <field>: <value>...}", json);
        return;
    }
    const auto typeName = json.find(TYPE);
    if (typeName == json.end() || !typeName->is_string()) {
        context.Fail("a component needs a \"type\" naming its component type");
        return;
    }
    const std::string& name = typeName->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Global().Find(name);
    if (type == nullptr) {
        context.Fail(fmt::format("unknown component type \"{}\"", name));
        return;
    }
    if (type->Type() == typeid(Transform)) {
        context.Fail(
            "the transform is not a listed component: set \"position\", \"rotation\" and \"scale\" on "
            "the object");
        return;
    }
    if (!type->CanCreate()) {
        context.Fail(fmt::format("{} is an abstract type; name one of the types made from it", name));
        return;
    }
    Component& component = object.AddComponent(type->Create());
    if (const auto enabled = json.find(ENABLED); enabled != json.end()) {
        LoadContext::Scope scope(context, ENABLED);
        bool value = true;
        FieldTraits<bool>::Load(value, *enabled, context);
        component.SetEnabled(value);
    }
    pendingFields.push_back({&component, &json, &path});
}

void SceneFileReader::ReadAllFields() {
    for (const PendingFields& pending : pendingFields) {
        ReadFields(pending);
    }
    pendingFields.clear();
}

void SceneFileReader::ReadFields(const PendingFields& pending) {
    const TypeInfo& type = *pending.component->GetTypeInfo();
    LoadContext::NewPath fieldsOfThisComponent(context);
    context.SetKeptObject(*pending.objectPath);
    context.SetComponent(type.Name());
    for (const auto& [key, value] : pending.json->items()) {
        if (key == TYPE || key == ENABLED || (pending.isOverride && (key == PATH || key == INDEX))) {
            continue;
        }
        LoadContext::Scope scope(context, key);
        if (const FieldInfo* field = type.FindField(key)) {
            field->Load(*pending.component, value, context);
        } else {
            context.Fail(fmt::format("unknown field; {} has {}", type.Name(), FieldNames(type)));
        }
    }
    context.SetComponent("");
}

GameObject* SceneFileReader::ResolveObject(std::string_view path, std::string& error) {
    if (path.starts_with('@')) {
        const std::string_view rest = path.substr(1);
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        if (templates == nullptr) {
            error = fmt::format("\"{}\": templates cannot be referred to here", path);
            return nullptr;
        }
        if (!SceneFileLoader::IsValidName(name)) {
            error = fmt::format(
                "\"{}\" does not name a template (a template name is letters, digits, '_', '-', "
                "'.' and spaces)",
                path);
            return nullptr;
        }
        if (name == templateName) {
            error = fmt::format(
                "template \"{}\" refers to itself; refer to its own objects by their path from "
                "its root, \"/{}/...\"",
                name, name);
            return nullptr;
        }
        GameObject* root = templates->FindTemplate(name, problems, error);
        if (root == nullptr || slash == std::string_view::npos) {
            return root;
        }
        GameObject* object = root->FindChild(rest.substr(slash + 1));
        if (object == nullptr) {
            error = fmt::format("template \"{}\" has no object \"{}\"", name, rest.substr(slash + 1));
        }
        return object;
    }
    if (path.starts_with('/')) {
        if (const auto found = byPath.find(path); found != byPath.end()) {
            return found->second;
        }
        if (templateName.empty()) {
            error = fmt::format("no object at \"{}\" in this scene", path);
        } else {
            error = fmt::format("no object at \"{}\" in this template (its paths start at its root, \"/{}\")",
                                path, templateName);
        }
        return nullptr;
    }
    error =
        fmt::format("expected a path from the root (\"/A/B\") or a template (\"@Name\"), found \"{}\"", path);
    return nullptr;
}

}  // namespace horde
