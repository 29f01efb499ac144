/*
 * Connects one member of a plain record to the RecordField interface by passing it to
 * FieldTraits<M>. When M is itself a reflected record, those traits walk its own fields, so
 * records can nest.
 */
#pragma once

#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/RecordField.h"

namespace horde {

/// A record field that is a data member M of record type R.
template <typename R, typename M>
class RecordMember final : public RecordField<R> {
public:
    RecordMember(std::string fieldName, M R::*fieldMember)
        : RecordField<R>(std::move(fieldName)), member(fieldMember) {}

    void Remap(R& record, const RefRemap& remap) const override {
        FieldTraits<M>::Remap(record.*member, remap);
    }
    std::string KindName() const override { return FieldTraits<M>::KindName(); }
    // Writes straight into the given record; the record's own loader passes a temporary, so a
    // failed load is discarded there.
    void Load(R& record, const Json& value, LoadContext& context) const override {
        FieldTraits<M>::Load(record.*member, value, context);
    }
    Json Save(const R& record, SaveContext& context) const override {
        return FieldTraits<M>::Save(record.*member, context);
    }

private:
    M R::*member;
};

}  // namespace horde
