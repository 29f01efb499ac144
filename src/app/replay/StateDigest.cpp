/*
 * Reduces the state of a world to one 64-bit hash and, for a visitor, to groups of 32-bit entry
 * hashes. Walker goes through the active scene, the persistent scene, the world values and the
 * saved keys, while PartsOf lists an object's entries in a fixed order. KeysOf and Take run
 * PartsOf again to get names and values, and match them to the hashes by index. The world must
 * therefore stay unchanged between the visit of a group and the calls that describe it.
 */
#include "app/replay/StateDigest.h"

#include <bit>
#include <random>
#include <span>

#include <fmt/format.h>

#include "app/replay/SavedValueJson.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/reflect/SaveContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueDigest.h"
#include "platform/ads/AdSimulation.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/fx/ParticleEffect.h"

namespace horde {

namespace {

/// Where a walk puts what it learns of each entry: always the hash, and on request the name or the
/// value written out.
struct PartSink {
    // Must be set, as Put adds to it without a check; the other two may stay null. Each Put adds
    // one element to each vector given, so an index means the same entry in all of them.
    std::vector<std::uint32_t>* hashes = nullptr;
    std::vector<std::string>* names = nullptr;
    std::vector<std::string>* values = nullptr;

    template <typename Value>
    void Add(std::string_view prefix, std::string_view name, const Value& value) {
        ValueDigest digest;
        digest.Add(value);
        Put(prefix, name, digest, [&] { return Text(value); });
    }
    void AddField(std::string_view prefix, const FieldInfo& field, const Component& component,
                  SaveContext& context) {
        ValueDigest digest;
        field.Digest(component, digest, context);
        Put(prefix, field.Name(), digest, [&] { return field.Save(component, context).dump(); });
    }

private:
    // The text comes as a callable, so a walk that wants only hashes formats no value.
    template <typename MakeText>
    void Put(std::string_view prefix, std::string_view name, const ValueDigest& digest, MakeText&& text) {
        const std::uint64_t hash = digest.Value();
        // Folds the upper half into the lower: 0x1234567800000001 gives 0x12345679.
        hashes->push_back(static_cast<std::uint32_t>(hash ^ (hash >> 32)));
        if (names != nullptr) {
            names->push_back(fmt::format("{}{}", prefix, name));
        }
        if (values != nullptr) {
            values->push_back(text());
        }
    }
    static std::string Text(bool flag) { return flag ? "true" : "false"; }
    static std::string Text(float number) { return fmt::format("{}", number); }
    static std::string Text(std::uint64_t number) { return fmt::format("{}", number); }
    static std::string Text(glm::vec3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
    static std::string Text(glm::quat q) {
        return fmt::format("(w {}, x {}, y {}, z {})", q.w, q.x, q.y, q.z);
    }
};

// A world without an ad simulation reads as 0, the same as one whose simulation has delivered
// nothing yet.
std::uint64_t AdReportsOf(World& world) {
    AdSimulation* ads = world.FindSystem<AdSimulation>();
    return ads ? ads->MainThread().Delivered() : 0;
}

/// The generator's next draw, which tells its state apart (the generator is a bijection).
std::uint64_t NextDraw(std::minstd_rand stream) {
    // The stream was passed by value, so this draw does not advance the one the game uses.
    return stream();
}

/// The parts of one object, in the order of its entries.
void PartsOf(const GameObject& object, SaveContext& context, PartSink& sink) {
    static const TypeInfo* const agentType = FindTypeInfoFor(typeid(EnemyAgent));
    static const TypeInfo* const effectType = FindTypeInfoFor(typeid(ParticleEffect));
    const Transform& pose = object.transform();
    sink.Add("", "active", object.IsActiveSelf());
    sink.Add("", "position", pose.GetLocalPosition());
    sink.Add("", "rotation", pose.GetLocalRotation());
    sink.Add("", "scale", pose.GetLocalScale());
    std::string prefix;
    const auto& components = object.GetAllComponents();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& component = *components[i];
        const TypeInfo* type = component.GetTypeInfo();
        // Counts the earlier components of the same type, to tell repeats apart by name: the
        // second one's prefix ends in "#1.".
        int repeat = 0;
        for (std::size_t j = 0; j < i; ++j) {
            repeat += components[j]->GetTypeInfo() == type ? 1 : 0;
        }
        prefix.clear();
        if (sink.names != nullptr) {
            prefix = repeat == 0 ? fmt::format("{}.", component.TypeName())
                                 : fmt::format("{}#{}.", component.TypeName(), repeat);
        }
        sink.Add(prefix, "enabled", component.IsEnabled());
        if (type == nullptr) {
            continue;
        }
        // Fields of the component's own type come before those of its bases. This order sets the
        // index of each hash and feeds the total, so changing it changes the hash of an unchanged
        // state.
        for (const TypeInfo* level = type; level != nullptr; level = level->Base()) {
            for (const auto& field : level->OwnFields()) {
                sink.AddField(prefix, *field, component, context);
            }
        }
        // What the kits keep outside their reflected fields and that decides what happens next.
        if (type == agentType) {
            const auto& agent = static_cast<const EnemyAgent&>(component);
            sink.Add(prefix, "~health", agent.GetHealth());
            sink.Add(prefix, "~random", NextDraw(agent.RandomStream()));
        } else if (type == effectType) {
            sink.Add(prefix, "~random",
                     NextDraw(static_cast<const ParticleEffect&>(component).RandomStream()));
        }
    }
}

/// The object's key: its path, "~" first for the persistent scene, "#k" on the k-th repeat of a name
/// among its siblings.
std::string PathOf(const GameObject& object, const World& world) {
    const GameObject* parent = object.GetParent();
    const auto& siblings = parent ? parent->GetChildren() : object.GetScene().GetRoots();
    // Counts as VisitChildren does, so the path and the identity pick out the same object: among
    // siblings A, B, A the last is "A#1".
    int repeat = 0;
    for (const auto& sibling : siblings) {
        if (sibling.get() == &object) {
            break;
        }
        repeat += sibling->GetName() == object.GetName() ? 1 : 0;
    }
    // The parents' names come first through recursion; a root named Music is "/Music" in the
    // active scene and "~/Music" in the persistent one.
    const std::string head =
        parent ? PathOf(*parent, world) : (&object.GetScene() == world.ActiveScene() ? "" : "~");
    return repeat == 0 ? fmt::format("{}/{}", head, object.GetName())
                       : fmt::format("{}/{}#{}", head, object.GetName(), repeat);
}

class Walker {
public:
    Walker(World& walked, StateDigest::Visitor* groupVisitor) : world(walked), visitor(groupVisitor) {
        hashes.reserve(256);
    }

