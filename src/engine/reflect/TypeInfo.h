#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/OperationInfo.h"

namespace horde {

class Component;

/// What the registry knows of one component type: its name, base, factory, fields and operations.
class TypeInfo {
public:
    TypeInfo(std::string typeName, std::type_index typeIndex, const TypeInfo* baseType)
        : name(std::move(typeName)), type(typeIndex), base(baseType) {}

    const std::string& Name() const { return name; }
    std::type_index Type() const { return type; }
    const TypeInfo* Base() const { return base; }
    /// Whether this type is `typeName` or derives from it.
    bool IsA(std::string_view typeName) const;
    bool CanCreate() const { return static_cast<bool>(factory); }
    std::unique_ptr<Component> Create() const;

    /// Own fields, in registration order (base fields come from Base()).
    const std::vector<std::unique_ptr<FieldInfo>>& OwnFields() const { return fields; }
    /// Base fields first, then own fields.
    const std::vector<const FieldInfo*>& AllFields() const;
    /// The fields of AllFields that may hold references: what a copy remaps.
    const std::vector<const FieldInfo*>& RefFields() const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    /// Searches this type, then its bases.
    const OperationInfo* FindOperation(std::string_view operationName) const;
    const std::vector<OperationInfo>& OwnOperations() const { return operations; }

private:
    friend class Reflector;
    friend class TypeRegistry;

    /// Own and base fields together.
    std::size_t FieldCount() const;

    std::string name;
    std::type_index type;
    const TypeInfo* base;
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<std::unique_ptr<FieldInfo>> fields;
    std::vector<OperationInfo> operations;
    /// AllFields, made again when a field was added to this type or a base since (fields are only
    /// ever added); every copy of a template walks it, so it is not made for each call.
    mutable std::vector<const FieldInfo*> allFields;
    mutable std::vector<const FieldInfo*> refFields;
    mutable std::size_t refFieldsMadeFrom = 0;  ///< how many fields AllFields had when refFields was made
};

}  // namespace horde
