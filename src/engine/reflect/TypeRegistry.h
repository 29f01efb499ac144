#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeInfo.h"

namespace horde {

/// Every registered component type of the process, by name and by C++ type. Each type registers once
/// with its static `Reflect`; a base must be registered before the types derived from it.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    /// Registers T (derived from Base, which is Component or a registered type); a second call returns
    /// the first registration.
    template <typename T, typename Base = Component>
    TypeInfo& Register(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& All() const { return byName; }

private:
    TypeInfo& Add(std::string name, std::type_index type, std::type_index base);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    /// byName hashed, for Find: a scene build looks up every component's type.
    std::unordered_map<std::string_view, const TypeInfo*> byNameHashed;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

template <typename T, typename Base>
TypeInfo& TypeRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Base, T>, "a registered type derives from its base");
    if (auto it = byType.find(typeid(T)); it != byType.end()) {
        return *it->second;
    }
    TypeInfo& info = Add(std::move(name), typeid(T), typeid(Base));
    if constexpr (!std::is_abstract_v<T>) {
        info.factory = []() -> std::unique_ptr<Component> { return Component::Make<T>(); };
    }
    Reflector reflector(info);
    T::Reflect(reflector);
    return info;
}

}  // namespace horde
