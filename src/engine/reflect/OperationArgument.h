#pragma once

#include <string>
#include <variant>

#include "engine/core/Ref.h"

namespace horde {

class GameObject;

/// The one optional argument of an operation called by name (editor events, Invoke, SendMessage).
using OperationArgument = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

enum class ArgumentKind { None, Int, Float, Bool, String, Object };

const char* ArgumentKindName(ArgumentKind kind);
ArgumentKind KindOf(const OperationArgument& argument);

}  // namespace horde
