#pragma once

#include <string>

#include "engine/reflect/Json.h"

namespace horde {

class LoadContext;
class RefRemap;
class SaveContext;

/// A field of a record type R (a plain struct such as a level record kept in a component's list).
template <typename R>
class RecordField {
public:
    explicit RecordField(std::string fieldName) : name(std::move(fieldName)) {}
    virtual ~RecordField() = default;
    const std::string& Name() const { return name; }

    virtual void Remap(R& record, const RefRemap& remap) const = 0;
    virtual std::string KindName() const = 0;
    virtual void Load(R& record, const Json& value, LoadContext& context) const = 0;
    virtual Json Save(const R& record, SaveContext& context) const = 0;

private:
    std::string name;
};

}  // namespace horde
