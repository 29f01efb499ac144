/*
 * Names the kinds of operation argument for messages and reads the kind of a given argument.
 */
#include "engine/reflect/OperationArgument.h"

namespace horde {

const char* ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::Int:
            return "int";
        case ArgumentKind::Float:
            return "float";
        case ArgumentKind::Bool:
            return "bool";
        case ArgumentKind::String:
            return "string";
        case ArgumentKind::Object:
            return "object reference";
    }
    return "?";
}

ArgumentKind KindOf(const OperationArgument& argument) {
    // Relies on ArgumentKind listing its values in the variant's order: a float is alternative 2,
    // and Float is 2. Change both together.
    return static_cast<ArgumentKind>(argument.index());
}

}  // namespace horde
