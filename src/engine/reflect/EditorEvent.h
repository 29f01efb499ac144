#pragma once

#include <vector>

#include "engine/reflect/EditorCall.h"
#include "engine/reflect/FieldTraits.h"

namespace horde {

/// An ordered list of calls that designers configure in a scene file and a component fires, such as a
/// trigger's "onEnter":
///   [{ "target": "/Level3/Door", "call": "MoveOrRotator.DoAnimations" },
///    { "target": "/Level3/Light", "call": "SetActive", "arg": true }]
/// "arg" is an int, float, bool, string or object reference, as the operation takes; loading checks the
/// type, the operation, the argument and that the target has such a component. Calls reach their
/// targets whether or not those are active.
class EditorEvent {
public:
    /// Makes the calls in order. A call that cannot be made now (target gone, no such component on
    /// it any more) is skipped with a log line; the others still run.
    void Invoke() const;
    bool IsEmpty() const { return calls.empty(); }

    std::vector<EditorCall> calls;
};

template <>
struct FieldTraits<EditorEvent> {
    static void Remap(EditorEvent& value, const RefRemap& remap);
    static std::string KindName() { return "editor event (a list of {\"target\", \"call\", \"arg\"})"; }
    static void Load(EditorEvent& value, const Json& json, LoadContext& context);
    static Json Save(const EditorEvent& value, SaveContext& context);
};

}  // namespace horde
