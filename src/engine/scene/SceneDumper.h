#pragma once

#include <string>

namespace horde {

class Component;
class GameObject;
class SaveContext;
class Scene;

/// The object tree of a scene as text, for `horde dump`: each object with its tag, layer, activity and
/// pose, then its components with the values of all their fields, then its children, indented.
///   Player tag=Player layer=13 position=[0,1,0] rotation=[0,90,0] scale=[1,1,1]
///     - CapsuleCollider radius=0.4 height=1.8
///     Gun ...
class SceneDumper {
public:
    static std::string Dump(const Scene& scene);
    /// A template's tree, its references written as in its file.
    static std::string DumpTemplate(const GameObject& root);

private:
    static void DumpObject(const GameObject& object, int depth, SaveContext& context, std::string& out);
    static void DumpComponent(const Component& component, int depth, SaveContext& context, std::string& out);
};

}  // namespace horde
