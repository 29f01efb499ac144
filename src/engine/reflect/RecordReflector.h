#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/FieldTraits.h"

namespace horde {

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

template <typename R, typename M>
class RecordMember final : public RecordField<R> {
public:
    RecordMember(std::string fieldName, M R::*fieldMember)
        : RecordField<R>(std::move(fieldName)), member(fieldMember) {}

    void Remap(R& record, const RefRemap& remap) const override {
        FieldTraits<M>::Remap(record.*member, remap);
    }
    std::string KindName() const override { return FieldTraits<M>::KindName(); }
    void Load(R& record, const Json& value, LoadContext& context) const override {
        FieldTraits<M>::Load(record.*member, value, context);
    }
    Json Save(const R& record, SaveContext& context) const override {
        return FieldTraits<M>::Save(record.*member, context);
    }

private:
    M R::*member;
};

/// Handed to a record type's static `Reflect` to declare its fields:
///   struct LevelInfo {
///       static void Reflect(RecordReflector<LevelInfo>& r) { r.Field("title", &LevelInfo::title); }
///       std::string title;
///   };
template <typename R>
class RecordReflector {
public:
    explicit RecordReflector(std::vector<std::unique_ptr<RecordField<R>>>& target) : fields(target) {}

    template <typename M>
    void Field(std::string name, M R::*member) {
        static_assert(LoadableField<M>, "a record field must be of a kind that files can set");
        fields.push_back(std::make_unique<RecordMember<R, M>>(std::move(name), member));
    }

private:
    std::vector<std::unique_ptr<RecordField<R>>>& fields;
};

/// The fields of record type R, collected once from R::Reflect.
template <typename R>
class RecordType {
public:
    static const RecordType& Get() {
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
        const std::size_t before = context.ProblemCount();
        R loaded{};
        for (const auto& [key, fieldValue] : json.items()) {
            LoadContext::Scope scope(context, key);
            if (const RecordField<R>* field = type.Find(key)) {
                field->Load(loaded, fieldValue, context);
            } else {
                context.Fail("unknown field; the " + type.KindName() + " has no such field");
            }
        }
        if (context.ProblemCount() == before) {
            value = std::move(loaded);
        }
    }
    static Json Save(const R& value, SaveContext& context) {
        const R defaults{};
        Json object = Json::object();
        for (const auto& field : RecordType<R>::Get().Fields()) {
            Json saved = field->Save(value, context);
            if (saved != field->Save(defaults, context)) {
                object[field->Name()] = std::move(saved);
            }
        }
        return object;
    }
};

}  // namespace horde
