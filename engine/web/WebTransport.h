#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/web/WebClient.h"

namespace engine {

// The platform's side of the web client: fetches each GET within the limits and says when it
// is done. The desktop's (web/curl) fetches one after another on a worker thread over libcurl;
// the page's (web/browser) hands them to the browser's fetch. Failures are told in the same
// words on both where they are the same failure.
class WebTransport {
public:
    explicit WebTransport(const WebClient::Limits& limits);
    ~WebTransport();
    WebTransport(const WebTransport&) = delete;
    WebTransport& operator=(const WebTransport&) = delete;

    // Whether the address is this machine's: 127.0.0.1, [::1] or localhost.
    static bool IsOnThisMachine(const std::string& url);
    // Starts fetching; the answer's text or failure, then `fetched`, are set once it is done.
    void Start(const std::shared_ptr<WebAnswer>& answer);
    // Takes the answers that are fetched out of `answers`. With `waitForAll`, first waits until
    // all of them are, where the platform can wait (the desktop); the page never asks then.
    std::vector<std::shared_ptr<WebAnswer>> TakeFetched(
        std::vector<std::shared_ptr<WebAnswer>>& answers, bool waitForAll);
    bool AllFetched(const std::vector<std::shared_ptr<WebAnswer>>& answers) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
