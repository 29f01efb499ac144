/*
 * Lets a plain struct with a static Reflect be loaded, saved and remapped like a single value.
 * RecordType<R> holds the field list, and FieldTraits<R> walks it, leaving each member to its
 * RecordField. Loading goes by the keys in the file, while saving and remapping go by the order in
 * which Reflect declared the fields.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/RecordField.h"
#include "engine/reflect/RecordReflector.h"

namespace horde {

/// The fields of record type R, collected once from R::Reflect.
template <typename R>
class RecordType {
public:
    static const RecordType& Get() {
        // Built on the first call, so R::Reflect runs once per record type; later calls share the
        // same constant list.
        static const RecordType type;
        return type;
    }

    const std::vector<std::unique_ptr<RecordField<R>>>& Fields() const { return fields; }
    const RecordField<R>* Find(std::string_view fieldName) const {
        for (const auto& field : fields) {
            if (field->Name() == fieldName) {
                return field.get();
            }
        }
        return nullptr;
    }
    /// "record {title, enemies, time}"
    std::string KindName() const {
        std::string kind = "record {";
        for (std::size_t i = 0; i < fields.size(); ++i) {
            kind += (i == 0 ? "" : ", ") + fields[i]->Name();
        }
        return kind + "}";
    }

private:
    // The reflector only borrows `fields` while Reflect runs and appends one entry for each
    // declaration.
    RecordType() {
        RecordReflector<R> reflector(fields);
        R::Reflect(reflector);
    }

    std::vector<std::unique_ptr<RecordField<R>>> fields;
};

/// A record in a file is a JSON object of some of its fields; the others keep the record type's own
/// defaults (R{}), whatever the record held before. Saving writes the fields that differ from R{}.
template <ReflectedRecord R>
struct FieldTraits<R> {
    static void Remap(R& value, const RefRemap& remap) {
        for (const auto& field : RecordType<R>::Get().Fields()) {
            field->Remap(value, remap);
        }
    }
    static std::string KindName() { return RecordType<R>::Get().KindName(); }
    static void Load(R& value, const Json& json, LoadContext& context) {
        if (!json.is_object()) {
            context.Mismatch(KindName(), json);
            return;
        }
        const RecordType<R>& type = RecordType<R>::Get();
        // The list may already hold problems from elsewhere in the file, so success is judged by
        // whether the count grows, not by whether it is zero.
        const std::size_t before = context.ProblemCount();
        R loaded{};
        for (const auto& [key, fieldValue] : EntriesOf(json)) {
            // Opened before the lookup so that the message for an unknown field names its key as
            // well.
            LoadContext::Scope scope(context, key);
            if (const RecordField<R>* field = type.Find(key)) {
                field->Load(loaded, fieldValue, context);
            } else {
                context.Fail("unknown field; the " + type.KindName() + " has no such field");
            }
        }
        // One bad field rejects the whole record: `value` then keeps all it held before, never a
        // mix of old and new fields.
        if (context.ProblemCount() == before) {
            value = std::move(loaded);
        }
    }
    static Json Save(const R& value, SaveContext& context) {
        const R defaults{};
        Json object = Json::object();
        for (const auto& field : RecordType<R>::Get().Fields()) {
            Json saved = field->Save(value, context);
            // Compares the saved JSON rather than the members, so M needs no operator==. With a
            // default time of 30, a record holding 30 leaves "time" out, and loading brings 30
            // back from R{}.
            if (saved != field->Save(defaults, context)) {
                object[field->Name()] = std::move(saved);
            }
        }
        return object;
    }
};

}  // namespace horde
