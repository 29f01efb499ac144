#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/RecordField.h"
#include "engine/reflect/RecordMember.h"

namespace horde {

template <typename R, typename M>
class RecordMember;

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

}  // namespace horde
