#pragma once

#include <string>

#include "engine/reflect/Json.h"

namespace horde {

class Component;
class LoadContext;
class RefRemap;
class SaveContext;
class ValueDigest;

/// A configurable field of a component type, reached through the component.
class FieldInfo {
public:
    explicit FieldInfo(std::string fieldName) : name(std::move(fieldName)) {}
    virtual ~FieldInfo() = default;
    const std::string& Name() const { return name; }

    /// Points every reference held by this field into the copied tree.
    virtual void RemapRefs(Component& component, const RefRemap& remap) const = 0;
    /// False when the field's kind never holds a reference, so RemapRefs would do nothing.
    virtual bool MayHoldRefs() const = 0;

    /// Whether scene files can set this field (its type has JSON load and save).
    virtual bool IsLoadable() const = 0;
    /// What a file must give for this field, as a message reads it: "float", "list of int".
    virtual std::string KindName() const = 0;
    /// Sets the field from a file's value; a value of the wrong kind is reported to `context` and
    /// leaves the field as it was.
    virtual void Load(Component& component, const Json& value, LoadContext& context) const = 0;
    virtual Json Save(const Component& component, SaveContext& context) const = 0;
    /// Adds the field's value to `digest`, for comparing runs; kinds without a direct hash go in as
    /// they would be saved through `context`.
    virtual void Digest(const Component& component, ValueDigest& digest, SaveContext& context) const = 0;

private:
    std::string name;
};

}  // namespace horde
