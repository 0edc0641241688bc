/*
 * Builds a timeline from a parsed document, using factories looked up by type name, so types must
 * be registered before a document that names them is read. ReadTimelineAsset goes through
 * ReadTrack and ReadClip, passing one context down so that an error can say where it arose. Bad
 * input ends the read through the context's Fail, and no half-built asset is returned.
 */
#include "engine/timeline/TimelineAsset.h"

#include <stdexcept>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/SceneError.h"
#include "engine/text/DidYouMean.h"
#include "engine/timeline/Playable.h"

namespace engine {

// The map is created on the first call, so a type can register during static initialisation
// whatever order the source files start in.
std::map<std::string, std::function<std::unique_ptr<TrackAsset>()>>& TimelineTypes::Tracks() {
    static std::map<std::string, std::function<std::unique_ptr<TrackAsset>()>> tracks;
    return tracks;
}

std::map<std::string, std::function<std::unique_ptr<ClipAsset>()>>& TimelineTypes::Clips() {
    static std::map<std::string, std::function<std::unique_ptr<ClipAsset>()>> clips;
    return clips;
}

std::unique_ptr<TrackAsset> TimelineTypes::MakeTrack(const std::string& name) {
    auto found = Tracks().find(name);
    return found == Tracks().end() ? nullptr : found->second();
}

std::unique_ptr<ClipAsset> TimelineTypes::MakeClip(const std::string& name) {
    auto found = Clips().find(name);
    return found == Clips().end() ? nullptr : found->second();
}

namespace {

template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

}  // namespace

std::vector<std::string> TimelineTypes::TrackNames() {
    return KeysOf(Tracks());
}

std::vector<std::string> TimelineTypes::ClipNames() {
    return KeysOf(Clips());
}

namespace {

// A timeline names no scene objects or templates: its scene references are keys.
class TimelineContext : public LoadContext {
public:
    SceneObject* ResolveObject(const std::string&) override { return nullptr; }
    TemplateRef ResolveTemplate(const std::string& name) override {
        // There is no return after this, so Fail must not return; the checks below rely on that
        // too and use their values straight afterwards.
        Fail("a timeline cannot name the template \"" + name + "\"");
    }
    Registry& registry() override { throw std::logic_error("a timeline has no type registry"); }
};

// Both tests come before the lookup because operator[] on a const json must not be given an absent
// key. The result refers into `object`, which has to outlive it.
const json& Member(const json& object, const char* key, LoadContext& context) {
    if (!object.is_object() || !object.contains(key))
        context.Fail(std::string("needs \"") + key + "\"");
    return object[key];
}

double ReadSeconds(const json& object, const char* key, LoadContext& context) {
    // The key stands in the context while its value is read, so a failure names it; then the
    // caller's field is put back.
    std::string field = context.field;
    context.field = key;
    float seconds = ReadFloat(Member(object, key, context), context);
    if (seconds < 0) context.Fail("must not be negative");
    context.field = field;
    return seconds;
}

TimelineClip ReadClip(const json& description, const TrackAsset& track, LoadContext& context) {
    const json& type = Member(description, "type", context);
    if (!type.is_string()) context.Fail("\"type\" must be a clip type name");
    TimelineClip clip;
    clip.asset = TimelineTypes::MakeClip(type.get<std::string>());
    if (!clip.asset)
        context.Fail("unknown clip type \"" + type.get<std::string>() + "\"" +
                     DidYouMean(type.get<std::string>(), TimelineTypes::ClipNames()));
    // Accepts judges the made asset rather than its name, so the clip has to be created before
    // this test.
    if (!track.Accepts(*clip.asset))
        context.Fail("this track does not take " + type.get<std::string>() + " clips");
    clip.start = ReadSeconds(description, "start", context);
    clip.duration = ReadSeconds(description, "duration", context);
    if (description.contains("displayName"))
        FieldCodec<std::string>::Read(description["displayName"], clip.displayName, context);
    // A clip type rejects fields it does not know, so the shared keys are removed first. This
    // works on a copy, leaving the document unchanged, and erasing an absent "displayName" does
    // nothing.
    json fields = description;
    for (const char* key : {"type", "start", "duration", "displayName"}) fields.erase(key);
    clip.asset->Read(fields, context);
    return clip;
}

std::unique_ptr<TrackAsset> ReadTrack(const json& description, LoadContext& context) {
    const json& type = Member(description, "type", context);
    if (!type.is_string()) context.Fail("\"type\" must be a track type name");
    auto track = TimelineTypes::MakeTrack(type.get<std::string>());
    if (!track)
        context.Fail("unknown track type \"" + type.get<std::string>() + "\"" +
                     DidYouMean(type.get<std::string>(), TimelineTypes::TrackNames()));
    if (description.contains("name"))
        FieldCodec<std::string>::Read(description["name"], track->name, context);
    const json& clips = Member(description, "clips", context);
    if (!clips.is_array()) context.Fail("\"clips\" must be a list");
    for (size_t i = 0; i < clips.size(); ++i) {
        context.component = "clip " + std::to_string(i);
        track->GetClips().push_back(ReadClip(clips[i], *track, context));
    }
    return track;
}

}  // namespace

std::shared_ptr<TimelineAsset> ReadTimelineAsset(const json& document, const std::string& name,
                                                 const std::string& file) {
    TimelineContext context;
    context.file = file;
    auto asset = std::make_shared<TimelineAsset>();
    asset->name = name;
    const json& tracks = Member(document, "tracks", context);
    if (!tracks.is_array()) context.Fail("\"tracks\" must be a list");
    double lastEnd = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        context.objectPath = "track " + std::to_string(i);
        // Otherwise a bad type in track 1 would be reported with the last clip of track 0.
        context.component.clear();
        asset->tracks.push_back(ReadTrack(tracks[i], context));
        for (const TimelineClip& clip : asset->tracks.back()->GetClips())
            lastEnd = std::max(lastEnd, clip.end());
    }
    context.objectPath.clear();
    context.component.clear();
    // Clips at 0 for 2 seconds and at 1.5 for 3 seconds give 4.5, in whichever order they are
    // listed. A given duration wins even when clips run past it, and no clips at all give 0.
    asset->duration =
        document.contains("duration") ? ReadSeconds(document, "duration", context) : lastEnd;
    return asset;
}

}  // namespace engine
