#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// How a secondary show ended: played to its end, or left early (skipped or closed).
enum class SecondaryShowCompletionState { Completed, Skipped };

template <>
struct EnumNames<SecondaryShowCompletionState> {
    static constexpr std::array<std::string_view, 2> names{"Completed", "Skipped"};
};

}  // namespace horde
