#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/OperationArgument.h"

namespace horde {

class GameObject;

/// The calls a designer configured on a control's event in the scene file; a control fires them before
/// the listeners added in code. Each call names a target object and an operation: "SetActive", an
/// operation name found on the first component that has it, or "Type.Operation". A call with a fixed
/// argument passes it; a call without one passes the control's new value (a toggle's state, a slider's
/// value, an input field's text) when the operation takes an argument.
///
/// Calls reach targets whether or not they are active, so a button can show a hidden panel. A call that
/// cannot be made (target gone, no such operation, argument of another kind) is skipped with a log line
/// naming the control and the call; the other calls still run.
class UiPersistentCalls {
public:
    struct Call {
        Ref<GameObject> target;
        std::string call;
        OperationArgument argument;  ///< std::monostate: no fixed argument
    };

    std::vector<Call> calls;

    /// `value` is the control's new value (std::monostate for a click); `control` names it in log lines.
    void Invoke(const OperationArgument& value, std::string_view control) const;

private:
    static void InvokeOne(const Call& call, const OperationArgument& value, std::string_view control);
};

template <>
struct FieldTraits<UiPersistentCalls> {
    static void Remap(UiPersistentCalls& value, const RefRemap& remap) {
        for (UiPersistentCalls::Call& call : value.calls) {
            FieldTraits<Ref<GameObject>>::Remap(call.target, remap);
        }
    }
};

}  // namespace horde
