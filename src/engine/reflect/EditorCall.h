#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/OperationArgument.h"

namespace horde {

class GameObject;

/// One call of an editor event: "SetActive" on the target object, or an operation of the target's
/// first component of type `typeName` (by type or base type), with at most one argument.
struct EditorCall {
    static constexpr const char* SET_ACTIVE = "SetActive";

    Ref<GameObject> target;
    std::string typeName;   ///< empty for SetActive
    std::string operation;  ///< "SetActive" or an operation registered on `typeName`
    OperationArgument argument;

    /// "MoveOrRotator.DoAnimations" or "SetActive", as files write it.
    std::string CallName() const { return typeName.empty() ? operation : typeName + "." + operation; }
};

}  // namespace horde
