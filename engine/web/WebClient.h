#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/TimedSequence.h"

namespace engine {

class Transcript;
class WebTransport;

// One GET, shared by the sequence that waits for it, the worker that fetches it and the client.
struct WebAnswer {
    std::string url;
    std::string text;        // the body; empty when there was no answer
    std::string failure;     // why there was none, for the transcript
    bool fetched = false;    // the transport is done with it (read through the transport)
    bool delivered = false;  // the main thread has seen it: its sequence may go on
};

// `std::string text = co_await engine().web.Get(url);` goes on in the frame after the answer
// arrived, with empty text when there was none.
struct WebGet {
    std::shared_ptr<WebAnswer> answer;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle handle) const;
    std::string await_resume() const { return answer->text; }
};

// HTTP GET requests fetched off the frame loop by the platform's transport (WebTransport: on
// the desktop one after another on a worker thread over libcurl, in the page by the browser's
// fetch), so the game's frames never wait on the network. Certificates are verified, only http
// and https addresses are fetched, and every request has a time-out and a cap on its body. A
// refused connection, a time-out, a status other than 2xx (a redirect too: none is followed), an
// empty or an oversized body all answer empty text, with one transcript line naming the address
// and the reason.
class WebClient {
public:
    struct Limits {
        long connectTimeoutMs = 3000;
        long totalTimeoutMs = 8000;
        std::size_t maxBodyBytes = 1 << 20;
    };

    // Where requests may go, and when their answers come back.
    enum class Reach {
        // Loopback addresses only, each answer handed on in the first frame after it was
        // asked for: a headless run never leaves this machine and repeats exactly.
        ThisMachine,
        // Any http or https address; answers are handed on in the frame they have arrived by.
        Web,
    };

    WebClient(Transcript& transcript, Limits limits);
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    void SetReach(Reach reach) { reach_ = reach; }
    Reach reach() const { return reach_; }

    WebGet Get(const std::string& url);
    // On the main thread once a frame, before the sequences run: the answers that arrived
    // since (with Reach::ThisMachine, every answer asked for: it waits for them, within their
    // time-outs) are handed to their sequences, and failures go to the transcript.
    void DeliverFinished();
    // Requests asked for and not yet delivered.
    std::size_t pending() const;
    // With Reach::ThisMachine, whether an answer the next delivery must hand on is still on its
    // way. The desktop's DeliverFinished waits for it; a page, which cannot wait, holds its next
    // frame back until this is false.
    bool awaitingThisMachine() const;

private:
    Transcript& transcript_;
    Reach reach_ = Reach::ThisMachine;
    std::unique_ptr<WebTransport> transport_;
    std::vector<std::shared_ptr<WebAnswer>> outstanding_;  // asked for, not yet delivered
};

}  // namespace engine
