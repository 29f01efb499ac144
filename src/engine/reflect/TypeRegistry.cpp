/*
 * Stores the registered types and finds them by name or C++ type, giving nullptr for an unknown
 * one. Add only makes the entry; Register then sets its factory and has the type describe its
 * fields.
 */
#include "engine/reflect/TypeRegistry.h"

#include <stdexcept>

namespace horde {

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, std::type_index base) {
    const TypeInfo* baseInfo = Find(base);
    // Only a type directly under Component may go without base information.
    if (baseInfo == nullptr && base != std::type_index(typeid(Component))) {
        throw std::logic_error("type " + name + " is registered before its base type");
    }
    if (byName.contains(name)) {
        throw std::logic_error("two component types are registered as " + name);
    }
    auto info = std::make_unique<TypeInfo>(name, type, baseInfo);
    TypeInfo& result = *info;
    // The pointer is taken before the next line moves `info`; the TypeInfo itself stays where it
    // is.
    byType.emplace(type, info.get());
    const auto added = byName.emplace(std::move(name), std::move(info)).first;
    // The key views the string inside the map's node, which stays put as the map grows; `name` has
    // been moved from by now.
    byNameHashed.emplace(added->first, &result);
    return result;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto it = byNameHashed.find(name);
    return it == byNameHashed.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const TypeInfo* FindTypeInfoFor(const std::type_info& type) {
    return TypeRegistry::Global().Find(std::type_index(type));
}

}  // namespace horde
