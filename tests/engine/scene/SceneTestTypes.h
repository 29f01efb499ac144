/*
 * Supplies component types that scene tests can create by name, reference from one another and
 * send operations to. RegisterSceneTestTypes puts the four components into the global registry;
 * ScnSpawn is a plain record, reached only through the "spawns" field of ScnHolder. What a
 * ScnRecorder receives ends up in one static journal that outlives any single test, so a test that
 * reads it has to clear it first.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde::test {

/// Something to point at, through a base type and its own.
class ScnMarkerBase : public Component {
public:
    static void Reflect(Reflector& r) { r.Field("label", &ScnMarkerBase::label); }
    std::string label;
};

// Adds no field of its own. A Ref<ScnMarkerBase> can point at it as well as a Ref<ScnMarker>,
// while a plain ScnMarkerBase fits only the former.
class ScnMarker : public ScnMarkerBase {
public:
    static void Reflect(Reflector&) {}
};

/// Writes each operation it receives into a journal shared by every instance.
class ScnRecorder : public Component {
public:
    static void Reflect(Reflector& r) {
        r.Operation("Ping", &ScnRecorder::Ping);
        r.Operation("Count", &ScnRecorder::Count);
        r.Operation("Scale", &ScnRecorder::Scale);
        r.Operation("Flag", &ScnRecorder::Flag);
        r.Operation("Say", &ScnRecorder::Say);
        r.Operation("Point", &ScnRecorder::Point);
    }
    void Ping() { Note("Ping"); }
    void Count(int value) { Note("Count " + std::to_string(value)); }
    // std::to_string prints six decimals, so 0.5 is noted as "Scale 0.500000".
    void Scale(float value) { Note("Scale " + std::to_string(value)); }
    void Flag(bool value) { Note(value ? "Flag true" : "Flag false"); }
    void Say(std::string value) { Note("Say " + value); }
    // An empty reference is noted as "nothing" instead of being dereferenced.
    void Point(Ref<GameObject> value) { Note("Point " + (value ? value->Path() : std::string("nothing"))); }

    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

private:
    // The object's path comes first, so that entries from several recorders can be told apart: a
    // top-level "Root" gives "/Root Ping".
    void Note(const std::string& what) { Journal().push_back(gameObject().Path() + " " + what); }
};

struct ScnSpawn {
    static void Reflect(RecordReflector<ScnSpawn>& r) {
        r.Field("count", &ScnSpawn::count);
        r.Field("point", &ScnSpawn::point);
    }
    int count = 1;
    Ref<Transform> point;
};

/// Holds a reference of every kind.
class ScnHolder : public Component {
public:
    static void Reflect(Reflector& r) {
        r.Field("number", &ScnHolder::number);
        r.Field("object", &ScnHolder::object);
        r.Field("spot", &ScnHolder::spot);
        r.Field("marker", &ScnHolder::marker);
        r.Field("anyMarker", &ScnHolder::anyMarker);
        r.Field("prefab", &ScnHolder::prefab);
        r.Field("list", &ScnHolder::list);
        r.Field("spawns", &ScnHolder::spawns);
        r.Field("onFire", &ScnHolder::onFire);
        r.Field("onValue", &ScnHolder::onValue);
    }
    int number = 0;
    Ref<GameObject> object;
    Ref<Transform> spot;
    Ref<ScnMarker> marker;
    Ref<ScnMarkerBase> anyMarker;
    Ref<GameObject> prefab;
    std::vector<Ref<GameObject>> list;
    std::vector<ScnSpawn> spawns;
    EditorEvent onFire;
    // Built with FromCaller, whereas onFire keeps the default argument mode, so the holder covers
    // both.
    EditorEvent onValue{EditorEvent::Argument::FromCaller};
};

inline void RegisterSceneTestTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<ScnMarkerBase>("ScnMarkerBase");
    registry.Register<ScnMarker, ScnMarkerBase>("ScnMarker");
    registry.Register<ScnRecorder>("ScnRecorder");
    registry.Register<ScnHolder>("ScnHolder");
}

}  // namespace horde::test
