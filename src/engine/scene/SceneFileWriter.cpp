#include "engine/scene/SceneFileWriter.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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

void SceneFileWriter::MoveProblemsTo(std::vector<std::string>& problems) {
    problems.insert(problems.end(), ownProblems.begin(), ownProblems.end());
    problems.insert(problems.end(), context.Problems().begin(), context.Problems().end());
}

Json SceneFileWriter::WriteObject(const GameObject& object) {
    const Transform& transform = object.transform();
    Json json = Json::object();
    auto writeIfChanged = [&json](std::string_view key, Json value, const Json& byDefault) {
        if (value != byDefault) {
            json[std::string(key)] = std::move(value);
        }
    };
    json[std::string(SceneFileReader::NAME)] = object.GetName();
    writeIfChanged(SceneFileReader::TAG, object.GetTag(), "Untagged");
    writeIfChanged(SceneFileReader::LAYER, object.GetLayer(), 0);
    writeIfChanged(SceneFileReader::ACTIVE, object.IsActiveSelf(), true);
    writeIfChanged(SceneFileReader::POSITION,
                   FieldTraits<glm::vec3>::Save(transform.GetLocalPosition(), context),
                   Json::array({0, 0, 0}));
    writeIfChanged(SceneFileReader::ROTATION,
                   FieldTraits<glm::quat>::Save(transform.GetLocalRotation(), context),
                   Json::array({0, 0, 0}));
    writeIfChanged(SceneFileReader::SCALE, FieldTraits<glm::vec3>::Save(transform.GetLocalScale(), context),
                   Json::array({1, 1, 1}));
    Json components = Json::array();
    for (const auto& component : object.GetAllComponents()) {
        if (component.get() == &transform) {
            continue;
        }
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

Json SceneFileWriter::WriteComponent(const Component& component) {
    const TypeInfo& type = *component.GetTypeInfo();
    Json json = Json::object();
    json[std::string(SceneFileReader::TYPE)] = type.Name();
    if (!component.IsEnabled()) {
        json[std::string(SceneFileReader::ENABLED)] = false;
    }
    const std::vector<const FieldInfo*> fields = type.AllFields();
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

const std::vector<Json>& SceneFileWriter::DefaultsOf(const TypeInfo& type) {
    auto found = defaults.find(&type);
    if (found != defaults.end()) {
        return found->second;
    }
    std::vector<Json> values;
    const std::unique_ptr<Component> fresh = type.Create();
    SaveContext unused;
    for (const FieldInfo* field : type.AllFields()) {
        // A type that cannot be made has no defaults: every field is written.
        values.push_back(fresh && field->IsLoadable() ? field->Save(*fresh, unused) : Json(nullptr));
    }
    return defaults.emplace(&type, std::move(values)).first->second;
}

}  // namespace horde
