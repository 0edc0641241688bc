// Run-time state: dumped beside the scene fields in the order the type declares them, named under
// "stateFields", and refused with one line wherever a data file would set it.

#include <gtest/gtest.h>

#include "engine/reflect/Dump.h"
#include "engine/reflect/SceneError.h"
#include "engine/reflect/TypeReference.h"
#include "support/SceneFixture.h"

namespace testing_support {
namespace {

using nlohmann::json;

// Loads small scenes built around a Gauge component and checks how its members are dumped, loaded
// and described. RegisterTypes marks each member as a scene field, state, class-wide state or
// listeners, and the dump, the loader's refusals and the reference text all follow that one
// declaration. Meter builds the scene JSON that most tests load, and LoadError turns a refused
// load into text that can be compared. Gauge::made is static, so it is shared by all gauges rather
// than belonging to the one under test.
enum class Needle { Low, High };

}  // namespace
}  // namespace testing_support

template <>
struct engine::EnumNames<testing_support::Needle> {
    // The names follow the enumerators' order, Low = 0 and High = 1, so a value lines up with the
    // index of its name. Reordering one without the other would mislabel the needle.
    static constexpr std::array names = {"Low", "High"};
};

namespace testing_support {
namespace {

// A meter a level sets up (limit, label) whose reading, needle and last source only play writes.
class Gauge : public engine::Component {
public:
    static inline int made = 0;
    // The initial values are also what the reference test expects as defaults: 5 here, and an
    // empty text for label.
    int limit = 5;
    int reading = 0;
    std::string label;
    Needle needle = Needle::Low;
    engine::Ref<engine::SceneObject> source;
    engine::Event<int> OnReading;
};

// Adds Gauge to the types of the base fixture and supplies the two helpers that the tests share.
class StateFieldTest : public SceneFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        SceneFixture::RegisterTypes(registry);
        // Fields and state are interleaved on purpose: a dump that grouped them by kind would give
        // a different key order and fail the first test. As made is static, &Gauge::made is a
        // plain int pointer, not a member pointer, hence its own call.
        registry.Register<Gauge>("Gauge")
            .Field("limit", &Gauge::limit)
            .State("reading", &Gauge::reading)
            .Field("label", &Gauge::label)
            .State("needle", &Gauge::needle)
            .State("source", &Gauge::source)
            .StaticState("made", &Gauge::made)
            .Listeners("OnReading", &Gauge::OnReading);
    }

    // Takes the gauge by value, so adding its type leaves the caller's JSON alone. The Probe child
    // gives the source reference something to point at, /Meter/Probe.
    static json Meter(json gauge) {
        gauge["type"] = "Gauge";
        return {{"name", "Meter"}, {"children", {{{"name", "Probe"}}}}, {"components", {gauge}}};
    }

    // Catches only SceneError; another kind of exception leaves the helper and fails the calling
    // test.
    std::string LoadError(const json& scene,
                          const std::vector<std::pair<std::string, json>>& templates = {}) {
        try {
            LoadScenes({scene}, templates);
        } catch (const engine::SceneError& e) {
            return e.what();
        }
        // Matches none of the expected refusals, so a scene that is wrongly accepted fails the
        // comparison.
        return "loaded";
    }
};

TEST_F(StateFieldTest, TheDumpShowsStateBesideSceneFieldsInDeclarationOrder) {
    LoadScene({{"objects", {Meter({{"limit", 9}, {"label", "fuel"}})}}});
    Gauge& gauge = Get<Gauge>("/Meter");
    gauge.reading = 7;
    gauge.needle = Needle::High;
    gauge.source = &Object("/Meter/Probe");
    Gauge::made = 3;
    // One listener is added so that the dumped count is 1 and can be told from an empty event.
    gauge.OnReading.AddUnowned([](int) {});

    // ordered_json keeps keys in the order they were inserted; plain json would sort them by name
    // and hide the order under test.
    nlohmann::ordered_json entry = engine::DumpObject(Object("/Meter"))["components"][0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : entry.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"type", "enabled", "limit", "reading", "label", "needle",
                                        "source", "made", "OnReading", "stateFields"}));
    EXPECT_EQ(entry["limit"], 9);
    EXPECT_EQ(entry["reading"], 7);
    EXPECT_EQ(entry["label"], "fuel");
    EXPECT_EQ(entry["needle"], "High");          // by name
    EXPECT_EQ(entry["source"], "/Meter/Probe");  // by path
    EXPECT_EQ(entry["made"], 3);
    EXPECT_EQ(entry["OnReading"], 1);  // its listeners
    // Class-wide values and listener counts are named as state too, while limit and label, which a
    // scene may set, are left out.
    EXPECT_EQ(entry["stateFields"],
              nlohmann::ordered_json({"reading", "needle", "source", "made", "OnReading"}));
}

