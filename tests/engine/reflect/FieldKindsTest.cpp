/*
 * Checks, through a component with fields of many kinds, that a value given as JSON loads into a
 * field and saves back in its usual form, and that a bad value is refused with a message naming
 * its place. The fixture registers the component type; the table-driven test finds a field by
 * name, loads it into a new component, then either saves it or examines the one problem recorded.
 * Two further tests cover a field that cannot be loaded and the list of fields a copy must remap.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde::test {
namespace {

enum class Mode { Story, Endless, Boss };
enum class Sparse : std::int32_t { Low = -5, High = 40 };
// Has no EnumNames specialisation, so files give it by number: 1 loads and saves as 1, while "B"
// is refused.
enum class Unnamed : std::uint8_t { A, B };

}  // namespace
}  // namespace horde::test

// A specialisation has to stand in a namespace that encloses the template, which horde::test does
// not, so the namespaces are closed before it and opened again afterwards.
template <>
struct horde::EnumNames<horde::test::Mode> {
    // With no values array, a name's position is its number: 1 is Endless, and 3, one past the
    // end, is refused. The names must therefore keep the order of the enumerators.
    static constexpr std::array<std::string_view, 3> names{"Story", "Endless", "Boss"};
};

template <>
struct horde::EnumNames<horde::test::Sparse> {
    static constexpr std::array<std::string_view, 2> names{"Low", "High"};
    // Paired with the names by position, so both arrays need the same order. Numbers from files
    // are matched against these values, not against positions: -5 saves as "Low", while 0 is
    // refused although it is a valid index.
    static constexpr std::array<horde::test::Sparse, 2> values{horde::test::Sparse::Low,
                                                               horde::test::Sparse::High};
};

namespace horde::test {
namespace {

struct Wave {
    // The order of these calls is the order in which messages list the record's fields, as in
    // "record {count, delay, names}".
    static void Reflect(RecordReflector<Wave>& r) {
        r.Field("count", &Wave::count);
        r.Field("delay", &Wave::delay);
        r.Field("names", &Wave::names);
    }
    // These defaults decide what saving writes: {} gives count 1 and delay 0.5 and saves as {}
    // again, while a count of 4 saves as {"count": 4} alone.
    int count = 1;
    float delay = 0.5f;
    std::vector<std::string> names;
};

/// One field of every kind that files can set, plus one they cannot.
class Kinds : public Component {
public:
    static void Reflect(Reflector& r) {
        r.Field("count", &Kinds::count);
        r.Field("small", &Kinds::small);
        r.Field("mask", &Kinds::mask);
        r.Field("speed", &Kinds::speed);
        r.Field("flag", &Kinds::flag);
        r.Field("title", &Kinds::title);
        r.Field("mode", &Kinds::mode);
        r.Field("sparse", &Kinds::sparse);
        r.Field("unnamed", &Kinds::unnamed);
        r.Field("size", &Kinds::size);
        r.Field("offset", &Kinds::offset);
        r.Field("turn", &Kinds::turn);
        r.Field("tint", &Kinds::tint);
        r.Field("numbers", &Kinds::numbers);
        r.Field("weights", &Kinds::weights);
        r.Field("flags", &Kinds::flags);
        r.Field("wave", &Kinds::wave);
        r.Field("waves", &Kinds::waves);
        // Registered like the rest although its kind cannot be loaded; the refusal comes when a
        // load is tried.
        r.Field("opaque", &Kinds::opaque);
    }

    struct Opaque {
        int hidden = 0;
    };

    // Starts at something other than zero, so a refused load that cleared the field would differ
    // from a fresh component.
    int count = 3;
    std::int8_t small = 0;
    std::uint32_t mask = 0;
    float speed = 1.5f;
    bool flag = false;
    std::string title;
    Mode mode = Mode::Story;
    Sparse sparse = Sparse::Low;
    Unnamed unnamed = Unnamed::A;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Color tint;
    std::vector<int> numbers;
    std::array<float, 3> weights{};
    std::vector<bool> flags;
    Wave wave;
    std::vector<Wave> waves;
    Opaque opaque;
};

struct Case {
    const char* field;
    // JSON text that the test parses, so a string needs quotes of its own: "5" is a number and
    // "\"3\"" a string.
    const char* given;
    /// What saving the field gives after the load, or "" when the load must fail.
    const char* saved;
    /// A fragment of the problem, for failing loads.
    const char* problem = "";
};

class KindsFixture : public ::testing::Test {
protected:
    // Runs before each test, so the same type is registered under the same name many times in one
    // process and Register has to accept that.
    void SetUp() override { type = &TypeRegistry::Global().Register<Kinds>("TestKinds"); }

    World world;
    const TypeInfo* type = nullptr;
};

class FieldKindsTest : public KindsFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(FieldKindsTest, LoadsWhatFilesGiveAndSavesItBack) {
    const Case& c = GetParam();
    const FieldInfo* field = type->FindField(c.field);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsLoadable());
    auto component = type->Create();
    std::vector<std::string> problems;
    LoadContext context(problems);
    context.SetFile("test.json");
    context.SetObject("/Probe");
    context.SetComponent(type->Name());
    // The scope has to stay open while Load runs, because a message takes the field's name from
    // the steps open at that moment.
    LoadContext::Scope scope(context, c.field);
    field->Load(*component, Json::parse(c.given), context);

    SaveContext save;
    if (*c.saved != '\0') {
        EXPECT_TRUE(problems.empty()) << problems.front();
        // Both sides are parsed, so spacing and key order do not matter and 4 equals 4.0.
        // Precision does: a speed of 0.1 must be written as 0.1, not as the float's longer
        // expansion 0.10000000149.
        EXPECT_EQ(nlohmann::json::parse(JsonText(field->Save(*component, save))),
                  nlohmann::json::parse(c.saved));
    } else {
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // What follows the field name is left open, since a problem may lie deeper, as in
        // "TestKinds.offset[1]".
        EXPECT_EQ(problems.front().rfind("test.json: /Probe: TestKinds." + std::string(c.field), 0), 0u)
            << problems.front();
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        // A refused value leaves the field as it was.
        auto fresh = type->Create();
        // For lists this also rules out a partial load: after [1, true] the leading 1 must not
        // stay in numbers.
        EXPECT_EQ(JsonText(field->Save(*component, save)), JsonText(field->Save(*fresh, save)));
    }
}

// Several cases sit on a limit or change form on the way. 3000000000 is above the int maximum of
// 2147483647, while 4294967295 is the largest 32-bit unsigned value and is taken. Angles come back
// from 0 up to 360, so -90 saves as 270 and 720 as 0. The hex channel 80 is 128 / 255 = 0.5019608,
// and an alpha of 1 is left out when a colour is saved.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldKindsTest,
    ::testing::Values(
        Case{"count", "-7", "-7"}, Case{"count", "4.0", "4"},
        Case{"count", "4.5", "", "expected int, found the number 4.5"},
        Case{"count", "\"3\"", "", "expected int, found the string \"3\""},
        Case{"count", "3000000000", "", "expected int, found the number 3000000000"},
        Case{"small", "200", "", "expected integer from -128 to 127"},
        Case{"mask", "4294967295", "4294967295"},
        Case{"mask", "-1", "", "expected integer from 0 to 4294967295"}, Case{"speed", "0.1", "0.1"},
        Case{"speed", "2", "2"}, Case{"speed", "1e300", "", "expected float, found the number"},
        Case{"speed", "null", "", "expected float, found null"}, Case{"flag", "true", "true"},
        Case{"flag", "1", "", "expected bool, found the number 1"},
        Case{"title", "\"Level 1\"", "\"Level 1\""},
        Case{"title", "[]", "", "expected string, found an empty list"},
        // Enumerations, by name and by number.
        Case{"mode", "\"Boss\"", "\"Boss\""}, Case{"mode", "1", "\"Endless\""},
        Case{"mode", "\"boss\"", "",
             "expected one of Story, Endless, Boss (or its number), found the string"},
        Case{"mode", "3", "", "expected one of Story, Endless, Boss (or its number), found the number 3"},
        Case{"sparse", "\"High\"", "\"High\""}, Case{"sparse", "-5", "\"Low\""},
        Case{"sparse", "0", "", "expected one of Low, High"}, Case{"unnamed", "1", "1"},
        Case{"unnamed", "\"B\"", "", "expected enumeration number"},
        // Vectors, rotations, colours.
        Case{"size", "[1, 2.5]", "[1, 2.5]"}, Case{"offset", "[0, 1, -2]", "[0, 1, -2]"},
        Case{"offset", "[0, 1]", "", "expected vector [x, y, z], found a list of 2 values"},
        Case{"offset", "[0, \"1\", 2]", "", "offset[1]: expected float, found the string \"1\""},
        Case{"turn", "[0, 90, 0]", "[0, 90, 0]"}, Case{"turn", "[0, -90, 0]", "[0, 270, 0]"},
        Case{"turn", "[30, 45.5, 10]", "[30, 45.5, 10]"}, Case{"turn", "[360, 0, 720]", "[0, 0, 0]"},
        Case{"turn", "{\"y\": 90}", "", "expected rotation [x, y, z] in degrees, found an object"},
        Case{"tint", "[1, 0, 0.5]", "[1, 0, 0.5]"}, Case{"tint", "[1, 0, 0, 0.25]", "[1, 0, 0, 0.25]"},
        Case{"tint", "\"#FF0000\"", "[1, 0, 0]"}, Case{"tint", "\"#00000080\"", "[0, 0, 0, 0.5019608]"},
        Case{"tint", "[255, 0, 0]", "", "tint[0]: expected a channel from 0 to 1, found the number 255"},
        Case{"tint", "\"red\"", "", "expected colour [r, g, b] or [r, g, b, a]"},
        // Lists and arrays.
        Case{"numbers", "[]", "[]"}, Case{"numbers", "[1, 2, 3]", "[1, 2, 3]"},
        Case{"numbers", "[1, true]", "", "numbers[1]: expected int, found true"},
        Case{"numbers", "5", "", "expected list of int, found the number 5"},
        Case{"weights", "[0.5, 1, 2]", "[0.5, 1, 2]"},
        Case{"weights", "[1, 2]", "", "expected list of 3 float, found a list of 2 values"},
        Case{"flags", "[true, false]", "[true, false]"},
        // Records: missing fields take the record's defaults; saving writes what differs from them.
        Case{"wave", "{\"count\": 4}", "{\"count\": 4}"}, Case{"wave", "{}", "{}"},
        Case{"wave", "{\"names\": [\"a\"], \"delay\": 2}", "{\"delay\": 2, \"names\": [\"a\"]}"},
        Case{"wave", "{\"cont\": 4}", "", "wave.cont: unknown field; the record {count, delay, names}"},
        Case{"waves", "[{\"count\": 2}, {}]", "[{\"count\": 2}, {}]"},
        Case{"waves", "[{}, {\"delay\": \"x\"}]", "",
             "waves[1].delay: expected float, found the string \"x\""},
        Case{"waves", "{\"count\": 2}", "",
             "expected list of record {count, delay, names}, found an object"}),
    [](const ::testing::TestParamInfo<Case>& param) {
        // The index keeps names unique where a field has several cases, which GoogleTest requires:
        // the first two are count_0 and count_1.
        return std::string(param.param.field) + "_" + std::to_string(param.index);
    });

TEST_F(KindsFixture, AFieldOfAnUnknownKindIsRefusedByName) {
    const FieldInfo* field = type->FindField("opaque");
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->IsLoadable());
    auto component = type->Create();
    std::vector<std::string> problems;
    LoadContext context(problems);
    context.SetComponent("TestKinds");
    LoadContext::Scope scope(context, "opaque");
    // Load is called even though IsLoadable is false: it must record a problem, not fail silently.
    field->Load(*component, Json::parse("{\"hidden\": 1}"), context);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("TestKinds.opaque: this field cannot be set from a file"),
              std::string::npos);
}

/// Fields that hold references, beside a few that do not.
class RefKinds : public Kinds {
public:
    // Lists just the fields this class adds; those of Kinds come from naming it as the base when
    // the type is registered.
    static void Reflect(Reflector& r) {
        r.Field("speed2", &RefKinds::speed2);
        r.Field("target", &RefKinds::target);
        r.Field("points", &RefKinds::points);
        r.Field("pair", &RefKinds::pair);
        r.Field("onHit", &RefKinds::onHit);
        r.Field("labels", &RefKinds::labels);
    }

    float speed2 = 0.0f;
    Ref<GameObject> target;
    std::vector<Ref<Transform>> points;
    std::array<Ref<GameObject>, 2> pair;
    EditorEvent onHit;
    // A list without references, set beside points to show that a list is judged by its element
    // type.
    std::vector<std::string> labels;
};

// A copy remaps only the fields that may hold a reference: a kind left out here would keep pointing at
// the original after a copy. Records and events are remapped whatever they hold.
TEST_F(KindsFixture, ACopyRemapsEveryFieldThatMayHoldAReference) {
    const TypeInfo& refKinds = TypeRegistry::Global().Register<RefKinds, Kinds>("TestRefKinds");
    const auto names = [](const std::vector<const FieldInfo*>& fields) {
        std::vector<std::string> result;
        for (const FieldInfo* field : fields) {
            result.push_back(field->Name());
        }
        return result;
    };
    // Whole lists are compared, so a missing field, an extra one and a changed order all fail.
    // Wave holds no reference, yet both fields made of it are expected.
    EXPECT_EQ(names(type->RefFields()), (std::vector<std::string>{"wave", "waves"}));
    // Fields of the base come first, then the class's own in the order registered, without speed2
    // and labels.
    EXPECT_EQ(names(refKinds.RefFields()),
              (std::vector<std::string>{"wave", "waves", "target", "points", "pair", "onHit"}));
}

}  // namespace
}  // namespace horde::test
