/*
 * Turns the parsed JSON of one scene or template file into game objects and components, then fills
 * in the components' fields. The first pass walks the tree from ReadRoots or ReadTemplateRoot,
 * makes each object or template copy, records its path in byPath and queues each component's JSON
 * in pendingFields. ReadAllFields then empties that queue, with references looked up through
 * ResolveObject in the finished byPath. Queued entries point into the JSON and at stored paths, so
 * the JSON must stay alive and unchanged until the entry call returns. Problems go to the shared
 * list and reading goes on, so one run can report several of them.
 */
#include "engine/scene/SceneFileReader.h"

#include <algorithm>
#include <cstring>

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

// Used whole in a type mismatch, and without its first seven characters ("object ") after "an
// object has" in ReadObjectKeys. A change to that first word must change the substr(7) there too.
constexpr std::string_view OBJECT_KIND =
    "object {\"name\", \"tag\", \"layer\", \"active\", \"position\", \"rotation\", \"scale\", "
    "\"components\", "
    "\"children\"}";

using Key = SceneFileReader::Key;

/// Whether `key` is `Name`, compared in place: the length is known, so no call is made.
template <const std::string_view& Name>
bool Is(std::string_view key) {
    // The sizes are compared first, so memcmp never reads past the end of a shorter key.
    return key.size() == Name.size() && std::memcmp(key.data(), Name.data(), Name.size()) == 0;
}

/// Which of the reader's keys `key` is: one comparison at most, where a chain of them would compare
/// every key of every object against most of the names.
Key KeyOf(std::string_view key) {
    using R = SceneFileReader;
    // A JSON key may be "", and front() on an empty view is undefined.
    if (key.empty()) {
        return Key::Other;
    }
    // Where two names share a first letter their lengths differ ("path" 4, "position" 8), so the
    // size test in Is lets at most one memcmp run. A new key needs its case here as well as its
    // enum value; without it the key is taken as Other.
    switch (key.front()) {
        case 'a':
            return Is<R::ACTIVE>(key) ? Key::Active : Key::Other;
        case 'c':
            return Is<R::CHILDREN>(key)     ? Key::Children
                   : Is<R::COMPONENTS>(key) ? Key::Components
                                            : Key::Other;
        case 'e':
            return Is<R::ENABLED>(key) ? Key::Enabled : Key::Other;
        case 'i':
            return Is<R::INDEX>(key) ? Key::Index : Is<R::INSTANCE>(key) ? Key::Instance : Key::Other;
        case 'l':
            return Is<R::LAYER>(key) ? Key::Layer : Key::Other;
        case 'n':
            return Is<R::NAME>(key) ? Key::Name : Key::Other;
        case 'o':
            return Is<R::OVERRIDES>(key) ? Key::Overrides : Key::Other;
        case 'p':
            return Is<R::PATH>(key) ? Key::Path : Is<R::POSITION>(key) ? Key::Position : Key::Other;
        case 'r':
            return Is<R::ROTATION>(key) ? Key::Rotation : Key::Other;
        case 's':
            return Is<R::SCALE>(key) ? Key::Scale : Key::Other;
        case 't':
            return Is<R::TAG>(key) ? Key::Tag : Is<R::TYPE>(key) ? Key::Type : Key::Other;
        default:
            return Key::Other;
    }
}

// Words for the end of an error message, to follow "<type> has": "the fields speed, health" for a
// type with those two, or "no fields" for a type with none.
std::string FieldNames(const TypeInfo& type) {
    std::string names;
    for (const FieldInfo* field : type.AllFields()) {
        names += (names.empty() ? "" : ", ") + field->Name();
    }
    return names.empty() ? "no fields" : "the fields " + names;
}

}  // namespace

// The context receives `this` as its resolver before templates, templateName and byPath are
// initialised, since members are built in the order they are declared. Nothing may be resolved
// until the constructor is done.
SceneFileReader::SceneFileReader(Scene& target, std::string fileName, std::vector<std::string>& problemList,
                                 SceneFileLoader* templateSource, std::string definedTemplate)
    : scene(target),
      file(std::move(fileName)),
      problems(problemList),
      context(problemList, this),
      templates(templateSource),
      templateName(std::move(definedTemplate)) {
    // The member is passed because the parameter fileName has been moved from.
    context.SetFile(file);
}

// The fields are read once, after the whole tree is made, so a field of the first root may refer
// to an object under the last one.
void SceneFileReader::ReadRoots(const Json& objects) {
    context.SetKeptObject(rootPath);
    LoadContext::Scope scope(context, "objects");
    ReadChildren(objects, nullptr, rootPath);
    ReadAllFields();
}

