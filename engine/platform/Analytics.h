#pragma once

#include <fstream>
#include <optional>
#include <string>

namespace engine {

class Transcript;

// The publisher's two events, appended to a JSON-lines file and the transcript.
class Analytics {
public:
    // An empty path keeps the events in the transcript only. The file is opened (made, when
    // new) with the first event.
    Analytics(Transcript& transcript, const std::string& path);

    void GameStarted(std::optional<int> level);
    void GameFinished(float score);
    // An event could not be written to the file; later ones go to the transcript only. A file
    // made for them that is still empty is removed again.
    bool writeFailed() const { return writeFailed_; }

private:
    void Write(const std::string& jsonLine);
    Transcript& transcript_;
    std::string path_;
    std::ofstream file_;
    bool made_ = false;
    bool writeFailed_ = false;
};

}  // namespace engine
