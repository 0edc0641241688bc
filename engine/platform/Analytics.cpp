/*
 * Turns each event into one line of JSON, which Write hands to the transcript first and then
 * appends to the file.
 */
#include "engine/platform/Analytics.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/Transcript.h"

namespace engine {

Analytics::Analytics(Transcript& transcript, const std::string& path)
    : transcript_(transcript), path_(path) {}

void Analytics::GameStarted(std::optional<int> level) {
    nlohmann::json event = {{"event", "game_started"}, {"level", nullptr}};
    if (level) event["level"] = *level;
    Write(event.dump());
}

void Analytics::GameFinished(float score) {
    Write(nlohmann::json{{"event", "game_finished"}, {"score", score}}.dump());
}

void Analytics::Write(const std::string& jsonLine) {
    transcript_.Add("analytics", jsonLine);
    if (path_.empty() || writeFailed_) return;
    std::error_code ec;
    if (!file_.is_open()) {
        // Checked before the open, since opening for append creates a missing file and it would
        // then look as if it had been there already.
        made_ = !std::filesystem::exists(path_, ec);
        file_.open(path_, std::ios::app);
    }
    if (file_ << jsonLine << '\n' << std::flush) return;
    writeFailed_ = true;
    file_.close();
    // If the size cannot be read, file_size returns its largest value rather than 0, so the file
    // stays.
    if (made_ && std::filesystem::file_size(path_, ec) == 0) std::filesystem::remove(path_, ec);
}

}  // namespace engine