// A root that comes back may still have problems in the list, so a result other than nullptr does
// not mean the template was read without error. When the root is nullptr no component was queued,
// and ReadAllFields does nothing.
GameObject* SceneFileReader::ReadTemplateRoot(const Json& object) {
    context.SetKeptObject(rootPath);
    GameObject* root = nullptr;
    {
        // The block closes this scope before the fields are read.
        LoadContext::Scope scope(context, "object");
        root = ReadObject(object, nullptr, rootPath);
    }
    ReadAllFields();
    return root;
}

// `parent` is nullptr for roots. An entry that fails is skipped with its subtree, and its siblings
// are still read.
void SceneFileReader::ReadChildren(const Json& list, GameObject* parent, const Path& parentPath) {
    if (!list.is_array()) {
        context.Mismatch("list of objects", list);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Reading the entry before left the context at that sibling or something below it. Without
        // this reset, a problem in this entry would be reported against the wrong object.
        context.SetKeptObject(parentPath);
        context.SetComponent("");
        LoadContext::Scope scope(context, i);
        ReadObject(list[i], parent, parentPath);
    }
}

// The pointers lead into `object` and last only as long as it does. Keys the reader does not know
// share the Other slot, which no caller asks for.
SceneFileReader::Keys SceneFileReader::KeysIn(const Json& object) {
    Keys keys{};
    for (const auto& [key, value] : EntriesOf(object)) {
        const Json*& slot = keys[static_cast<std::size_t>(KeyOf(key))];
        // If a key comes up twice, the first value is the one kept.
        if (slot == nullptr) {
            slot = &value;
        }
    }
    return keys;
}

// Claims the path before the object exists: the entry is added holding nullptr, and the caller
// must either store the object in it or erase it. A failure here adds no entry.
SceneFileReader::PathEntry* SceneFileReader::CheckName(const Json* found, const Path& parentPath,
                                                       std::string& name) {
    if (found == nullptr) {
        context.Fail("an object needs a \"name\"");
        return nullptr;
    }
    LoadContext::Scope scope(context, NAME);
    if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
        context.Mismatch("a name that is not empty", *found);
        return nullptr;
    }
    name = found->get_ref<const std::string&>();
    // Without this, a root named "A/B" would get the path "/A/B", the same as that of a child "B"
    // of root "A".
    if (std::any_of(name.begin(), name.end(), [](char c) { return c == '/' || c == ':'; })) {
        context.Fail(fmt::format("\"{}\": a name cannot hold '/' or ':', which references use", name));
        return nullptr;
    }
    // Two children "Door" of "/House" both give "/House/Door"; the second finds the path taken and
    // is refused with everything below it. Children added to an instance are checked the same way
    // against the objects copied from the template, whose paths are already in the map.
    const auto [entry, added] = byPath.try_emplace(Join(parentPath, name), nullptr);
    if (!added) {
        context.Fail(
            fmt::format("a sibling is named \"{}\" too; paths must name one object, so names of "
                        "siblings must differ",
                        name));
        return nullptr;
    }
    // A pointer to the entry stays good while children are added, because an unordered_map does
    // not move its elements when it rehashes.
    return &*entry;
}

// Makes the object, applies its own keys, then its components and its children, depth first.
// nullptr means there is no object, and then nothing below it was read.
GameObject* SceneFileReader::ReadObject(const Json& json, GameObject* parent, const Path& parentPath) {
    if (!json.is_object()) {
        context.Mismatch(OBJECT_KIND, json);
        return nullptr;
    }
    const Keys keys = KeysIn(json);
    std::string name;
    PathEntry* entry = CheckName(Find(keys, Key::Name), parentPath, name);
    if (entry == nullptr) {
        return nullptr;
    }
    // Tested before CreateObject, since an instance's object comes from copying the template.
    if (Find(keys, Key::Instance) != nullptr) {
        return ReadInstance(json, keys, std::move(name), *entry, parent);
    }
    GameObject& object = scene.CreateObject(std::move(name), parent);
    entry->second = &object;
    const Path& path = entry->first;

    LoadContext::NewPath keysOfThisObject(context);
    context.SetKeptObject(path);
    context.SetComponent("");
    ReadObjectKeys(object, json);
    if (const Json* components = Find(keys, Key::Components)) {
        context.SetKeptObject(path);
        LoadContext::Scope scope(context, COMPONENTS);
        ReadComponents(object, *components, path);
    }
    if (const Json* children = Find(keys, Key::Children)) {
        context.SetKeptObject(path);
        LoadContext::Scope scope(context, CHILDREN);
        ReadChildren(*children, &object, path);
    }
    return &object;
}

