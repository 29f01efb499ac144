#include "engine/reflect/EditorEvent.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde {

namespace {

constexpr const char* TARGET = "target";
constexpr const char* CALL = "call";
constexpr const char* ARG = "arg";

Component* FindComponentOfType(const GameObject& object, std::string_view typeName) {
    for (const auto& component : object.GetAllComponents()) {
        const TypeInfo* info = component->GetTypeInfo();
        if (info != nullptr && info->IsA(typeName)) {
            return component.get();
        }
    }
    return nullptr;
}

void InvokeCall(const EditorCall& call) {
    GameObject* target = call.target.Get();
    if (target == nullptr) {
        Log::Warning("editor event: {} skipped: its target is gone", call.CallName());
        return;
    }
    if (call.typeName.empty() && call.operation == EditorCall::SET_ACTIVE) {
        if (const bool* active = std::get_if<bool>(&call.argument)) {
            target->SetActive(*active);
        } else {
            Log::Warning("editor event: {} on {} skipped: SetActive takes true or false", call.CallName(),
                         target->Path());
        }
        return;
    }
    Component* component = FindComponentOfType(*target, call.typeName);
    const OperationInfo* operation =
        component ? component->GetTypeInfo()->FindOperation(call.operation) : nullptr;
    if (operation == nullptr) {
        Log::Warning("editor event: {} on {} skipped: the object has no {} with that operation",
                     call.CallName(), target->Path(), call.typeName);
        return;
    }
    if (KindOf(call.argument) != operation->argumentKind) {
        Log::Warning("editor event: {} on {} skipped: it takes {}, the call gives {}", call.CallName(),
                     target->Path(), ArgumentKindName(operation->argumentKind),
                     ArgumentKindName(KindOf(call.argument)));
        return;
    }
    operation->call(*component, call.argument);
}

/// Reads "arg" as the operation's argument kind wants it.
bool LoadArgument(ArgumentKind kind, const Json* json, OperationArgument& argument, LoadContext& context) {
    if (kind == ArgumentKind::None) {
        if (json != nullptr) {
            LoadContext::Scope scope(context, ARG);
            context.Fail("this operation takes no argument");
            return false;
        }
        return true;
    }
    if (json == nullptr) {
        context.Fail(fmt::format("this operation takes {}; give it as \"arg\"", ArgumentKindName(kind)));
        return false;
    }
    LoadContext::Scope scope(context, ARG);
    const std::size_t before = context.ProblemCount();
    switch (kind) {
        case ArgumentKind::Int: {
            int value = 0;
            FieldTraits<int>::Load(value, *json, context);
            argument = value;
            break;
        }
        case ArgumentKind::Float: {
            float value = 0.0f;
            FieldTraits<float>::Load(value, *json, context);
            argument = value;
            break;
        }
        case ArgumentKind::Bool: {
            bool value = false;
            FieldTraits<bool>::Load(value, *json, context);
            argument = value;
            break;
        }
        case ArgumentKind::String: {
            std::string value;
            FieldTraits<std::string>::Load(value, *json, context);
            argument = std::move(value);
            break;
        }
        case ArgumentKind::Object: {
            Ref<GameObject> value;
            FieldTraits<Ref<GameObject>>::Load(value, *json, context);
            argument = value;
            break;
        }
        case ArgumentKind::None:
            break;
    }
    return context.ProblemCount() == before;
}

/// Splits "Type.Operation" and checks it against the registry and the target.
bool LoadCallName(const Json& json, EditorCall& call, ArgumentKind& kind, LoadContext& context) {
    LoadContext::Scope scope(context, CALL);
    if (!json.is_string()) {
        context.Mismatch("\"Type.Operation\" or \"SetActive\"", json);
        return false;
    }
    const std::string& name = json.get_ref<const std::string&>();
    if (name == EditorCall::SET_ACTIVE) {
        call.operation = name;
        kind = ArgumentKind::Bool;
        return true;
    }
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) {
        context.Fail(fmt::format("expected \"Type.Operation\" or \"SetActive\", found \"{}\"", name));
        return false;
    }
    call.typeName = name.substr(0, dot);
    call.operation = name.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Global().Find(call.typeName);
    if (type == nullptr) {
        context.Fail(fmt::format("unknown component type \"{}\"", call.typeName));
        return false;
    }
    const OperationInfo* operation = type->FindOperation(call.operation);
    if (operation == nullptr) {
        context.Fail(fmt::format("{} has no operation \"{}\"", call.typeName, call.operation));
        return false;
    }
    kind = operation->argumentKind;
    return true;
}

