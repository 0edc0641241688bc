// A scene file that is wrong in any way fails to load with one message naming the file,
// object path, component and field; the running scene stays as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/reflect/SceneError.h"
#include "engine/ui/Button.h"
#include "support/Link.h"
#include "support/Text.h"

namespace testing_support {
namespace {

using nlohmann::json;

// Fields checked together once all are set: at least `count` slots.
class CheckedLink : public engine::Component {
public:
    // Zero by default, so a CheckedLink that sets neither field passes its check with an empty
    // slots list.
    int count = 0;
    std::vector<int> slots;
};

// Adds nothing of its own, so a failure reported for it can come only from what it takes over from
// CheckedLink. The message must still name CountedLink, the type written in the file.
class CountedLink : public CheckedLink {};

// One row of the table that BadFiles() returns. The test looks for each of the mentions anywhere
// in the message, so their order here does not matter.
struct BadFile {
    std::string title;
    std::string text;                   // the scene file as written
    std::vector<std::string> mentions;  // parts the message must contain
};

// A scene shaped like the good one, with the child object replaced.
std::string SceneWithChild(const json& child) {
    // The child sits under Root, which is why the cases expect the path /Root/Child. After follows
    // Root in the file, so a child that refers to /After points forward to an object not yet read.
    json scene = {
        {"objects",
         {{{"name", "Root"}, {"components", {{{"type", "Recorder"}}}}, {"children", {child}}},
          {{"name", "After"}, {"components", {{{"type", "Recorder"}}}}}}}};
    return scene.dump(2);
}

// Builds the object that SceneWithChild() places under Root. The components come as a JSON array;
// extra holds further keys of the object itself, such as transform or tag, and is empty by
// default.
json Child(json components, json extra = json::object()) {
    json child = {{"name", "Child"}, {"components", std::move(components)}};
    // Assigning by key adds the key or replaces it, so an extra "name" would win over "Child" and
    // change the path the cases expect.
    for (auto& [key, value] : extra.items()) child[key] = value;
    return child;
}

// A valid component that needs no fields. Cases whose mistake lies elsewhere in the object use it,
// so that nothing but the intended mistake can fail.
const json kRecorder = {{"type", "Recorder"}};
// Messages name the file by this relative path. It must stay in step with the path WriteScene1()
// writes to and with the index 1 the tests load.
const std::string kFile = "mode/scenes/Scene1.json";

// Each object the only child of the one before, as deep as the issue's 260 KB scene.
std::string DeepChildren(int depth) {
    // The text is well formed at any depth, so the load can refuse it for its nesting alone. A
    // depth of 2 gives {"objects": [{"name": "a", "children": [{"name": "a", "children": []}]}]}.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "a", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Templates each holding the next: as objects ("Chain0" on), or named in a field ("Field0" on).
constexpr int kChainLength = 120;
// Chain0 has a child made from Chain1, and Field0 has a Link whose prefab is Field1, and so on up
// to number 120. With 120 links both chains pass the limit of 100 levels that the messages quote;
// shortening kChainLength below that limit would let the two chain cases load.
std::vector<std::pair<std::string, json>> TemplateChains() {
    std::vector<std::pair<std::string, json>> templates;
    for (int i = 0; i < kChainLength; ++i) {
        std::string next = std::to_string(i + 1);
        templates.push_back({"Chain" + std::to_string(i),
                             {{"name", "Link"}, {"children", {{{"template", "Chain" + next}}}}}});
        templates.push_back(
            {"Field" + std::to_string(i),
             {{"name", "Link"}, {"components", {{{"type", "Link"}, {"prefab", "Field" + next}}}}}});
    }
    // Chain120 and Field120 are plain objects that end the chains. Without them the last links
    // would name a missing template, and the load could fail for that reason instead of for depth.
    for (const char* last : {"Chain", "Field"})
        templates.push_back({last + std::to_string(kChainLength), {{"name", "End"}}});
    return templates;
}

// Each row holds one mistake, and its mentions usually run from the file through object and field
// to the reason. The number rows differ in where they fail: 1e39 fits a double but not a float, so
// it parses and is refused at transform.position, while 1e400 overflows a double and is refused by
// the parser, with no object path. That row is raw text because no double could hold the value to
// dump. The two chain rows mention just the depth limit.
std::vector<BadFile> BadFiles() {
    return {
        {"malformed JSON", R"({"objects": [ {"name": "Root", } ]})", {kFile, "malformed JSON"}},
        {"unknown type",
         SceneWithChild(Child({kRecorder, {{"type", "Bogus"}}})),
         {kFile, "/Root/Child", "Bogus", "unknown component type"}},
        {"unknown field",
         SceneWithChild(Child({{{"type", "Recorder"}, {"lable", "x"}}})),
         {kFile, "/Root/Child", "Recorder.lable", "unknown field"}},
        {"wrong value type",
         SceneWithChild(Child({{{"type", "Link"}, {"count", "three"}}})),
         {kFile, "/Root/Child", "Link.count", "expected an integer, found a string"}},
        {"integer beyond 32 bits",
         SceneWithChild(Child({{{"type", "Link"}, {"count", 4294967296LL}}})),
         {kFile, "/Root/Child", "Link.count", "an integer that fits in 32 bits, found 4294967296"}},
        {"number beyond a float",
         SceneWithChild(Child({kRecorder}, {{"transform", {{"position", {0, 0, 1e39}}}}})),
         {kFile, "/Root/Child", "transform.position", "within the range of a float, found 1e+39"}},
        {"number beyond a double",
         R"({"objects": [{"name": "Root", "transform": {"position": [0, 0, 1e400]}}]})",
         {kFile, "malformed JSON", "number overflow parsing '1e400'"}},
        {"wrong value type in the transform",
         SceneWithChild(Child({kRecorder}, {{"transform", {{"position", {1, 2}}}}})),
         {kFile, "/Root/Child", "transform.position", "expected an array of 3 numbers"}},
        {"wrong value type of an object's active flag",
         SceneWithChild(Child({kRecorder}, {{"tag", "Player"}, {"active", "yes"}})),
         {kFile, "/Root/Child", "active", "must be true or false"}},
        {"dangling reference",
         SceneWithChild(Child({{{"type", "Link"}, {"target", "/Root/Nowhere"}}})),
         {kFile, "/Root/Child", "Link.target", "\"/Root/Nowhere\", which does not exist"}},
        {"reference to an object without the component",
         SceneWithChild(Child({{{"type", "Link"}, {"recorder", "/Root/Child"}}})),
         {kFile, "/Root/Child", "Link.recorder", "has no component"}},
        {"bound event to a missing method",
         SceneWithChild(Child(
             {{{"type", "Button"},
               {"onClick",
                {{{"target", "/After"}, {"component", "Recorder"}, {"method", "Explode"}}}}}})),
         {kFile, "/Root/Child", "Button.onClick[0]", "Explode"}},
        {"missing template for an object",
         SceneWithChild({{"template", "Ghost"}, {"name", "Spooky"}}),
         {kFile, "/Root/Spooky", "template", "Ghost", "no such template file"}},
        {"missing template for a field",
         SceneWithChild(Child({{{"type", "Link"}, {"prefab", "Ghost"}}})),
         {kFile, "/Root/Child", "Link.prefab", "Ghost", "no such template file"}},
        {"broken template",
         SceneWithChild({{"template", "Broken"}}),
         {kFile, "/Root/Broken", "mode/templates/Broken.json", "Recorder.lable", "unknown field"}},
        {"unknown key in an object",
         SceneWithChild(Child({kRecorder}, {{"colour", "red"}})),
         {kFile, "/Root/Child", "unknown key \"colour\""}},
        {"unknown key in a reference",
         SceneWithChild(Child(
             {{{"type", "Link"}, {"target", {{"path", "/After"}, {"componnt", "Recorder"}}}}})),
         {kFile, "/Root/Child", "Link.target", "unknown key \"componnt\""}},
        {"a check of the fields together",
         SceneWithChild(Child({{{"type", "CheckedLink"}, {"slots", {7}}, {"count", 2}}})),
         {kFile, "/Root/Child", "CheckedLink.slots", "has 1 entry, needs at least 2"}},
        {"a base type's check",
         SceneWithChild(Child({{{"type", "CountedLink"}, {"count", 1}}})),
         {kFile, "/Root/Child", "CountedLink.slots", "has 0 entries, needs at least 1"}},
        {"unknown key in the scene file",
         R"({"objects": [], "lights": []})",
         {kFile, "unknown key \"lights\""}},
        {"children nested 10,000 deep",
         DeepChildren(10000),
         {kFile, "nests objects and arrays deeper than 100 levels"}},
        {"templates holding templates",
         SceneWithChild({{"template", "Chain0"}}),
         {"objects nest deeper than 100 levels (with the objects of templates)"}},
        {"templates naming templates in fields",
         SceneWithChild(Child({{{"type", "Link"}, {"prefab", "Field0"}}})),
         {"objects nest deeper than 100 levels (with the objects of templates)"}},
    };
}

class SceneFileErrorTest : public SceneFileFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        // The base registration comes first because the cases also use types that this class does
        // not register, such as Link and Recorder.
        SceneFileFixture::RegisterTypes(registry);
        // The check sees count and slots together, whatever their order in the file: the "fields
        // together" case writes slots before count.
        registry.Register<CheckedLink>("CheckedLink")
            .Field("count", &CheckedLink::count)
            .Field("slots", &CheckedLink::slots)
            .Check([](const CheckedLink& link, engine::LoadContext& c) {
                // The name given here becomes the field in the message: slots [7] with count 2
                // gives "CheckedLink.slots ... has 1 entry, needs at least 2". A negative count is
                // raised to 0 first, since casting -1 to size_t would demand a huge number of
                // slots.
                c.RequireAtLeast("slots", link.slots.size(),
                                 static_cast<size_t>(std::max(link.count, 0)));
            });
        // Base brings in both the fields and the check. A CountedLink with count 1 and no slots
        // must fail with "has 0 entries, needs at least 1", though nothing is registered on it
        // directly.
        registry.Register<CountedLink>("CountedLink").Base<CheckedLink>();
    }

