/*
 * Tracks the place in a file where loading stands, writes problems with that place in front, and
 * turns reference strings into objects and components. Steps pushed by scopes stay as names and
 * indexes until Fail asks Where for the text, so a load without problems builds no path strings.
 * Both reference loaders go through ResolvePath, which needs the resolver. The problem list
 * belongs to the caller and must outlive the context.
 */
#include "engine/reflect/LoadContext.h"

#include <charconv>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/ReferenceResolver.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde {

LoadContext::LoadContext(std::vector<std::string>& problemList, ReferenceResolver* resolver)
    : problems(problemList), references(resolver) {}

std::string LoadContext::FieldPath() const {
    std::string path;
    // Steps before pathStart stay on the stack, since their scopes still have to pop them, but are
    // left out. The steps levels, 2, title give "levels[2].title": an index follows without a dot,
    // a name gets one unless it comes first.
    for (std::size_t i = pathStart; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.isIndex) {
            char digits[24];
            const auto written = std::to_chars(std::begin(digits), std::end(digits), step.index);
            path += '[';
            path.append(digits, written.ptr);
            path += ']';
            continue;
        }
        if (!path.empty()) {
            path += '.';
        }
        path += step.name;
    }
    return path;
}

std::string LoadContext::Where() const {
    std::string where = file;
    auto addPart = [&where](std::string_view part) {
        if (!where.empty()) {
            where += ": ";
        }
        where += part;
    };
    if (!objectPath.empty()) {
        addPart(objectPath);
    }
    const std::string fieldPath = FieldPath();
    if (!component.empty()) {
        addPart(fieldPath.empty() ? std::string(component) : fmt::format("{}.{}", component, fieldPath));
    } else if (!fieldPath.empty()) {
        addPart(fieldPath);
    }
    return where;
}

void LoadContext::Fail(std::string_view what) {
    const std::string where = Where();
    problems.push_back(where.empty() ? std::string(what) : fmt::format("{}: {}", where, what));
}

void LoadContext::Mismatch(std::string_view expected, const Json& found) {
    Fail(fmt::format("expected {}, found {}", expected, DescribeJson(found)));
}

GameObject* LoadContext::ResolvePath(std::string_view path) {
    if (references == nullptr) {
        Fail(fmt::format("references cannot be resolved here, found \"{}\"", path));
        return nullptr;
    }
    std::string error;
    GameObject* target = references->ResolveObject(path, error);
    if (target == nullptr) {
        Fail(error);
    }
    return target;
}

// Returns nullptr both for an empty reference and after a failure, so only the problem count tells
// the two apart. The `expected` text comes from a function because it is needed only when a
// message is written.
GameObject* LoadContext::LoadObjectReference(const Json& value, std::string (*expected)()) {
    if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
        return nullptr;
    }
    if (!value.is_string()) {
        Mismatch(expected(), value);
        return nullptr;
    }
    const std::string& text = value.get_ref<const std::string&>();
    if (text.find(':') != std::string::npos) {
        Fail(fmt::format("expected {}, found the component reference \"{}\"", expected(), text));
        return nullptr;
    }
    return ResolvePath(text);
}

Component* LoadContext::LoadComponentReference(const Json& value, std::string (*expected)(),
                                               bool (*accepts)(const Component&)) {
    if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
        return nullptr;
    }
    if (!value.is_string()) {
        Mismatch(expected(), value);
        return nullptr;
    }
    const std::string& text = value.get_ref<const std::string&>();
    const std::size_t colon = text.find(':');
    // For "/A/B:Type" the colon is at 4, giving the path "/A/B" and the type "Type". Without a
    // colon the count is npos, so substr keeps the whole text.
    const std::string_view path = std::string_view(text).substr(0, colon);
    const std::string_view typeName =
        colon == std::string::npos ? std::string_view() : std::string_view(text).substr(colon + 1);
    // Checked before the path is resolved, so an unknown type is reported as such and adds just
    // one problem, even if the path is wrong too.
    if (colon != std::string::npos && TypeRegistry::Global().Find(typeName) == nullptr) {
        Fail(fmt::format("expected {}, found \"{}\" whose type {} is not a component type", expected(), text,
                         typeName));
        return nullptr;
    }
    GameObject* object = ResolvePath(path);
    if (object == nullptr) {
        return nullptr;
    }
    for (const auto& candidate : object->GetAllComponents()) {
        const TypeInfo* info = candidate->GetTypeInfo();
        // A component without type info can match only when the reference names no type. A named
        // type is not enough by itself: `accepts` must also agree, or the field would get a
        // component it cannot hold. The first match in the object's component order wins.
        const bool named = typeName.empty() || (info != nullptr && info->IsA(typeName));
        if (named && accepts(*candidate)) {
            return candidate.get();
        }
    }
    if (typeName.empty()) {
        Fail(fmt::format("expected {}, but {} has no such component", expected(), path));
    } else {
        Fail(fmt::format("expected {}, but {} has no {} that is one", expected(), path, typeName));
    }
    return nullptr;
}

}  // namespace horde