// The order matters: the copied objects get their paths first, then overrides are applied, and the
// components and children listed for the root are added last. An override therefore cannot reach
// those additions.
GameObject* SceneFileReader::ReadInstance(const Json& json, const Keys& keys, std::string name,
                                          PathEntry& entry, GameObject* parent) {
    const Path& path = entry.first;
    LoadContext::NewPath keysOfThisObject(context);
    context.SetKeptObject(path);
    context.SetComponent("");
    GameObject* copy = nullptr;
    {
        LoadContext::Scope scope(context, INSTANCE);
        copy = CopyTemplate(*Find(keys, Key::Instance), parent);
    }
    if (copy == nullptr) {
        // Nothing is at this path: a reference to it is a problem of its own.
        const std::string unused(path);
        // The context still points at the map's key, which the erase below destroys, so it is
        // moved to another string first. `path` is that same key and must not be used after the
        // erase.
        context.SetObject(unused);
        // If the entry stayed, ResolveObject would find the path and return nullptr with no error
        // text.
        byPath.erase(byPath.find(std::string_view(unused)));
        return nullptr;
    }
    copy->SetName(std::move(name));
    entry.second = copy;
    // The root's entry exists already, so only what is below it is added. For an instance "Boss"
    // whose template has Head/Eye, this adds "/Boss/Head" and "/Boss/Head/Eye".
    for (const auto& child : copy->GetChildren()) {
        AddPaths(*child, Join(path, child->GetName()));
    }
    ReadObjectKeys(*copy, json, KeysOf::Instance);
    if (const Json* overrides = Find(keys, Key::Overrides)) {
        LoadContext::Scope scope(context, OVERRIDES);
        ReadOverrides(*copy, *overrides, path);
    }
    if (const Json* components = Find(keys, Key::Components)) {
        context.SetKeptObject(path);
        LoadContext::Scope scope(context, COMPONENTS);
        ReadComponents(*copy, *components, path);
    }
    if (const Json* children = Find(keys, Key::Children)) {
        context.SetKeptObject(path);
        LoadContext::Scope scope(context, CHILDREN);
        ReadChildren(*children, copy, path);
    }
    return copy;
}

// Accepts "@Zombie" but not "@Zombie/Head": an instance is made from a whole template, though a
// field may refer to an object inside one.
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
    // Stored without the '@': "@Zombie" becomes "Zombie".
    copy->SetSourceTemplate(name.substr(1));
    return copy;
}

// Joining "" and "A" gives "/A"; joining "/A" and "B" gives "/A/B". The full length is reserved
// first because the arena takes no memory back before it is destroyed, so each regrowth would
// leave a dead buffer in it.
SceneFileReader::Path SceneFileReader::Join(std::string_view parent, std::string_view name) {
    Path path(&arena);
    path.reserve(parent.size() + 1 + name.size());
    path.append(parent).append(1, '/').append(name);
    return path;
}

// If two copied siblings share a name, the first keeps the path and the later one is not reachable
// by it.
void SceneFileReader::AddPaths(GameObject& object, Path path) {
    // `path` may have been moved from, so the children are joined to the key in the map, which
    // stays in place while they are inserted.
    const Path& kept = byPath.try_emplace(std::move(path), &object).first->first;
    for (const auto& child : object.GetChildren()) {
        AddPaths(*child, Join(kept, child->GetName()));
    }
}

// pendingFields and the context hold pointers to paths, so a local one will not do. Map keys stay
// put, and so do a deque's elements when it grows at the end.
const SceneFileReader::Path& SceneFileReader::KeptPath(Path path) {
    if (const auto found = byPath.find(path); found != byPath.end()) {
        return found->first;
    }
    return otherPaths.emplace_back(std::move(path));
}

// Overrides run in file order and their fields are queued in that order, so when two set the same
// field the later one wins.
void SceneFileReader::ReadOverrides(GameObject& instance, const Json& list, const Path& path) {
    if (!list.is_array()) {
        context.Mismatch("list of overrides {\"path\", \"type\", <field>: <value>...}", list);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope scope(context, i);
        ReadOverride(instance, list[i], path);
    }
}

