#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace arcade {

// An output stream whose lines are written into the page: the transcript into its transcript
// panel, notices into its notice line (page.js keeps both for tests to read).
class PageStream : public std::ostream {
public:
    enum class Target { Transcript, Notice };
    explicit PageStream(Target target);

private:
    class Lines : public std::streambuf {
    public:
        explicit Lines(Target target) : target_(target) {}

    protected:
        int overflow(int c) override;

    private:
        Target target_;
        std::string line_;
    };
    Lines lines_;
};

}  // namespace arcade
