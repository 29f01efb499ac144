#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Json.h"

namespace horde {

class Component;
class GameObject;
class ReferenceResolver;

/// What loading values from a file needs besides the values: where they come from (file, object,
/// component and field path, for messages), the list of problems found so far, and the resolver of
/// references. Every problem is one line that names all of these, then what was expected and found:
///   scenes/Gameplay.json: /Player: PlayerController.levels[2].title: expected string, found the number 3
class LoadContext {
public:
    /// Without a resolver every reference but null is a problem.
    explicit LoadContext(std::vector<std::string>& problemList, ReferenceResolver* resolver = nullptr);

    // Assigned into the strings kept, which keep their room: a load sets these for every object.
    void SetFile(std::string_view fileName) { file.assign(fileName); }
    void SetObject(std::string_view path) { objectPath.assign(path); }
    /// The component whose fields are loading; "" while the object's own keys load.
    void SetComponent(std::string_view typeName) { component.assign(typeName); }

    /// One step of the field path (a field name or a list index), for as long as the scope lives.
    class Scope {
    public:
        Scope(LoadContext& context, std::string_view fieldName);
        Scope(LoadContext& context, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& owner;
        std::size_t previousLength;
    };

    /// Starts the field path afresh for as long as it lives (the keys of an object whose path is now known).
    class NewPath {
    public:
        explicit NewPath(LoadContext& context) : owner(context), saved(std::move(context.fieldPath)) {
            owner.fieldPath.clear();
        }
        ~NewPath() { owner.fieldPath = std::move(saved); }
        NewPath(const NewPath&) = delete;
        NewPath& operator=(const NewPath&) = delete;

    private:
        LoadContext& owner;
        std::string saved;
    };

    /// Records a problem at the current place.
    void Fail(std::string_view what);
    /// Records "expected <expected>, found <what the value is>".
    void Mismatch(std::string_view expected, const Json& found);
    std::size_t ProblemCount() const { return problems.size(); }
    /// "file: /Object: Component.field", the place messages start with.
    std::string Where() const;

    /// The object a reference names; nullptr for an empty reference (null or "") and, after recording
    /// a problem, for one that names nothing. `expected` names the field's kind, for a message.
    GameObject* LoadObjectReference(const Json& value, std::string (*expected)());
    /// The component a reference names: "/A/B:Type" the first component on /A/B that is a Type (by
    /// type or base type), "/A/B" its first component that `accepts` takes (for a Transform field,
    /// the object's transform). nullptr as for objects, or when the component is of another type.
    Component* LoadComponentReference(const Json& value, std::string (*expected)(),
                                      bool (*accepts)(const Component&));

private:
    GameObject* ResolvePath(std::string_view path);

    std::vector<std::string>& problems;
    ReferenceResolver* references;
    std::string file;
    std::string objectPath;
    std::string component;
    std::string fieldPath;
};

}  // namespace horde
