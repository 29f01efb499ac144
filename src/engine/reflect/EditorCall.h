#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/reflect/OperationArgument.h"

namespace horde {

class GameObject;

/// One call of an editor event, on a target object, with at most one argument. `call` is
///   "SetActive"        the target's own activation (a bool argument);
///   "Type.Operation"   an operation of the target's first component that is a Type (by type or base);
///   "Operation"        an operation of the target's first component that has one of that name.
struct EditorCall {
    static constexpr std::string_view SET_ACTIVE = "SetActive";

    Ref<GameObject> target;
    std::string call;
    OperationArgument argument;  ///< std::monostate: no fixed argument

    bool IsSetActive() const { return call == SET_ACTIVE; }
    /// "Type" of "Type.Operation"; empty for the other forms.
    std::string_view TypeName() const {
        const std::size_t dot = call.find('.');
        return dot == std::string::npos ? std::string_view() : std::string_view(call).substr(0, dot);
    }
    std::string_view OperationName() const {
        const std::size_t dot = call.find('.');
        return dot == std::string::npos ? std::string_view(call) : std::string_view(call).substr(dot + 1);
    }
};

}  // namespace horde