void LoadCall(const Json& json, EditorCall& call, LoadContext& context) {
    if (!json.is_object()) {
        context.Mismatch("call {\"target\", \"call\", \"arg\"}", json);
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != TARGET && key != CALL && key != ARG) {
            LoadContext::Scope scope(context, key);
            context.Fail("unknown key; a call has \"target\", \"call\" and \"arg\"");
        }
    }
    if (!json.contains(TARGET) || !json.contains(CALL)) {
        context.Fail("a call needs a \"target\" and a \"call\"");
        return;
    }
    ArgumentKind kind = ArgumentKind::None;
    if (!LoadCallName(json.at(CALL), call, kind, context)) {
        return;
    }
    {
        LoadContext::Scope scope(context, TARGET);
        const std::size_t before = context.ProblemCount();
        FieldTraits<Ref<GameObject>>::Load(call.target, json.at(TARGET), context);
        if (context.ProblemCount() != before) {
            return;
        }
        GameObject* target = call.target.Get();
        if (target == nullptr) {
            context.Fail("a call needs a target object");
            return;
        }
        if (!call.typeName.empty() && FindComponentOfType(*target, call.typeName) == nullptr) {
            context.Fail(fmt::format("{} has no {} component to call", target->Path(), call.typeName));
            return;
        }
    }
    const auto arg = json.find(ARG);
    LoadArgument(kind, arg == json.end() ? nullptr : &*arg, call.argument, context);
}

Json SaveArgument(const OperationArgument& argument, SaveContext& context) {
    if (const auto* value = std::get_if<int>(&argument)) {
        return *value;
    }
    if (const auto* value = std::get_if<float>(&argument)) {
        return FloatToJson(*value);
    }
    if (const auto* value = std::get_if<bool>(&argument)) {
        return *value;
    }
    if (const auto* value = std::get_if<std::string>(&argument)) {
        return *value;
    }
    if (const auto* value = std::get_if<Ref<GameObject>>(&argument)) {
        return context.ObjectReference(value->Get());
    }
    return nullptr;
}

}  // namespace

void EditorEvent::Invoke() const {
    // By index: a call may change this event.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        InvokeCall(calls[i]);
    }
}

void FieldTraits<EditorEvent>::Remap(EditorEvent& value, const RefRemap& remap) {
    for (EditorCall& call : value.calls) {
        FieldTraits<Ref<GameObject>>::Remap(call.target, remap);
        if (auto* object = std::get_if<Ref<GameObject>>(&call.argument)) {
            FieldTraits<Ref<GameObject>>::Remap(*object, remap);
        }
    }
}

void FieldTraits<EditorEvent>::Load(EditorEvent& value, const Json& json, LoadContext& context) {
    if (!json.is_array()) {
        context.Mismatch(KindName(), json);
        return;
    }
    EditorEvent loaded;
    loaded.calls.resize(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        LoadContext::Scope scope(context, i);
        LoadCall(json[i], loaded.calls[i], context);
    }
    value = std::move(loaded);
}

Json FieldTraits<EditorEvent>::Save(const EditorEvent& value, SaveContext& context) {
    Json list = Json::array();
    for (const EditorCall& call : value.calls) {
        Json saved = Json::object();
        saved[TARGET] = context.ObjectReference(call.target.Get());
        saved[CALL] = call.CallName();
        if (!std::holds_alternative<std::monostate>(call.argument)) {
            saved[ARG] = SaveArgument(call.argument, context);
        }
        list.push_back(std::move(saved));
    }
    return list;
}

}  // namespace horde
