/*
 * Answers questions about one component type by walking the `base` chain from the type itself
 * upwards. The lookups stop at the nearest match, so a field or operation of a derived type hides
 * one of the same name in a base. The two field lists are caches in mutable members: they are
 * filled on first use and checked against FieldCount on later calls, so even a const call may
 * write to them.
 */
#include "engine/reflect/TypeInfo.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Component.h"

namespace horde {

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        if (t->name == typeName) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<Component> TypeInfo::Create() const {
    // Without a factory, as for an abstract type, the result is nullptr; CanCreate tells this
    // beforehand.
    return factory ? factory() : nullptr;
}

const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
    // With 2 base fields and 3 own ones a cached list of 5 is current. One more base field makes
    // the count 6, and the list is built again in the same vector, which invalidates iterators
    // into it.
    if (allFields.size() != FieldCount()) {
        allFields = base ? base->AllFields() : std::vector<const FieldInfo*>{};
        for (const auto& field : fields) {
            allFields.push_back(field.get());
        }
    }
    return allFields;
}

std::size_t TypeInfo::FieldCount() const {
    std::size_t count = 0;
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        count += t->fields.size();
    }
    return count;
}

const std::vector<const FieldInfo*>& TypeInfo::RefFields() const {
    // Every copy of a component asks: the list is made again only when a field was added since.
    if (refFieldsMadeFrom != FieldCount()) {
        const std::vector<const FieldInfo*>& all = AllFields();
        refFields.clear();
        std::copy_if(all.begin(), all.end(), std::back_inserter(refFields),
                     [](const FieldInfo* field) { return field->MayHoldRefs(); });
        // The size of refFields cannot serve as the mark, since it leaves fields out.
        refFieldsMadeFrom = all.size();
    }
    return refFields;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const auto& field : t->fields) {
            if (field->Name() == fieldName) {
                return field.get();
            }
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const auto& operation : t->operations) {
            if (operation.name == operationName) {
                return &operation;
            }
        }
    }
    return nullptr;
}

}  // namespace horde