    void SetUp() override {
        SceneFileFixture::SetUp();
        // Keep and Inner are the running scene that the failed loads must leave alone. Tests look
        // them up by path and by their log lines.
        json good = {{"objects", {RecordedObject("Keep", {RecordedObject("Inner")})}}};
        // The good scenes do not use this template, so its misspelt field does no harm until a
        // test's scene names it.
        json broken = {{"name", "Broken"},
                       {"components", {{{"type", "Recorder"}, {"lable", "x"}}}}};
        std::vector<std::pair<std::string, json>> templates = TemplateChains();
        templates.push_back({"Broken", broken});
        // Scene 0 runs from here on. Scene 1 starts as a copy of it, and each test overwrites its
        // file before loading it.
        LoadScenes({good, good}, templates);
        // One frame gets the start-up calls over with, and clearing the log then lets the tests
        // count calls from zero.
        Step();
        HookLog().clear();
    }

    // Replaces the file of scene 1 on disk while the engine runs. This works because the load
    // reads the file anew, so a test can write and load again and again.
    void WriteScene1(const std::string& text) {
        WriteText(folder_.path() / "mode" / "scenes" / "Scene1.json", text);
    }
};

TEST_F(SceneFileErrorTest, EachKindOfBadFileFailsWithOneMessageAndLeavesTheSceneInPlace) {
    // Taken once, before the loop, and compared after every row. Anything a failed load leaves
    // behind therefore shows up in the row that caused it.
    engine::Scene* before = &scene();
    size_t objects = scene().objectCount();
    int recorders = LiveRecorders();
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.title);
        WriteScene1(bad.text);
        std::string message;
        try {
            engine().scenes.LoadNow(1);
            // Does not stop the test. The message stays empty, so the mentions of this row fail as
            // well and the next rows still run.
            ADD_FAILURE() << "loaded a bad file";
        } catch (const engine::SceneError& e) {
            message = e.what();
        }
        // Matching parts instead of the whole leaves the wording around them free; the next test
        // pins down full messages.
        for (const std::string& part : bad.mentions)
            EXPECT_NE(message.find(part), std::string::npos)
                << "\"" << part << "\" missing from: " << message;

