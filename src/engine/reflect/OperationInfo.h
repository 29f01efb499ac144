#pragma once

#include <functional>
#include <string>

#include "engine/reflect/OperationArgument.h"

namespace horde {

class Component;

/// A callable operation of a component type: a name, the kind of its one optional argument, and the
/// call itself. The caller has checked the argument's kind.
struct OperationInfo {
    std::string name;
    ArgumentKind argumentKind = ArgumentKind::None;
    std::function<void(Component&, const OperationArgument&)> call;
};

}  // namespace horde
