#pragma once

#include <string>
#include <string_view>

namespace horde {

class GameObject;

/// Turns the object part of a reference written in a file into the object it names. The scene loader
/// implements it: "/A/B" is an object of the file's own tree, "@Zombie" a template root and
/// "@Zombie/Head" an object inside a template.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    /// The object `path` names, or nullptr with `error` saying why.
    virtual GameObject* ResolveObject(std::string_view path, std::string& error) = 0;
};

}  // namespace horde
