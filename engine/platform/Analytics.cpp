/*
 * Turns the start and end of a game into one-line JSON events, added to the transcript and, if a
 * file is open, appended there.
 */
#include "engine/platform/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Transcript.h"

namespace engine {

Analytics::Analytics(Transcript& transcript, const std::string& path) : transcript_(transcript) {
    if (!path.empty()) file_.open(path, std::ios::app);
}

void Analytics::GameStarted(std::optional<int> level) {
    // Without a level the key stays, with a null value.
    nlohmann::json event = {{"event", "game_started"}, {"level", nullptr}};
    if (level) event["level"] = *level;
    Write(event.dump());
}

void Analytics::GameFinished(float score) {
    Write(nlohmann::json{{"event", "game_finished"}, {"score", score}}.dump());
}

void Analytics::Write(const std::string& jsonLine) {
    transcript_.Add("analytics", jsonLine);
    // Flushed per line, so events do not wait in the stream's buffer.
    if (file_.is_open()) file_ << jsonLine << '\n' << std::flush;
}

}  // namespace engine
