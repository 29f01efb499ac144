/*
 * Turns live objects into Json, choosing for each object between a full record and a template
 * instance. Both entry points build a private writer, pass root objects to WriteObject and then
 * append the problems met on the way to the caller's list. WriteObject picks WriteInstance only
 * when the template is found and its whole tree is still present in the object; the override code
 * relies on that check, since it dereferences its matches untested. Differences are judged on
 * saved Json values, not on live ones.
 */
#include "engine/scene/SceneFileWriter.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/SceneFileReader.h"

namespace horde {

Json SceneFileWriter::WriteScene(const Scene& scene, std::vector<std::string>& problems) {
    SceneFileWriter writer(SaveContext::ForScene(scene));
    Json objects = Json::array();
    for (const auto& root : scene.GetRoots()) {
        objects.push_back(writer.WriteObject(*root));
    }
    writer.MoveProblemsTo(problems);
    Json file = Json::object();
    file[SCENE] = scene.GetName();
    file[OBJECTS] = std::move(objects);
    return file;
}

Json SceneFileWriter::WriteTemplate(const GameObject& root, std::vector<std::string>& problems) {
    SceneFileWriter writer(SaveContext::ForTemplate(root));
    Json object = writer.WriteObject(root);
    writer.MoveProblemsTo(problems);
    Json file = Json::object();
    file[TEMPLATE] = root.GetName();
    file[OBJECT] = std::move(object);
    return file;
}

// Appends after whatever the caller's list already holds: first the problems found by this class,
// then those the context collected while values were saved.
void SceneFileWriter::MoveProblemsTo(std::vector<std::string>& problems) {
    problems.insert(problems.end(), ownProblems.begin(), ownProblems.end());
    problems.insert(problems.end(), context.Problems().begin(), context.Problems().end());
}

namespace {

// Gives nullptr for an object that names no source template. The lookup puts a slash before the
// name and WriteInstance an "@": "props/Crate" is searched as "/props/Crate" and written as
// "@props/Crate".
const GameObject* FindTemplateRoot(const GameObject& object) {
    if (object.GetSourceTemplate().empty()) {
        return nullptr;
    }
    return object.GetWorld().TemplateStore().FindByPath("/" + object.GetSourceTemplate());
}

/// The `ordinal`-th component of `object` of the given type, or nullptr.
const Component* NthOfType(const GameObject& object, const TypeInfo* type, std::size_t ordinal) {
    for (const auto& component : object.GetAllComponents()) {
        // The decrement sits behind the type check, so other types do not use up the ordinal. With
        // ordinal 1, the first match lowers it to 0 and the second is returned.
        if (component->GetTypeInfo() == type && ordinal-- == 0) {
            return component.get();
        }
    }
    return nullptr;
}

std::size_t CountOfType(const GameObject& object, const TypeInfo* type) {
    std::size_t count = 0;
    for (const auto& component : object.GetAllComponents()) {
        count += component->GetTypeInfo() == type ? 1 : 0;
    }
    return count;
}

/// Whether `object` still holds everything of `original` (its components by type and its children by
/// name), and below the root nothing more, which is what overrides can express.
/// Whether `object` still holds everything of the template's tree `original` (it may hold more).
bool MatchesTemplate(const GameObject& object, const GameObject& original) {
    for (const auto& component : original.GetAllComponents()) {
        // An object can hold several components of one type, so counts are compared: two in the
        // template and one here gives 1 < 2 and refuses the instance form. Passing means that
        // NthOfType finds a partner for every template ordinal.
        if (CountOfType(object, component->GetTypeInfo()) < CountOfType(original, component->GetTypeInfo())) {
            return false;
        }
    }
    for (const auto& child : original.GetChildren()) {
        // Children pair up by name, so renaming one, however deep, makes the whole tree fail to
        // match.
        const GameObject* own = object.FindChild(child->GetName());
        if (own == nullptr || !MatchesTemplate(*own, *child)) {
            return false;
        }
    }
    return true;
}

// Position among the components of the same type, counted from zero: in a list A, B, A the last
// one has ordinal 1. The component must belong to the object, otherwise the result is the full
// count of its type.
std::size_t OrdinalOf(const GameObject& object, const Component& component) {
    std::size_t ordinal = 0;
    for (const auto& other : object.GetAllComponents()) {
        if (other.get() == &component) {
            break;
        }
        ordinal += other->GetTypeInfo() == component.GetTypeInfo() ? 1 : 0;
    }
    return ordinal;
}

}  // namespace

Json SceneFileWriter::WriteObject(const GameObject& object) {
    if (const GameObject* templateRoot = FindTemplateRoot(object)) {
        if (MatchesTemplate(object, *templateRoot)) {
            return WriteInstance(object, *templateRoot);
        }
    }
    // Without an instance key the record stands by itself, but its children still go through
    // WriteObject and may be instances.
    Json json = Json::object();
    json[std::string(SceneFileReader::NAME)] = object.GetName();
    WriteObjectKeys(json, object, nullptr);
    Json components = Json::array();
    for (const auto& component : object.GetAllComponents()) {
        // The transform is left out because WriteObjectKeys has already written its pose as keys
        // of the object.
        if (component.get() == &object.transform()) {
            continue;
        }
        // Must come before WriteComponent, which dereferences the type. Only this component is
        // dropped; the rest of the object is still saved.
        if (component->GetTypeInfo() == nullptr) {
            ownProblems.push_back(fmt::format(
                "{}: a component of a type that was never registered cannot be saved", object.Path()));
            continue;
        }
        components.push_back(WriteComponent(*component));
    }
    if (!components.empty()) {
        json[std::string(SceneFileReader::COMPONENTS)] = std::move(components);
    }
    Json children = Json::array();
    for (const auto& child : object.GetChildren()) {
        children.push_back(WriteObject(*child));
    }
    if (!children.empty()) {
        json[std::string(SceneFileReader::CHILDREN)] = std::move(children);
    }
    return json;
}

void SceneFileWriter::WriteObjectKeys(Json& json, const GameObject& object, const GameObject* base) {
    auto writeIfChanged = [&json](std::string_view key, Json value, const Json& byDefault) {
        // A value equal to its default leaves no key: layer 0 without a base is skipped, while
        // layer 0 on an instance whose template has layer 3 is written.
        if (value != byDefault) {
            json[std::string(key)] = std::move(value);
        }
    };
    auto save = [this](const auto& value) {
        // The parameter is a const reference, so its type is decayed to find the FieldTraits of
        // the plain value.
        return FieldTraits<std::decay_t<decltype(value)>>::Save(value, context);
    };
    const Transform& own = object.transform();
    const Transform* from = base != nullptr ? &base->transform() : nullptr;
    writeIfChanged(SceneFileReader::TAG, object.GetTag(), base ? base->GetTag() : "Untagged");
    writeIfChanged(SceneFileReader::LAYER, object.GetLayer(), base ? base->GetLayer() : 0);
    writeIfChanged(SceneFileReader::ACTIVE, object.IsActiveSelf(), base ? base->IsActiveSelf() : true);
    writeIfChanged(SceneFileReader::POSITION, save(own.GetLocalPosition()),
                   from ? save(from->GetLocalPosition()) : Json::array({0, 0, 0}));
    writeIfChanged(SceneFileReader::ROTATION, save(own.GetLocalRotation()),
                   from ? save(from->GetLocalRotation()) : Json::array({0, 0, 0}));
    writeIfChanged(SceneFileReader::SCALE, save(own.GetLocalScale()),
                   from ? save(from->GetLocalScale()) : Json::array({1, 1, 1}));
}

// Needs a tree that passed MatchesTemplate. The root's own differences become keys of the
// instance, those of components and descendants go into the overrides, and what the template lacks
// goes into components and children.
Json SceneFileWriter::WriteInstance(const GameObject& object, const GameObject& templateRoot) {
    Json json = Json::object();
    json[std::string(SceneFileReader::NAME)] = object.GetName();
    json[std::string(SceneFileReader::INSTANCE)] = "@" + object.GetSourceTemplate();
    WriteObjectKeys(json, object, &templateRoot);
    // The template's values are saved through a context of their own, set up with this object's
    // path, for comparison with what the instance saves through the shared one.
    SaveContext templateContext = SaveContext::ForTemplate(templateRoot);
    templateContext.WriteTreeAt(templateRoot, object.Path());
    Json overrides = Json::array();
    WriteOverrides(object, templateRoot, "", templateContext, overrides);
    if (!overrides.empty()) {
        json[std::string(SceneFileReader::OVERRIDES)] = std::move(overrides);
    }
    WriteAdditions(json, object, templateRoot);
    return json;
}

// Walks the template's tree, not the object's, so it visits only what both have. A descendant's
// object keys come first, then its components, then its children.
void SceneFileWriter::WriteOverrides(const GameObject& object, const GameObject& original,
                                     const std::string& relativePath, SaveContext& originalContext,
                                     Json& overrides) {
    auto newOverride = [&relativePath]() {
        Json entry = Json::object();
        if (!relativePath.empty()) {
            entry[std::string(SceneFileReader::PATH)] = relativePath;
        }
        return entry;
    };
    // WriteInstance writes the root's keys and additions itself, so only descendants get them
    // here.
    if (!relativePath.empty()) {
        Json keys = newOverride();
        WriteObjectKeys(keys, object, &original);
        WriteAdditions(keys, object, original);
        if (keys.size() > 1) {  // more than the path
            overrides.push_back(std::move(keys));
        }
    }
    for (const auto& originalComponent : original.GetAllComponents()) {
        if (originalComponent.get() == &original.transform() || originalComponent->GetTypeInfo() == nullptr) {
            continue;
        }
        const std::size_t ordinal = OrdinalOf(original, *originalComponent);
        // Dereferenced without a check because MatchesTemplate found at least as many components
        // of this type here as in the template.
        const Component& component = *NthOfType(object, originalComponent->GetTypeInfo(), ordinal);
        Json entry = newOverride();
        entry[std::string(SceneFileReader::TYPE)] = originalComponent->GetTypeInfo()->Name();
        if (ordinal > 0) {
            entry[std::string(SceneFileReader::INDEX)] = ordinal;
        }
        // Path, type and index only name the target, so the entry is dropped unless a field or the
        // enabled flag differs.
        bool changed = WriteChangedFields(entry, component, *originalComponent, originalContext);
        if (component.IsEnabled() != originalComponent->IsEnabled()) {
            entry[std::string(SceneFileReader::ENABLED)] = component.IsEnabled();
            changed = true;
        }
        if (changed) {
            overrides.push_back(std::move(entry));
        }
    }
    for (const auto& originalChild : original.GetChildren()) {
        const std::string childPath =
            relativePath.empty() ? originalChild->GetName() : relativePath + "/" + originalChild->GetName();
        // The path grows by child names below the instance: "Body" first, then "Body/Arm" for its
        // child.
        WriteOverrides(*object.FindChild(originalChild->GetName()), *originalChild, childPath,
                       originalContext, overrides);
    }
}

void SceneFileWriter::WriteAdditions(Json& json, const GameObject& object, const GameObject& original) {
    Json added = Json::array();
    for (const auto& component : object.GetAllComponents()) {
        const std::size_t ordinal = OrdinalOf(object, *component);
        // With one component of a type in the template and three here, ordinals 1 and 2 are
        // additions; WriteOverrides compares ordinal 0.
        if (ordinal >= CountOfType(original, component->GetTypeInfo()) &&
            component.get() != &object.transform()) {
            added.push_back(WriteComponent(*component));
        }
    }
    if (!added.empty()) {
        json[std::string(SceneFileReader::COMPONENTS)] = std::move(added);
    }
    Json children = Json::array();
    for (const auto& child : object.GetChildren()) {
        // A child whose name the template knows is left to WriteOverrides. An added one may itself
        // become an instance of another template.
        if (original.FindChild(child->GetName()) == nullptr) {
            children.push_back(WriteObject(*child));
        }
    }
    if (!children.empty()) {
        json[std::string(SceneFileReader::CHILDREN)] = std::move(children);
    }
}

// Both components must be of the same type, because one field list is applied to both.
bool SceneFileWriter::WriteChangedFields(Json& json, const Component& component, const Component& base,
                                         SaveContext& baseContext) {
    bool changed = false;
    for (const FieldInfo* field : component.GetTypeInfo()->AllFields()) {
        if (!field->IsLoadable()) {
            continue;
        }
        Json value = field->Save(component, context);
        if (value != field->Save(base, baseContext)) {
            json[field->Name()] = std::move(value);
            changed = true;
        }
    }
    return changed;
}

Json SceneFileWriter::WriteComponent(const Component& component) {
    const TypeInfo& type = *component.GetTypeInfo();
    Json json = Json::object();
    json[std::string(SceneFileReader::TYPE)] = type.Name();
    if (!component.IsEnabled()) {
        json[std::string(SceneFileReader::ENABLED)] = false;
    }
    const std::vector<const FieldInfo*> fields = type.AllFields();
    // Read by the same index as the fields, so both lists must keep the same length and order.
    const std::vector<Json>& byDefault = DefaultsOf(type);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i]->IsLoadable()) {
            continue;
        }
        Json value = fields[i]->Save(component, context);
        if (value != byDefault[i]) {
            json[fields[i]->Name()] = std::move(value);
        }
    }
    return json;
}

// The returned reference stays valid when further types are added, as std::map does not move its
// elements.
const std::vector<Json>& SceneFileWriter::DefaultsOf(const TypeInfo& type) {
    auto found = defaults.find(&type);
    if (found != defaults.end()) {
        return found->second;
    }
    std::vector<Json> values;
    const std::unique_ptr<Component> fresh = type.Create();
    // A throwaway context keeps anything noted while saving defaults out of the reported problems.
    SaveContext unused;
    // Fields that are not loadable still get a null entry, which keeps the indexes in step with
    // AllFields for WriteComponent.
    for (const FieldInfo* field : type.AllFields()) {
        // A type that cannot be made has no defaults: every field is written.
        values.push_back(fresh && field->IsLoadable() ? field->Save(*fresh, unused) : Json(nullptr));
    }
    return defaults.emplace(&type, std::move(values)).first->second;
}

}  // namespace horde
