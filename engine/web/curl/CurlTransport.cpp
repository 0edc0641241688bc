// The desktop's transport: libcurl, one transfer after another on a worker thread started by
// the first request, so most runs, which never use the web, start no thread.
#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/web/WebTransport.h"

namespace engine {

namespace {

struct Body {
    std::string text;
    std::size_t limit;
    bool overflowed = false;
};

std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<Body*>(user);
    std::size_t bytes = size * count;
    if (body.text.size() + bytes > body.limit) {
        body.overflowed = true;
        return 0;  // ends the transfer
    }
    body.text.append(data, bytes);
    return bytes;
}

// A client being destroyed stops the transfer in flight rather than wait for its time-out.
int KeepGoing(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

void StartCurlOnce() {
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)started;
}

}  // namespace

struct WebTransport::State {
    explicit State(const WebClient::Limits& limits) : limits(limits) {}
    void Work();
    void Fetch(WebAnswer& answer) const;

    WebClient::Limits limits;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable fetched;
    std::deque<std::shared_ptr<WebAnswer>> queued;  // waiting for the worker
    std::atomic<bool> stopping{false};
    std::thread worker;
};

WebTransport::WebTransport(const WebClient::Limits& limits)
    : state_(std::make_unique<State>(limits)) {}

WebTransport::~WebTransport() {
    {
        // Under the lock, so the worker cannot miss it between its check and its wait.
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    if (state_->worker.joinable()) state_->worker.join();
}

bool WebTransport::IsOnThisMachine(const std::string& url) {
    CURLU* parsed = curl_url();
    char* host = nullptr;
    bool loopback = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        std::string name = host;
        loopback = name == "127.0.0.1" || name == "[::1]" || name == "localhost";
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return loopback;
}

void WebTransport::Start(const std::shared_ptr<WebAnswer>& answer) {
    {
        std::lock_guard lock(state_->mutex);
        state_->queued.push_back(answer);
    }
    if (!state_->worker.joinable()) {
        StartCurlOnce();
        state_->worker = std::thread([state = state_.get()] { state->Work(); });
    }
    state_->wake.notify_one();
}

std::vector<std::shared_ptr<WebAnswer>> WebTransport::TakeFetched(
    std::vector<std::shared_ptr<WebAnswer>>& answers, bool waitForAll) {
    std::unique_lock lock(state_->mutex);
    if (waitForAll)
        state_->fetched.wait(lock, [&] {
            return std::all_of(answers.begin(), answers.end(),
                               [](const auto& answer) { return answer->fetched; });
        });
    std::vector<std::shared_ptr<WebAnswer>> taken;
    std::erase_if(answers, [&](const std::shared_ptr<WebAnswer>& answer) {
        if (!answer->fetched) return false;
        taken.push_back(answer);
        return true;
    });
    return taken;
}

bool WebTransport::AllFetched(const std::vector<std::shared_ptr<WebAnswer>>& answers) const {
    std::lock_guard lock(state_->mutex);
    return std::all_of(answers.begin(), answers.end(),
                       [](const auto& answer) { return answer->fetched; });
}

void WebTransport::State::Work() {
    for (;;) {
        std::shared_ptr<WebAnswer> answer;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queued.empty(); });
            if (stopping) return;
            answer = queued.front();
            queued.pop_front();
        }
        WebAnswer done;
        done.url = answer->url;
        Fetch(done);
        {
            std::lock_guard lock(mutex);
            answer->text = std::move(done.text);
            answer->failure = std::move(done.failure);
            answer->fetched = true;
        }
        fetched.notify_all();
    }
}

void WebTransport::State::Fetch(WebAnswer& answer) const {
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.failure = "the web client could not start";
        return;
    }
    Body body{{}, limits.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, answer.url.c_str());
    // Addresses come from data files and options: nothing but the web.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, KeepGoing);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (body.overflowed)
        answer.failure = fmt::format("the answer is longer than {} bytes", limits.maxBodyBytes);
    else if (result != CURLE_OK)
        answer.failure = curl_easy_strerror(result);
    else if (status < 200 || status >= 300)
        // Redirects are not followed, and their body is no answer to what was asked.
        answer.failure = fmt::format("HTTP status {}", status);
    else if (body.text.empty())
        answer.failure = "the answer is empty";
    if (answer.failure.empty()) answer.text = std::move(body.text);
}

}  // namespace engine
