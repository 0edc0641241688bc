#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct Time;

// The run's record: console lines, analytics events, scene loads, sounds started.
class Transcript {
public:
    struct Line {
        long long frame;
        std::string kind;
        std::string text;
    };

    void SetClock(const Time* time) { time_ = time; }
    void Add(const std::string& kind, const std::string& text);
    const std::vector<Line>& lines() const { return lines_; }
    // Called with each line as it is added (the command prints them).
    std::function<void(const Line&)> echo;

    // "[frame] kind: text" on one line: a line break in the text is written as \n or \r.
    static std::string Format(const Line& line);

    // While one lives, lines belong to the frame about to run: what happens between two frames
    // (the app hidden or shown, the screen resized) takes effect in the next one.
    class BetweenFrames {
    public:
        explicit BetweenFrames(Transcript& transcript)
            : transcript_(transcript), was_(transcript.betweenFrames_) {
            transcript_.betweenFrames_ = true;
        }
        ~BetweenFrames() { transcript_.betweenFrames_ = was_; }
        BetweenFrames(const BetweenFrames&) = delete;
        BetweenFrames& operator=(const BetweenFrames&) = delete;

    private:
        Transcript& transcript_;
        bool was_;
    };

private:
    const Time* time_ = nullptr;
    bool betweenFrames_ = false;
    std::vector<Line> lines_;
};

// The developer console: every line goes to the transcript.
class Console {
public:
    explicit Console(Transcript& transcript) : transcript_(transcript) {}
    void Log(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    Transcript& transcript_;
    std::vector<std::string> lines_;
};

}  // namespace engine