        // The running scene is the same one, untouched; nothing of the bad one is left.
        EXPECT_EQ(&scene(), before);
        EXPECT_EQ(scene().buildIndex(), 0);
        EXPECT_EQ(scene().objectCount(), objects);
        EXPECT_NE(scene().FindPath("/Keep/Inner"), nullptr);
        // A Recorder built for a bad scene and not destroyed again would raise this number, even
        // if it never entered the running scene.
        EXPECT_EQ(LiveRecorders(), recorders);
        // An empty log means no hook ran on either side: nothing of the bad scene woke and nothing
        // in the running one was disabled or destroyed. The call to front() is evaluated only when
        // the check fails, so it never meets an empty log.
        EXPECT_TRUE(HookLog().empty()) << HookLog().front();
    }
}

// A misspelt name is answered with the nearest known ones, at the end of the one line.
TEST_F(SceneFileErrorTest, AnUnknownNameIsAnsweredWithTheNearestKnownOnes) {
    // The start that all the expected messages share. The cases add the rest, and the result is
    // compared as a whole.
    const std::string where = kFile + ": /Root/Child: ";
    // In the method case this Link sits on the child that the event targets, so object and
    // component are found and the method name "Blnk" is all that is wrong.
    const json link = {{"type", "Link"}};
    struct Misspelt {
        std::string title;
        std::string text;
        std::string message;
    };
    // Each name but the last is a slip away from a known one. "Brokn" is answered with "Broken"
    // although that template cannot load itself, so suggestions go by name and not by content.
    // "Bogus" is near nothing, and its message must end without a question.
    std::vector<Misspelt> cases = {
        {"type", SceneWithChild(Child({{{"type", "Recordr"}}})),
         where + "Recordr: unknown component type; did you mean \"Recorder\"?"},
        {"field", SceneWithChild(Child({{{"type", "Recorder"}, {"lable", "x"}}})),
         where + "Recorder.lable: unknown field; did you mean \"label\"?"},
        {"method",
         SceneWithChild(
             Child({link,
                    {{"type", "Button"},
                     {"onClick",
                      {{{"target", "/Root/Child"}, {"component", "Link"}, {"method", "Blnk"}}}}}})),
         where +
             "Button.onClick[0]: Link has no bindable method \"Blnk\" taking no argument; did you "
             "mean \"Blink\"?"},
        {"enumeration value",
         SceneWithChild(Child({{{"type", "Rigidbody2D"}, {"bodyType", "statc"}}})),
         where +
             "Rigidbody2D.bodyType: expected one of dynamic, kinematic, static, found \"statc\"; "
             "did you mean \"static\"?"},
        {"key of an object", SceneWithChild(Child({kRecorder}, {{"tags", "Player"}})),
         where + "unknown key \"tags\" in an object; did you mean \"tag\"?"},
        {"key of a reference",
         SceneWithChild(Child(
             {{{"type", "Link"}, {"target", {{"path", "/After"}, {"componnt", "Recorder"}}}}})),
         where +
             "Link.target: unknown key \"componnt\" in a reference; did you mean \"component\"?"},
        {"object path", SceneWithChild(Child({{{"type", "Link"}, {"target", "/Root/Chlid"}}})),
         where + "Link.target: reference to \"/Root/Chlid\", which does not exist; did you mean "
                 "\"/Root/Child\"?"},
        {"component of a reference",
         SceneWithChild(Child(
             {{{"type", "Link"}, {"target", {{"path", "/After"}, {"component", "Recordr"}}}}})),
         where + "Link.target: object /After has no Recordr; did you mean \"Recorder\"?"},
        {"template", SceneWithChild(Child({{{"type", "Link"}, {"prefab", "Brokn"}}})),
         where + "Link.prefab: template \"Brokn\" cannot be used: mode/templates/Brokn.json: no "
                 "such template file; did you mean \"Broken\"?"},
        {"nothing near", SceneWithChild(Child({{{"type", "Bogus"}}})),
         where + "Bogus: unknown component type"},
    };
    for (const Misspelt& bad : cases) {
        SCOPED_TRACE(bad.title);
        WriteScene1(bad.text);
        try {
            engine().scenes.LoadNow(1);
            ADD_FAILURE() << "loaded a bad file";
        } catch (const engine::SceneError& e) {
            // Full equality also catches a suggestion too many, a missing one or a second line.
            EXPECT_EQ(std::string(e.what()), bad.message);
        }
    }
}

