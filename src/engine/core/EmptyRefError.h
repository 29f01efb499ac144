#pragma once

#include <stdexcept>
#include <string>

namespace horde {

/// Thrown when code dereferences an empty Ref; test with `if (auto* x = ref.Get())` instead.
class EmptyRefError : public std::logic_error {
public:
    explicit EmptyRefError(const std::string& typeName)
        : std::logic_error("dereferenced an empty Ref<" + typeName +
                           ">: the object was destroyed, "
                           "its scene unloaded, or it was never set") {}
};

}  // namespace horde
