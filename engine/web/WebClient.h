#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/script/TimedSequence.h"

namespace engine {

class Transcript;

// One GET, shared by the sequence that waits for it, the worker that fetches it and the client.
struct WebAnswer {
    std::string url;
    std::string text;        // the body; empty when there was no answer
    std::string failure;     // why there was none, for the transcript
    bool fetched = false;    // the worker is done with it (under the client's lock)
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

// HTTP GET requests fetched one after another on a worker thread (started by the first
// request), over libcurl, so the windowed game's frame loop never waits on the network.
// Certificates are verified, only http and https addresses are fetched, and every request has a
// connect and a total time-out and a cap on its body. A refused connection, a time-out, a status
// other than 2xx (a redirect too: none is followed), an empty or an oversized body all answer
// empty text, with one transcript line naming the address and the reason.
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

private:
    void Work();
    void Fetch(WebAnswer& answer) const;

    Transcript& transcript_;
    Limits limits_;
    Reach reach_ = Reach::ThisMachine;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable fetched_;
    std::deque<std::shared_ptr<WebAnswer>> queued_;        // waiting for the worker
    std::vector<std::shared_ptr<WebAnswer>> outstanding_;  // asked for, not yet delivered
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace engine
