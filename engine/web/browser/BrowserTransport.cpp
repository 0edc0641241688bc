// The page's transport: the browser's fetch (BrowserFetch.js). Each request has one time-out
// (the browser does not tell connecting apart from the rest) and its body is read only up to
// the cap. The answers come back between frames, on the page's one thread.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/web/WebTransport.h"

namespace {

// Requests in flight by their number, for the browser's answer to find its request. An answer
// whose client has gone meanwhile is kept only until it arrives.
std::map<int, std::shared_ptr<engine::WebAnswer>>& InFlight() {
    static std::map<int, std::shared_ptr<engine::WebAnswer>> inFlight;
    return inFlight;
}

int nextRequest = 1;

}  // namespace

// In BrowserFetch.js: starts the fetch of request `id`, whose answer comes to
// arcade_fetched; and whether an address is this machine's.
extern "C" void arcade_fetch(int id, const char* address, int timeoutMs, int maxBytes);
extern "C" int arcade_is_loopback(const char* address);

// The browser's answer to request `id`: the body, or why there is none.
extern "C" EMSCRIPTEN_KEEPALIVE void arcade_fetched(int id, const char* body, int length,
                                                    const char* failure) {
    auto found = InFlight().find(id);
    if (found == InFlight().end()) return;
    engine::WebAnswer& answer = *found->second;
    answer.failure = failure;
    if (answer.failure.empty()) answer.text.assign(body, static_cast<std::size_t>(length));
    answer.fetched = true;
    InFlight().erase(found);
}

namespace engine {

struct WebTransport::State {
    WebClient::Limits limits;
};

WebTransport::WebTransport(const WebClient::Limits& limits)
    : state_(std::make_unique<State>(State{limits})) {}

WebTransport::~WebTransport() = default;

bool WebTransport::IsOnThisMachine(const std::string& url) {
    return arcade_is_loopback(url.c_str()) != 0;
}

void WebTransport::Start(const std::shared_ptr<WebAnswer>& answer) {
    int id = nextRequest++;
    InFlight()[id] = answer;
    arcade_fetch(id, answer->url.c_str(), static_cast<int>(state_->limits.totalTimeoutMs),
                 static_cast<int>(state_->limits.maxBodyBytes));
}

std::vector<std::shared_ptr<WebAnswer>> WebTransport::TakeFetched(
    std::vector<std::shared_ptr<WebAnswer>>& answers, bool) {
    std::vector<std::shared_ptr<WebAnswer>> taken;
    std::erase_if(answers, [&](const std::shared_ptr<WebAnswer>& answer) {
        if (!answer->fetched) return false;
        taken.push_back(answer);
        return true;
    });
    return taken;
}

bool WebTransport::AllFetched(const std::vector<std::shared_ptr<WebAnswer>>& answers) const {
    return std::all_of(answers.begin(), answers.end(),
                       [](const auto& answer) { return answer->fetched; });
}

}  // namespace engine
