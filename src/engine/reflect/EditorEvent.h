#pragma once

#include <string_view>
#include <vector>

#include "engine/reflect/EditorCall.h"
#include "engine/reflect/FieldTraits.h"

namespace horde {

class Component;
struct OperationInfo;

/// An ordered list of calls that designers configure in a scene file and a component fires, such as a
/// trigger's "onEnter":
///   [{ "target": "/Level3/Door", "call": "MoveOrRotator.DoAnimations" },
///    { "target": "/Level3/Light", "call": "SetActive", "arg": true }]
/// "arg" is an int, float, bool, string or object reference, as the operation takes. Loading checks
/// the call against the registry and the target, and the argument against the operation.
///
/// An event made with `Argument::FromCaller` (a slider's "onValueChanged") also passes the value its
/// owner fires it with to each call that has no "arg" of its own, so a slider can drive
/// `SetVolume(float)` directly; files may then leave out "arg" for operations that take one.
///
/// Calls reach their targets whether or not those are active.
class EditorEvent {
public:
    enum class Argument { Fixed, FromCaller };

    EditorEvent() = default;
    explicit EditorEvent(Argument argumentSource) : fromCaller(argumentSource == Argument::FromCaller) {}

    /// Makes the calls in order. A call that cannot be made now (target gone, no such component or
    /// operation on it, an argument of another kind) is skipped with a log line that starts with
    /// `firedBy` (such as "/Menu/Play: Button.onClick"); the other calls still run.
    void Invoke(std::string_view firedBy = "editor event") const;
    /// The same, passing `value` to calls without an argument of their own (events made FromCaller).
    void Invoke(const OperationArgument& value, std::string_view firedBy) const;

    bool TakesCallerValue() const { return fromCaller; }
    bool IsEmpty() const { return calls.empty(); }

    /// The component of `target` that `call` reaches, with the operation, or nullptr.
    static Component* FindReceiver(const GameObject& target, const EditorCall& call,
                                   const OperationInfo** operation);

    std::vector<EditorCall> calls;

private:
    static void InvokeOne(const EditorCall& call, const OperationArgument& value, std::string_view firedBy);

    bool fromCaller = false;
};

template <>
struct FieldTraits<EditorEvent> {
    static void Remap(EditorEvent& value, const RefRemap& remap);
    static std::string KindName() { return "editor event (a list of {\"target\", \"call\", \"arg\"})"; }
    /// Keeps the event's argument source: that belongs to the component, not to the file.
    static void Load(EditorEvent& value, const Json& json, LoadContext& context);
    static Json Save(const EditorEvent& value, SaveContext& context);
};

}  // namespace horde