    std::uint64_t Run() {
        for (const Scene* scene : {static_cast<const Scene*>(world.ActiveScene()),
                                   static_cast<const Scene*>(&world.PersistentScene())}) {
            if (scene == nullptr) {
                continue;
            }
            SaveContext context = SaveContext::ForScene(*scene);
            // The count of roots, like the count of children in VisitTree, puts the shape of the
            // tree into the hash: B under A differs from B beside A.
            total.Number(scene->GetRoots().size());
            // Starting values 1 and 2 keep equal paths in the two scenes apart; WorldValues uses 3
            // and 4 for its own groups.
            const std::uint64_t sceneIdentity = scene == world.ActiveScene() ? 1 : 2;
            VisitChildren(scene->GetRoots(), sceneIdentity, context);
        }
        WorldValues();
        return total.Value();
    }

private:
    /// An object is told apart by its path, hashed as the walk goes down: the same path in a reloaded
    /// scene, or a new enemy in a dead one's place, keeps its entries.
    void VisitChildren(std::span<const std::unique_ptr<GameObject>> children, std::uint64_t parentIdentity,
                       SaveContext& context) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const GameObject& child = *children[i];
            // Only earlier siblings of the same name count, so adding one of another name changes
            // no identity. When the first of two siblings named A goes, the second drops from
            // repeat 1 to 0 and takes over its identity.
            std::uint64_t repeat = 0;
            for (std::size_t j = 0; j < i; ++j) {
                repeat += children[j]->GetName() == child.GetName() ? 1 : 0;
            }
            ValueDigest identity;
            identity.Number(parentIdentity);
            identity.Add(child.GetName());
            identity.Number(repeat);
            VisitTree(child, identity.Value(), context);
        }
    }

    void VisitTree(const GameObject& object, std::uint64_t identity, SaveContext& context) {
        hashes.clear();
        PartSink sink{&hashes};
        PartsOf(object, context, sink);
        total.Add(object.GetName());
        total.Number(object.GetChildren().size());
        // Must come before the descent, because the children clear and refill the same `hashes`.
        Report(identity, &object, "");
        VisitChildren(object.GetChildren(), identity, context);
    }