// With size 2 by 4 and resolution 2 there are two vertices along each side, 2 * 2 = 4 in all. They
// are centred on the origin, so x runs from -1 to 1 and z from -2 to 2, with x changing first.
TEST_F(StateFieldTest, AMeshIsDumpedAsItsVertexCountAndVertices) {
    LoadScene(
        {{"objects",
          {{{"name", "Water"},
            {"components", {{{"type", "MeshFilter"}, {"size", {2, 4}}, {"resolution", 2}}}}}}}});
    nlohmann::ordered_json mesh = engine::DumpObject(Object("/Water"))["components"][0]["mesh"];
    EXPECT_EQ(mesh["vertexCount"], 4);
    EXPECT_EQ(mesh["vertices"],
              nlohmann::ordered_json({{-1, 0, -2}, {1, 0, -2}, {-1, 0, 2}, {1, 0, 2}}));
}

// Six paths go in and five keys come out, as the second /Meter/Probe adds nothing. "Meter" without
// its leading slash is a key of its own and names no object.
TEST_F(StateFieldTest, InspectedPathsKeepTheirOrderOnceEachAndNameNullWhereNothingIs) {
    // Both roots are called Meter, so /Meter fits two objects; limits 1 and 2 tell which one was
    // dumped.
    json second = Meter({{"limit", 2}});
    LoadScene({{"objects", {Meter({{"limit", 1}}), second}}});
    nlohmann::ordered_json objects = engine::DumpObjects(
        &scene(), {"/Meter/Probe", "/Nowhere", "/Meter", "/Meter/Probe", "Meter", "/Meter/Gone"});
    std::vector<std::string> keys;
    for (const auto& [key, value] : objects.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"/Meter/Probe", "/Nowhere", "/Meter", "Meter",
                                              "/Meter/Gone"}));
    EXPECT_EQ(objects["/Meter/Probe"]["name"], "Probe");
    EXPECT_EQ(objects["/Meter"]["components"][0]["limit"], 1);  // the first of the name
    for (const char* missing : {"/Nowhere", "Meter", "/Meter/Gone"})
        EXPECT_TRUE(objects[missing].is_null()) << missing;
}

// One refused load: the scene and templates to load, and the text the error must contain. The
// title only marks the case in a failure report.
struct StateSetting {
    std::string title;
    json scene;
    std::vector<std::pair<std::string, json>> templates;
    std::string line;  // the whole message
};

// Each message names the data file, then the object's path, then type and member, so the author of
// the file can find the setting. A template is blamed under its own file and root, not under the
// scene that uses it.
TEST_F(StateFieldTest, ADataFileThatSetsStateIsRefusedWithOneLine) {
    const std::string refused =
        "is run-time state, which only the game writes; a scene cannot "
        "set it";
    std::vector<StateSetting> cases = {
        {"a scene file",
         {{"objects", {Meter({{"reading", 3}})}}},
         {},
         "mode/scenes/Scene0.json: /Meter: Gauge.reading: " + refused},
        {"a class-wide value",
         {{"objects", {Meter({{"made", 1}})}}},
         {},
         "mode/scenes/Scene0.json: /Meter: Gauge.made: " + refused},
        {"a template",
         {{"objects", {{{"template", "Dial"}}}}},
         {{"Dial", {{"name", "Dial"}, {"components", {{{"type", "Gauge"}, {"needle", "High"}}}}}}},
         "mode/templates/Dial.json: /Dial: Gauge.needle: " + refused},
    };
    for (const StateSetting& c : cases) {
        SCOPED_TRACE(c.title);
        std::string message = LoadError(c.scene, c.templates);
        EXPECT_NE(message.find(c.line), std::string::npos) << message;
        // The line is searched for within the message, so this second check is what holds the
        // message to a single line.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// Works from the registered type alone; no scene is loaded.
TEST_F(StateFieldTest, TheReferenceListsSceneFieldsWithDefaultsAndStateApart) {
    StartEngine();
    std::string text = engine::DescribeType(registry_, *registry_.Find("Gauge"));
    EXPECT_NE(text.find("| `limit` | int | `5` |"), std::string::npos) << text;
    EXPECT_NE(text.find("| `label` | text | `\"\"` |"), std::string::npos) << text;
    size_t state = text.find("State");
    // Stops the test here when the word is absent, since the comparisons below need a real
    // position to compare with.
    ASSERT_NE(state, std::string::npos) << text;
    EXPECT_GT(text.find("| `needle` | one of Low, High |"), state) << text;
    EXPECT_GT(text.find("| `source` | object path |"), state) << text;
    EXPECT_GT(text.find("| `made` | int (class-wide) |"), state) << text;
    // A scene field's row goes on after its type with a default in backquotes. This looks for that
    // opening backquote, so whatever default was printed would be found.
    EXPECT_EQ(text.find("| `reading` | int | `"), std::string::npos) << "state has no default";
}

}  // namespace
}  // namespace testing_support
