// The page's transport: the browser's fetch. Each request has one time-out (the browser does
// not tell connecting apart from the rest) and its body is read only up to the cap. The
// answers come back between frames, on the page's one thread.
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

// The failure words that curl and fetch share are curl's, so the transcripts read alike.
EM_JS(void, arcade_fetch, (int id, const char* address, int timeoutMs, int maxBytes), {
    const url = UTF8ToString(address);
    const done = (bytes, failure) => {
        const body = _malloc(Math.max(bytes.length, 1));
        HEAPU8.set(bytes, body);
        const why = allocateUTF8(failure);
        _arcade_fetched(id, body, bytes.length, why);
        _free(body);
        _free(why);
    };
    let parsed;
    try {
        parsed = new URL(url);
    } catch (e) {
        return done(new Uint8Array(0), "URL using bad/illegal format or missing URL");
    }
    if (parsed.protocol != "http:" && parsed.protocol != "https:")
        return done(new Uint8Array(0), "Unsupported protocol");
    const abort = new AbortController();
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; abort.abort(); }, timeoutMs);
    (async () => {
        try {
            const response = await fetch(url, {signal: abort.signal, cache: "no-store"});
            const reader = response.body.getReader();
            const parts = [];
            let length = 0;
            for (;;) {
                const chunk = await reader.read();
                if (chunk.done) break;
                const value = chunk.value;
                length += value.length;
                if (length > maxBytes) {
                    abort.abort();
                    return done(new Uint8Array(0), "the answer is longer than " + maxBytes + " bytes");
                }
                parts.push(value);
            }
            if (response.status >= 400) return done(new Uint8Array(0), "HTTP status " + response.status);
            if (length == 0) return done(new Uint8Array(0), "the answer is empty");
            const bytes = new Uint8Array(length);
            let at = 0;
            for (const part of parts) { bytes.set(part, at); at += part.length; }
            done(bytes, "");
        } catch (e) {
            done(new Uint8Array(0), timedOut ? "Timeout was reached" : String(e.message || e));
        } finally {
            clearTimeout(timer);
        }
    })();
});

EM_JS(int, arcade_is_loopback, (const char* address), {
    try {
        const host = new URL(UTF8ToString(address)).hostname;
        return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
    } catch (e) {
        return false;
    }
});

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
