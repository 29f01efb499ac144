#pragma once

#include <string_view>

namespace horde {

/// ASCII case-insensitive equality, for names typed by people (keys, actions, controls).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace horde
