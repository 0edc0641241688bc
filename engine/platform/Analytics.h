#pragma once

#include <fstream>
#include <optional>
#include <string>

namespace engine {

class Transcript;

// The publisher's two events, appended to a JSON-lines file and the transcript.
class Analytics {
public:
    // An empty path keeps the events in the transcript only.
    Analytics(Transcript& transcript, const std::string& path);

    void GameStarted(std::optional<int> level);
    void GameFinished(float score);

private:
    void Write(const std::string& jsonLine);
    Transcript& transcript_;
    std::ofstream file_;
};

}  // namespace engine