TEST_F(SceneFileErrorTest, RequestedLoadOfABadFileReportsOneErrorAndTheSceneRunsOn) {
    WriteScene1(SceneWithChild(Child({{{"type", "Recorder"}, {"lable", "x"}}})));
    // Unlike LoadNow(), this does not throw for the bad file. The load is carried out during the
    // next Step(), and its failure arrives as an error line in the transcript.
    engine().scenes.LoadScene(1);
    Step();
    std::vector<std::string> errors = Transcript("error");
    // An assert, because the next check reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0],
        "scene load failed: mode/scenes/Scene1.json: /Root/Child: Recorder.lable: unknown field; "
        "did you mean \"label\"?");
    EXPECT_EQ(scene().buildIndex(), 0);
    // The frame of the failed load ran as usual, and so do the next ones.
    EXPECT_EQ(LogWith("Keep."), (std::vector<std::string>{"Keep.Update", "Keep.LateUpdate"}));
    // The log has not been cleared since SetUp(), so the two frames of this test add up to two
    // Keep.Update calls. The error count stays at one because the failed request is not tried
    // again.
    Step();
    EXPECT_EQ(LogCount("Keep.Update"), 2);
    EXPECT_EQ(Transcript("error").size(), 1u);
}

TEST_F(SceneFileErrorTest, AGoodFileStillLoadsAfterABadOne) {
    // Fails in the parser, before any object is read. The same file is then overwritten with a
    // good scene and must load under the same index.
    WriteScene1("not json");
    EXPECT_THROW(engine().scenes.LoadNow(1), engine::SceneError);
    WriteScene1(json{{"objects", {RecordedObject("Fresh")}}}.dump());
    engine().scenes.LoadNow(1);
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_NE(scene().FindPath("/Fresh"), nullptr);
    // Keep is destroyed once, by the good load. No Step() is needed in between: LoadNow() has
    // swapped the scenes and woken Fresh by the time it returns.
    EXPECT_EQ(LogCount("Keep.OnDestroy"), 1);
    EXPECT_EQ(LogCount("Fresh.Awake"), 1);
}

}  // namespace
}  // namespace testing_support
