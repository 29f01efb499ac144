/*
 * Loads, saves and fires lists of calls on game objects. Loading checks each call's name, then its
 * target, then its argument, because the operation that decides the argument's kind is found
 * through the target. Firing repeats the search for the receiving component and the check of the
 * argument's kind, since objects may have changed since loading; a call that no longer fits is
 * skipped with a warning and the later ones still run. FindReceiver serves both paths, so they
 * agree on which component a call means.
 */
#include "engine/reflect/EditorEvent.h"

#include <fmt/format.h>

#include "engine/core/ComponentFault.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde {

namespace {

constexpr const char* TARGET = "target";
constexpr const char* CALL = "call";
constexpr const char* ARG = "arg";

/// Reads "arg" as the operation's argument kind wants it.
void LoadArgument(ArgumentKind kind, const Json& json, OperationArgument& argument, LoadContext& context) {
    // The operation's kind, not the shape of the JSON, picks the alternative that is stored;
    // InvokeOne later compares that alternative with the kind the operation takes.
    switch (kind) {
        case ArgumentKind::Int: {
            int value = 0;
            FieldTraits<int>::Load(value, json, context);
            argument = value;
            break;
        }
        case ArgumentKind::Float: {
            float value = 0.0f;
            FieldTraits<float>::Load(value, json, context);
            argument = value;
            break;
        }
        case ArgumentKind::Bool: {
            bool value = false;
            FieldTraits<bool>::Load(value, json, context);
            argument = value;
            break;
        }
        case ArgumentKind::String: {
            std::string value;
            FieldTraits<std::string>::Load(value, json, context);
            argument = std::move(value);
            break;
        }
        case ArgumentKind::Object: {
            Ref<GameObject> value;
            FieldTraits<Ref<GameObject>>::Load(value, json, context);
            argument = value;
            break;
        }
        // Reached when "arg" is present at all, even as null, for an operation without an
        // argument.
        case ArgumentKind::None:
            context.Fail("this operation takes no argument");
            break;
    }
}

/// Checks a "Type.Operation" call against the registry before its target is known.
bool CheckCallName(const std::string& call, LoadContext& context) {
    if (call.empty()) {
        context.Fail("expected \"Type.Operation\", \"Operation\" or \"SetActive\", found an empty call");
        return false;
    }
    const std::size_t dot = call.find('.');
    // Without a dot the call is "SetActive" or a bare operation name, which can only be checked
    // against the components of a target.
    if (dot == std::string::npos) {
        return true;
    }
    const std::string typeName = call.substr(0, dot);
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (type == nullptr) {
        context.Fail(fmt::format("unknown component type \"{}\"", typeName));
        return false;
    }
    if (type->FindOperation(call.substr(dot + 1)) == nullptr) {
        context.Fail(fmt::format("{} has no operation \"{}\"", typeName, call.substr(dot + 1)));
        return false;
    }
    return true;
}

/// The kind of argument the call's operation takes, once its target is known; false when the target
/// cannot take the call.
bool ArgumentKindOfCall(const EditorCall& call, ArgumentKind& kind, LoadContext& context) {
    // Tested before any component is searched, so a bare "SetActive" always means the object
    // itself; a component operation of that name needs the "Type.SetActive" form.
    if (call.IsSetActive()) {
        kind = ArgumentKind::Bool;
        return true;
    }
    const OperationInfo* operation = nullptr;
    // Dereferences the target, so LoadCall must have ruled out a null one before calling this.
    if (EditorEvent::FindReceiver(*call.target.Get(), call, &operation) == nullptr) {
        LoadContext::Scope scope(context, CALL);
        if (call.TypeName().empty()) {
            context.Fail(
                fmt::format("{} has no component with an operation \"{}\"", call.target->Path(), call.call));
        } else {
            context.Fail(fmt::format("{} has no {} component to call", call.target->Path(), call.TypeName()));
        }
        return false;
    }
    kind = operation->argumentKind;
    return true;
}

// Each stage returns at its first problem, because the next one relies on its result: the name
// must be valid before the target is read, and the target must exist before the argument's kind
// can be found.
void LoadCall(const Json& json, EditorCall& call, bool fromCaller, LoadContext& context) {
    if (!json.is_object()) {
        context.Mismatch("call {\"target\", \"call\", \"arg\"}", json);
        return;
    }
    const std::size_t before = context.ProblemCount();
    for (const auto& [key, value] : EntriesOf(json)) {
        if (key != TARGET && key != CALL && key != ARG) {
            LoadContext::Scope scope(context, key);
            context.Fail("unknown key; a call has \"target\", \"call\" and \"arg\"");
        }
    }
    if (!json.contains(TARGET) || !json.contains(CALL)) {
        context.Fail("a call needs a \"target\" and a \"call\"");
        return;
    }
    {
        LoadContext::Scope scope(context, CALL);
        FieldTraits<std::string>::Load(call.call, json.at(CALL), context);
        // The count was taken before the key check, so an unknown key also stops the load here.
        // With "args" written for "arg", the misspelling is reported and the target is not looked
        // at.
        if (context.ProblemCount() != before || !CheckCallName(call.call, context)) {
            return;
        }
    }
    {
        LoadContext::Scope scope(context, TARGET);
        FieldTraits<Ref<GameObject>>::Load(call.target, json.at(TARGET), context);
        if (context.ProblemCount() != before) {
            return;
        }
        // A reference can load without a problem and still refer to nothing, and the receiver
        // search below needs an object.
        if (call.target.Get() == nullptr) {
            context.Fail("a call needs a target object");
            return;
        }
    }
    ArgumentKind kind = ArgumentKind::None;
    if (!ArgumentKindOfCall(call, kind, context)) {
        return;
    }
    // Without "arg" the argument stays std::monostate. That is accepted when the operation takes
    // none, or when the event passes on a value from its caller, which InvokeOne then fills in.
    if (const auto arg = json.find(ARG); arg != json.end()) {
        LoadContext::Scope scope(context, ARG);
        LoadArgument(kind, *arg, call.argument, context);
    } else if (kind != ArgumentKind::None && !fromCaller) {
        context.Fail(fmt::format("{} takes {}; give it as \"arg\"", call.call, ArgumentKindName(kind)));
    }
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

// Writes `operation` only when it returns a component. A bare "Open" on an object with a Light and
// then a Door passes over the Light if that has no such operation and picks the Door; "Door.Open"
// looks no further than the first Door.
Component* EditorEvent::FindReceiver(const GameObject& target, const EditorCall& call,
                                     const OperationInfo** operation) {
    const std::string_view typeName = call.TypeName();
    for (const auto& component : target.GetAllComponents()) {
        const TypeInfo* info = component->GetTypeInfo();
        // Components without type information cannot be matched. An empty type name lets all
        // others through to the operation lookup.
        if (info == nullptr || (!typeName.empty() && !info->IsA(typeName))) {
            continue;
        }
        if (const OperationInfo* found = info->FindOperation(call.OperationName())) {
            *operation = found;
            return component.get();
        }
        if (!typeName.empty()) {
            return nullptr;  // the first component of that type is the one "Type.Operation" means
        }
    }
    return nullptr;
}

void EditorEvent::Invoke(std::string_view firedBy) const {
    Invoke(OperationArgument{}, firedBy);
}

void EditorEvent::Invoke(const OperationArgument& value, std::string_view firedBy) const {
    // By index: a call may change this event.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // An event not set to take the caller's value drops it here, so its calls see only their
        // fixed arguments.
        InvokeOne(calls[i], fromCaller ? value : OperationArgument{}, firedBy);
    }
}

void EditorEvent::InvokeOne(const EditorCall& call, const OperationArgument& value,
                            std::string_view firedBy) {
    GameObject* target = call.target.Get();
    if (target == nullptr) {
        Log::Warning("{}: call \"{}\" skipped: its target is not set or is gone", firedBy, call.call);
        return;
    }
    // Tests which alternative is held, not its value: a fixed 0, false or empty string still
    // counts as fixed and wins over the caller's value.
    const bool fixed = !std::holds_alternative<std::monostate>(call.argument);
    if (call.IsSetActive()) {
        const OperationArgument& argument = fixed ? call.argument : value;
        if (const bool* active = std::get_if<bool>(&argument)) {
            target->SetActive(*active);
        } else {
            Log::Warning("{}: call \"SetActive\" on {} skipped: it takes a bool, not {}", firedBy,
                         target->Path(), ArgumentKindName(KindOf(argument)));
        }
        return;
    }
    const OperationInfo* operation = nullptr;
    Component* receiver = FindReceiver(*target, call, &operation);
    if (receiver == nullptr) {
        Log::Warning("{}: call \"{}\" skipped: {} has no such operation", firedBy, call.call, target->Path());
        return;
    }
    // A fixed argument comes first, then nothing for an operation that takes none, then the
    // caller's value. For an event fired with the int 5, a call to an operation without an
    // argument still runs, one that takes an int gets 5, and one that takes a string is skipped by
    // the check below. All three choices are const lvalues, so the reference binds without a copy.
    const OperationArgument none;
    const OperationArgument& argument = fixed                                           ? call.argument
                                        : operation->argumentKind == ArgumentKind::None ? none
                                                                                        : value;
    // Kinds must match exactly; an int is not converted for an operation that takes a float.
    if (KindOf(argument) != operation->argumentKind) {
        Log::Warning("{}: call \"{}\" on {} skipped: it takes {}, not {}", firedBy, call.call, target->Path(),
                     ArgumentKindName(operation->argumentKind), ArgumentKindName(KindOf(argument)));
        return;
    }
    ComponentFault::Guard(*receiver, "editor event call", call.call,
                          [&] { operation->call(*receiver, argument); });
}

// A call can hold object references in two places, its target and an object argument, and both
// have to follow the remap.
void FieldTraits<EditorEvent>::Remap(EditorEvent& value, const RefRemap& remap) {
    for (EditorCall& call : value.calls) {
        FieldTraits<Ref<GameObject>>::Remap(call.target, remap);
        if (auto* object = std::get_if<Ref<GameObject>>(&call.argument)) {
            FieldTraits<Ref<GameObject>>::Remap(*object, remap);
        }
    }
}

// All or nothing: calls are read into a local list that replaces the event's own only if none of
// them raised a problem, so a failed load leaves the old calls in place. An empty array is valid
// and clears them.
void FieldTraits<EditorEvent>::Load(EditorEvent& value, const Json& json, LoadContext& context) {
    if (!json.is_array()) {
        context.Mismatch(KindName(), json);
        return;
    }
    // Problems recorded earlier in the same context must not make this event fail, hence the
    // comparison with a starting count.
    const std::size_t before = context.ProblemCount();
    std::vector<EditorCall> calls(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        LoadContext::Scope scope(context, i);
        LoadCall(json[i], calls[i], value.TakesCallerValue(), context);
    }
    if (context.ProblemCount() == before) {
        value.calls = std::move(calls);
    }
}

Json FieldTraits<EditorEvent>::Save(const EditorEvent& value, SaveContext& context) {
    Json list = Json::array();
    for (const EditorCall& call : value.calls) {
        Json saved = Json::object();
        saved[TARGET] = context.ObjectReference(call.target.Get());
        saved[CALL] = call.call;
        // "arg" is left out when nothing is fixed, as LoadCall would read even a null "arg" as a
        // given argument.
        if (!std::holds_alternative<std::monostate>(call.argument)) {
            saved[ARG] = SaveArgument(call.argument, context);
        }
        list.push_back(std::move(saved));
    }
    return list;
}

}  // namespace horde
