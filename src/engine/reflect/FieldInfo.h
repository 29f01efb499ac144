#pragma once

#include <string>

namespace horde {

class Component;
class RefRemap;

/// A configurable field of a component type, reached through the component.
class FieldInfo {
public:
    explicit FieldInfo(std::string fieldName) : name(std::move(fieldName)) {}
    virtual ~FieldInfo() = default;
    const std::string& Name() const { return name; }

    /// Points every reference held by this field into the copied tree.
    virtual void RemapRefs(Component& component, const RefRemap& remap) const = 0;

private:
    std::string name;
};

}  // namespace horde
