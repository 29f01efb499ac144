#pragma once

#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/FieldTraits.h"

namespace horde {

/// A field that is a data member M of component class C.
template <typename C, typename M>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string fieldName, M C::*fieldMember) : FieldInfo(std::move(fieldName)), member(fieldMember) {}

    M& Of(Component& component) const { return static_cast<C&>(component).*member; }
    const M& Of(const Component& component) const { return static_cast<const C&>(component).*member; }

    void RemapRefs(Component& component, const RefRemap& remap) const override {
        FieldTraits<M>::Remap(Of(component), remap);
    }

private:
    M C::*member;
};

}  // namespace horde
