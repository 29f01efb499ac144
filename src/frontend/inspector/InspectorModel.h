#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace horde {

class Component;
class GameObject;
class PreferenceStore;
class Scene;
class World;

/// What the in-game inspector shows and edits, apart from its drawing, so that it works (and is
/// tested) without a window. Fields are read and written through the reflection registry, as scene
/// files are: a field's value is the JSON a scene file would hold, and an edit is loaded as a file's
/// value would be, with the same checks and messages. Every registered component is inspectable so.
class InspectorModel {
public:
    /// One line of the object tree: a scene (no object) or an object, with its depth below the scene.
    struct Node {
        std::string label;
        Ref<GameObject> object;
        int depth = 0;
        bool active = true;
    };

    /// One reflected field of a component: its name, what a file gives for it ("float", "list of
    /// int"), and its value as JSON text.
    struct Field {
        std::string name;
        std::string kind;
        std::string value;
    };

    /// The loaded scenes (the persistent objects first, then the active scene), each followed by its
    /// objects depth first. Fills `out` (cleared first) so the window can keep its capacity.
    static void Tree(World& world, std::vector<Node>& out);

    /// The component's type name and its fields, base fields first.
    static std::string TypeName(const Component& component);
    static std::vector<Field> Fields(const Component& component);

    /// One saved key: its name, its type ("int", "float", "string") and its value as text.
    struct Preference {
        std::string key;
        std::string type;
        std::string value;
    };
    /// Every key of the store, sorted by key.
    static std::vector<Preference> Preferences(const PreferenceStore& store);

    /// Sets `field` from `jsonText`; "" when set, else what was wrong, as a scene file's problem is
    /// told. References name objects of the component's own scene by path ("/Player/Head") or of a
    /// template of the mounted content ("@Zombie", "@Zombie/Head").
    static std::string SetField(Component& component, std::string_view field, std::string_view jsonText);
};

}  // namespace horde