    void WorldValues() {
        hashes.clear();
        PartSink sink{&hashes};
        // The order of these three is repeated in KeysOf and in Take's collector; all must change
        // together.
        sink.Add("", "timeScale", world.time.timeScale);
        sink.Add("", "random", Random::State());
        sink.Add("", "adReports", AdReportsOf(world));
        Report(3, nullptr, "world");
        for (const auto& [key, entry] : PreferenceStore::Current().Entries()) {
            hashes.clear();
            ValueDigest value;
            // Hashes the JSON form, which carries the type as well as the value, then folds it to
            // 32 bits as PartSink does.
            value.AddJson(SavedValueJson::From(entry));
            hashes.push_back(static_cast<std::uint32_t>(value.Value() ^ (value.Value() >> 32)));
            ValueDigest identity;
            identity.Number(4);
            identity.Add(key);
            savedKey = "saved " + key;
            Report(identity.Value(), nullptr, savedKey);
        }
    }

    void Report(std::uint64_t identity, const GameObject* object, std::string_view worldKey) {
        // The total takes in the folded hashes whether or not there is a visitor, so both kinds of
        // walk return the same number.
        Bytes(total, worldKey);
        for (const std::uint32_t hash : hashes) {
            total.Number(hash);
        }
        if (visitor != nullptr) {
            // The layout is built from addresses, which differ between runs, so it goes to the
            // visitor and stays out of the total.
            visitor->Visit({identity, object, worldKey, hashes, LayoutOf(object, worldKey)});
        }
    }

    /// The layout of an object: its components' types and their field counts.
    std::uint64_t LayoutOf(const GameObject* object, std::string_view worldKey) const {
        ValueDigest layout;
        // An object keeps its identity when a component is swapped for another with as many
        // fields. The entry count is then equal, and the type pointers tell the two layouts apart.
        layout.Number(hashes.size());
        Bytes(layout, worldKey);
        if (object != nullptr) {
            // Type records live as long as the process, and layouts are compared only within a run.
            for (const auto& component : object->GetAllComponents()) {
                layout.Number(reinterpret_cast<std::uintptr_t>(component->GetTypeInfo()));
            }
        }
        return layout.Value();
    }
    static void Bytes(ValueDigest& digest, std::string_view text) { digest.Bytes(text.data(), text.size()); }

    World& world;
    StateDigest::Visitor* visitor;
    ValueDigest total;
    std::vector<std::uint32_t> hashes;
    std::string savedKey;
};

}  // namespace

std::uint64_t StateDigest::Walk(World& world, Visitor* visitor) {
    return Walker(world, visitor).Run();
}

std::vector<std::string> StateDigest::KeysOf(World& world, const Group& group) {
    if (group.object == nullptr) {
        if (group.worldKey == "world") {
            return {"world timeScale", "world random", "world adReports"};
        }
        return {std::string(group.worldKey)};
    }
    std::vector<std::uint32_t> hashes;
    std::vector<std::string> names;
    // Repeats the walk's work on this one object, now with names; the hashes are needed by the
    // sink and then dropped.
    PartSink sink{&hashes, &names};
    SaveContext context = SaveContext::ForScene(group.object->GetScene());
    PartsOf(*group.object, context, sink);
    const std::string path = PathOf(*group.object, world);
    // The finished key reads like "/Canvas/Pause active".
    for (std::string& name : names) {
        name = path + " " + name;
    }
    return names;
}

std::vector<StateEntry> StateDigest::Take(World& world) {
    struct Collector final : Visitor {
        explicit Collector(World& collected) : world(collected) {}
        void Visit(const Group& group) override {
            std::vector<std::string> keys = KeysOf(world, group);
            std::vector<std::string> values;
            if (group.object != nullptr) {
                std::vector<std::uint32_t> hashes;
                std::vector<std::string> names;
                // Only the values are used from this pass; the keys come from KeysOf and the
                // hashes from the group.
                PartSink sink{&hashes, &names, &values};
                SaveContext context = SaveContext::ForScene(group.object->GetScene());
                PartsOf(*group.object, context, sink);
            } else if (group.worldKey == "world") {
                values = {fmt::format("{}", world.time.timeScale), fmt::format("{}", Random::State()),
                          fmt::format("{}", AdReportsOf(world))};
            } else {
                // Cuts off the prefix that WorldValues added: "saved Coins" is looked up as
                // "Coins".
                const std::string_view key = group.worldKey.substr(std::string_view("saved ").size());
                for (const auto& [saved, entry] : PreferenceStore::Current().Entries()) {
                    if (saved == key) {
                        values = {SavedValueJson::From(entry).dump()};
                    }
                }
            }
            // Key, hash and value are joined by index, and an entry with no value found gets an
            // empty text.
            for (std::size_t i = 0; i < keys.size(); ++i) {
                entries.push_back({std::move(keys[i]), group.hashes[i], i < values.size() ? values[i] : ""});
            }
        }
        World& world;
        std::vector<StateEntry> entries;
    } collector(world);
    Walk(world, &collector);
    return collector.entries;
}

}  // namespace horde
