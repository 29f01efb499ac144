#pragma once

#include <string>
#include <typeinfo>

namespace horde {

/// The C++ name of a type as a person writes it ("horde::Collider"), for messages.
std::string DemangledName(const std::type_info& type);

}  // namespace horde
