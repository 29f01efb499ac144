/*
 * Connects one data member of a component class to the type-erased FieldInfo interface. Each call
 * casts the component to C, reaches the member through Of and hands it to FieldTraits<M>, which
 * does the work for that kind of value. Kinds that files cannot set still get a field, so their
 * references are remapped, but they load with a problem and save as null.
 */
#pragma once

#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/ValueDigest.h"

namespace horde {

/// A field that is a data member M of component class C.
template <typename C, typename M>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string fieldName, M C::*fieldMember)
        : FieldInfo(std::move(fieldName)), member(fieldMember) {}

    // The cast is unchecked: the component must really be a C, or the member access is undefined.
    M& Of(Component& component) const { return static_cast<C&>(component).*member; }
    const M& Of(const Component& component) const { return static_cast<const C&>(component).*member; }

    void RemapRefs(Component& component, const RefRemap& remap) const override {
        FieldTraits<M>::Remap(Of(component), remap);
    }
    bool MayHoldRefs() const override { return FieldMayHoldRefs<M>(); }

    bool IsLoadable() const override { return LoadableField<M>; }
    std::string KindName() const override {
        if constexpr (LoadableField<M>) {
            return FieldTraits<M>::KindName();
        } else {
            return "a kind that files cannot set";
        }
    }
    void Load(Component& component, const Json& value, LoadContext& context) const override {
        // The constexpr branch matters: with a plain `if`, a type whose traits lack Load would not
        // compile.
        if constexpr (LoadableField<M>) {
            FieldTraits<M>::Load(Of(component), value, context);
        } else {
            context.Fail("this field cannot be set from a file (its type has no FieldTraits Load and Save)");
        }
    }
    Json Save(const Component& component, SaveContext& context) const override {
        if constexpr (LoadableField<M>) {
            return FieldTraits<M>::Save(Of(component), context);
        } else {
            return nullptr;
        }
    }

    void Digest(const Component& component, ValueDigest& digest, SaveContext& context) const override {
        // Values the digest takes directly skip the JSON step; other loadable ones are digested as
        // they would be saved. A member that is neither adds nothing, so changes to it leave the
        // digest the same.
        if constexpr (ValueDigest::Direct<M>()) {
            digest.Add(Of(component));
        } else if constexpr (LoadableField<M>) {
            digest.AddJson(FieldTraits<M>::Save(Of(component), context));
        }
    }

private:
    M C::*member;
};

}  // namespace horde
