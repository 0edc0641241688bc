#include "engine/web/WebClient.h"

#include <fmt/format.h>

#include "engine/platform/Transcript.h"
#include "engine/web/WebTransport.h"

namespace engine {

void WebGet::await_suspend(TimedSequence::Handle handle) const {
    // The predicate keeps its own reference, so the answer lives as long as something polls it.
    std::shared_ptr<WebAnswer> waited = answer;
    Until{[waited] { return waited->delivered; }}.await_suspend(handle);
}

WebClient::WebClient(Transcript& transcript, Limits limits)
    : transcript_(transcript), transport_(std::make_unique<WebTransport>(limits)) {}

WebClient::~WebClient() = default;

WebGet WebClient::Get(const std::string& url) {
    auto answer = std::make_shared<WebAnswer>();
    answer->url = url;
    outstanding_.push_back(answer);
    if (reach_ == Reach::ThisMachine && !WebTransport::IsOnThisMachine(url)) {
        answer->failure = "a headless run only reaches this machine";
        answer->fetched = true;
        return WebGet{answer};
    }
    transport_->Start(answer);
    return WebGet{answer};
}

void WebClient::DeliverFinished() {
    std::vector<std::shared_ptr<WebAnswer>> arrived =
        transport_->TakeFetched(outstanding_, reach_ == Reach::ThisMachine);
    for (const std::shared_ptr<WebAnswer>& answer : arrived) {
        if (!answer->failure.empty())
            transcript_.Add("web",
                            fmt::format("GET {}: no answer ({})", answer->url, answer->failure));
        answer->delivered = true;
    }
}

std::size_t WebClient::pending() const {
    return outstanding_.size();
}

bool WebClient::awaitingThisMachine() const {
    return reach_ == Reach::ThisMachine && !transport_->AllFetched(outstanding_);
}

}  // namespace engine
