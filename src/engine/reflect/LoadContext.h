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

    void SetFile(std::string_view fileName) { file.assign(fileName); }
    /// Copies the path, which may be a temporary.
    void SetObject(std::string_view path) {
        ownedObjectPath.assign(path);
        objectPath = ownedObjectPath;
    }
    /// Points at a path that stays as it is for as long as it is the current one (a loader's kept
    /// paths): a load sets this for every object, and a copy would cost more than the rest of it.
    void SetKeptObject(std::string_view keptPath) { objectPath = keptPath; }
    /// The component whose fields are loading; "" while the object's own keys load. The name must stay
    /// as it is while it is the current one (a type's name).
    void SetComponent(std::string_view typeName) { component = typeName; }

    /// One step of the field path (a field name or a list index), for as long as the scope lives. The
    /// name must outlive the scope (a key of the Json being loaded, a field's name, a constant): the
    /// path is only spelled out when a message is written.
    class Scope {
    public:
        Scope(LoadContext& context, std::string_view fieldName) : owner(context) {
            owner.steps.push_back({fieldName, 0, false});
        }
        Scope(LoadContext& context, std::size_t index) : owner(context) {
            owner.steps.push_back({{}, index, true});
        }
        ~Scope() { owner.steps.pop_back(); }  // scopes end in the reverse order they began
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& owner;
    };

    /// Starts the field path afresh for as long as it lives (the keys of an object whose path is now known).
    class NewPath {
    public:
        explicit NewPath(LoadContext& context) : owner(context), savedStart(context.pathStart) {
            owner.pathStart = owner.steps.size();
        }
        ~NewPath() { owner.pathStart = savedStart; }
        NewPath(const NewPath&) = delete;
        NewPath& operator=(const NewPath&) = delete;

    private:
        LoadContext& owner;
        std::size_t savedStart;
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
    /// A field name, or a list index when `isIndex`.
    struct Step {
        std::string_view name;
        std::size_t index = 0;
        bool isIndex = false;
    };

    GameObject* ResolvePath(std::string_view path);
    /// The field path of the steps since the last NewPath: "levels[2].title".
    std::string FieldPath() const;

    std::vector<std::string>& problems;
    ReferenceResolver* references;
    std::string file;
    std::string ownedObjectPath;
    std::string_view objectPath;
    std::string_view component;
    std::vector<Step> steps;
    std::size_t pathStart = 0;  ///< the first step of the current path
};

}  // namespace horde
