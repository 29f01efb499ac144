/*
 * Collects a component type's fields and operations into its TypeInfo. Field wraps a member
 * pointer in a MemberField; Operation wraps a method in a lambda that casts the component and
 * makes the call. The lambdas capture only the method pointer, so they stay usable after the
 * Reflector is gone.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/reflect/MemberField.h"
#include "engine/reflect/TypeInfo.h"

namespace horde {

// Left undefined for other types, so an operation whose argument the variant cannot carry fails to
// compile.
template <typename A>
struct OperationArgumentOf;
template <>
struct OperationArgumentOf<int> {
    static constexpr ArgumentKind kind = ArgumentKind::Int;
};
template <>
struct OperationArgumentOf<float> {
    static constexpr ArgumentKind kind = ArgumentKind::Float;
};
template <>
struct OperationArgumentOf<bool> {
    static constexpr ArgumentKind kind = ArgumentKind::Bool;
};
template <>
struct OperationArgumentOf<std::string> {
    static constexpr ArgumentKind kind = ArgumentKind::String;
};
template <>
struct OperationArgumentOf<Ref<GameObject>> {
    static constexpr ArgumentKind kind = ArgumentKind::Object;
};

/// Handed to a component type's static `Reflect` to declare its fields and callable operations.
/// A field's default is the member's initialiser.
class Reflector {
public:
    explicit Reflector(TypeInfo& target) : info(target) {}

    template <typename C, typename M>
    void Field(std::string name, M C::*member) {
        info.fields.push_back(std::make_unique<MemberField<C, M>>(std::move(name), member));
    }

    template <typename C>
    void Operation(std::string name, void (C::*method)()) {
        // The argument is ignored here, whatever it holds.
        info.operations.push_back(
            {std::move(name), ArgumentKind::None,
             [method](Component& target, const OperationArgument&) { (static_cast<C&>(target).*method)(); }});
    }

    // Reference and const are stripped before the lookup, so a method taking `const std::string&`
    // is registered as String.
    template <typename C, typename A>
    void Operation(std::string name, void (C::*method)(A)) {
        using Value = std::remove_cvref_t<A>;
        // std::get throws std::bad_variant_access when the argument holds another type, with no
        // conversion from int to float; hence the kind is stored beside the call for callers to
        // check first.
        info.operations.push_back({std::move(name), OperationArgumentOf<Value>::kind,
                                   [method](Component& target, const OperationArgument& argument) {
                                       (static_cast<C&>(target).*method)(std::get<Value>(argument));
                                   }});
    }

    TypeInfo& Info() const { return info; }

private:
    TypeInfo& info;
};

}  // namespace horde