// With a "type" the override changes a component; without one it sets keys of an object and may
// add components and children to it. A missing or empty "path" means the instance's root.
void SceneFileReader::ReadOverride(GameObject& instance, const Json& json, const Path& path) {
    if (!json.is_object()) {
        context.Mismatch("override {\"path\", \"type\", <field>: <value>...}", json);
        return;
    }
    GameObject* target = &instance;
    const Path* targetPath = &path;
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
            targetPath = &KeptPath(Join(path, inside));
        }
    }
    // Beside "type", the other keys count as fields of the component, so "position" here is not
    // the object's position.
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

void SceneFileReader::ReadComponentOverride(GameObject& target, const Json& json, const Path& targetPath) {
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
        // Only components of exactly this type name are counted, as seen++ runs only after the
        // name matches. With components A, B, A and index 1, the first A compares 0, B is passed
        // over, and the second A compares 1 and is chosen.
        if (type != nullptr && type->Name() == name && seen++ == index) {
            component = candidate.get();
            break;
        }
    }
    if (component == nullptr) {
        context.Fail(fmt::format(
            "{} has no {} {}; an override changes a component the template has", std::string_view(targetPath),
            index == 0 ? std::string("component") : fmt::format("component #{} of type", index), name));
        return;
    }
    if (const auto enabled = json.find(ENABLED); enabled != json.end()) {
        LoadContext::Scope scope(context, ENABLED);
        // Starts from the component's present state, so a load that sets nothing leaves it as it
        // was.
        bool value = component->IsEnabled();
        FieldTraits<bool>::Load(value, *enabled, context);
        component->SetEnabled(value);
    }
    // Only the fields named in the override are loaded later, so the others keep the values copied
    // from the template.
    pendingFields.push_back({component, &json, &targetPath, true});
}

// Applies the keys that belong to the object itself. `owner` decides which other keys are passed
// over because another method reads them; what is left over is reported as unknown.
void SceneFileReader::ReadObjectKeys(GameObject& object, const Json& json, KeysOf owner) {
    for (const auto& [key, value] : EntriesOf(json)) {
        LoadContext::Scope scope(context, key);
        const Key which = KeyOf(key);
        // An override's "name" is not skipped and ends as an unknown key, so an object inside an
        // instance cannot be renamed.
        if (which == Key::Components || which == Key::Children ||
            (owner != KeysOf::Override && which == Key::Name)) {
            continue;
        }
        if ((owner == KeysOf::Instance && (which == Key::Instance || which == Key::Overrides)) ||
            (owner == KeysOf::Override && which == Key::Path)) {
            continue;
        }
        if (which == Key::Overrides) {
            context.Fail("only an instance of a template (\"instance\": \"@Name\") has overrides");
            continue;
        }
        if (which == Key::Tag) {
            // Tag, position, rotation and scale are loaded over the present value, which for an
            // instance or override is the one from the template.
            std::string tag = object.GetTag();
            FieldTraits<std::string>::Load(tag, value, context);
            object.SetTag(std::move(tag));
        } else if (which == Key::Layer) {
            if (auto layer = field_values::LoadInteger(value, context, 0, GameObject::layerCount - 1,
                                                       "layer from 0 to 31")) {
                object.SetLayer(static_cast<int>(*layer));
            }
        } else if (which == Key::Active) {
            bool active = true;
            FieldTraits<bool>::Load(active, value, context);
            object.SetActive(active);  // the scene is not loaded: no hook runs
        } else if (which == Key::Position) {
            glm::vec3 position = object.transform().GetLocalPosition();
            FieldTraits<glm::vec3>::Load(position, value, context);
            object.transform().SetLocalPosition(position);
        } else if (which == Key::Rotation) {
            glm::quat rotation = object.transform().GetLocalRotation();
            FieldTraits<glm::quat>::Load(rotation, value, context);
            object.transform().SetLocalRotation(rotation);
        } else if (which == Key::Scale) {
            glm::vec3 scale = object.transform().GetLocalScale();
            FieldTraits<glm::vec3>::Load(scale, value, context);
            object.transform().SetLocalScale(scale);
        } else {
            context.Fail(fmt::format("unknown key; an object has {}", OBJECT_KIND.substr(7)));
        }
    }
}

void SceneFileReader::ReadComponents(GameObject& object, const Json& list, const Path& path) {
    if (!list.is_array()) {
        context.Mismatch("list of components {\"type\", <field>: <value>...}", list);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope scope(context, i);
        ReadComponent(object, list[i], path);
    }
}

// Makes the component and sets "enabled" at once, but leaves the fields for the second pass, when
// the objects they may refer to exist.
void SceneFileReader::ReadComponent(GameObject& object, const Json& json, const Path& path) {
    if (!json.is_object()) {
        context.Mismatch("component {\"type\", <field>: <value>...}", json);
        return;
    }
    const Keys keys = KeysIn(json);
    const Json* typeName = Find(keys, Key::Type);
    if (typeName == nullptr || !typeName->is_string()) {
        context.Fail("a component needs a \"type\" naming its component type");
        return;
    }
    const std::string& name = typeName->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Global().Find(name);
    if (type == nullptr) {
        context.Fail(fmt::format("unknown component type \"{}\"", name));
        return;
    }
    // An object's transform is reached through transform() and set by ReadObjectKeys, so it is
    // refused as a list entry.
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
    if (const Json* enabled = Find(keys, Key::Enabled)) {
        LoadContext::Scope scope(context, ENABLED);
        bool value = true;
        FieldTraits<bool>::Load(value, *enabled, context);
        component.SetEnabled(value);
    }
    // isOverride stays false, so a listed component may have fields of its own called "path" or
    // "index".
    pendingFields.push_back({&component, &json, &path});
}

// Must run after the last object is made. Clearing the queue drops its pointers into the JSON and
// keeps a second call from loading the same fields again.
void SceneFileReader::ReadAllFields() {
    for (const PendingFields& pending : pendingFields) {
        ReadFields(pending);
    }
    pendingFields.clear();
}

// The component must have a TypeInfo: ReadComponent creates it from one, and ReadComponentOverride
// picks only components that have one.
void SceneFileReader::ReadFields(const PendingFields& pending) {
    const TypeInfo& type = *pending.component->GetTypeInfo();
    LoadContext::NewPath fieldsOfThisComponent(context);
    context.SetKeptObject(*pending.objectPath);
    context.SetComponent(type.Name());
    for (const auto& [key, value] : EntriesOf(*pending.json)) {
        // Only these keys are set apart. Others that KeyOf knows, such as "scale" or "name", are
        // looked up as fields like the rest.
        const Key which = KeyOf(key);
        if (which == Key::Type || which == Key::Enabled ||
            (pending.isOverride && (which == Key::Path || which == Key::Index))) {
            continue;
        }
        LoadContext::Scope scope(context, key);
        if (const FieldInfo* field = type.FindField(key)) {
            field->Load(*pending.component, value, context);
        } else {
            context.Fail(fmt::format("unknown field; {} has {}", type.Name(), FieldNames(type)));
        }
    }
    // Keeps later problems from being reported against this component.
    context.SetComponent("");
}

// Serves both passes: CopyTemplate calls it for "@Name", and the context has this reader as its
// resolver for references in fields.
GameObject* SceneFileReader::ResolveObject(std::string_view path, std::string& error) {
    if (path.starts_with('@')) {
        const std::string_view rest = path.substr(1);
        const std::size_t slash = rest.find('/');
        // "@Zombie/Head/Eye" has its slash at 6 after the '@', giving the name "Zombie" and the
        // inner path "Head/Eye". With no slash, substr takes the whole rest as the name.
        const std::string_view name = rest.substr(0, slash);
        if (templates == nullptr) {
            error = fmt::format("\"{}\": templates cannot be referred to here", path);
            return nullptr;
        }
        // Checked before FindTemplate, because the name may become part of a file path.
        if (!SceneFileLoader::IsValidName(name)) {
            error = fmt::format(
                "\"{}\" does not name a template (a template name is letters, digits, '_', '-', "
                "'.' and spaces)",
                path);
            return nullptr;
        }
        // This template is still being read, so it cannot be fetched as a finished one. Its own
        // objects are in byPath and are reached as "/Zombie/Head".
        if (name == templateName) {
            error = fmt::format(
                "template \"{}\" refers to itself; refer to its own objects by their path from "
                "its root, \"/{}/...\"",
                name, name);
            return nullptr;
        }
        GameObject* root = templates->FindTemplate(name, problems, error);
        // On failure, `error` already holds the reason from FindTemplate.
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
            // Not nullptr once fields are being read: by then each entry has been given its object
            // or been erased.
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
    // A relative path such as "Head/Eye" ends here; only an override's "path" is taken relative to
    // an object.
    error =
        fmt::format("expected a path from the root (\"/A/B\") or a template (\"@Name\"), found \"{}\"", path);
    return nullptr;
}

}  // namespace horde
