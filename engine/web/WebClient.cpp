#include "engine/web/WebClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/Transcript.h"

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

bool IsOnThisMachine(const std::string& url) {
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

}  // namespace

void WebGet::await_suspend(TimedSequence::Handle handle) const {
    std::shared_ptr<WebAnswer> waited = answer;
    Until{[waited] { return waited->delivered; }}.await_suspend(handle);
}

WebClient::WebClient(Transcript& transcript, Limits limits)
    : transcript_(transcript), limits_(limits) {}

WebClient::~WebClient() {
    {
        // Under the lock, so the worker cannot miss it between its check and its wait.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

WebGet WebClient::Get(const std::string& url) {
    auto answer = std::make_shared<WebAnswer>();
    answer->url = url;
    if (reach_ == Reach::ThisMachine && !IsOnThisMachine(url)) {
        answer->failure = "a headless run only reaches this machine";
        answer->fetched = true;
        std::lock_guard lock(mutex_);
        outstanding_.push_back(answer);
        return WebGet{answer};
    }
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(answer);
        outstanding_.push_back(answer);
    }
    // The worker starts with the first request: most runs never use the web.
    if (!worker_.joinable()) {
        StartCurlOnce();
        worker_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
    return WebGet{answer};
}

void WebClient::DeliverFinished() {
    std::vector<std::shared_ptr<WebAnswer>> arrived;
    {
        std::unique_lock lock(mutex_);
        if (reach_ == Reach::ThisMachine)
            fetched_.wait(lock, [this] {
                return std::all_of(outstanding_.begin(), outstanding_.end(),
                                   [](const auto& answer) { return answer->fetched; });
            });
        std::erase_if(outstanding_, [&](const std::shared_ptr<WebAnswer>& answer) {
            if (!answer->fetched) return false;
            arrived.push_back(answer);
            return true;
        });
    }
    for (const std::shared_ptr<WebAnswer>& answer : arrived) {
        if (!answer->failure.empty())
            transcript_.Add("web",
                            fmt::format("GET {}: no answer ({})", answer->url, answer->failure));
        answer->delivered = true;
    }
}

std::size_t WebClient::pending() const {
    std::lock_guard lock(mutex_);
    return outstanding_.size();
}

void WebClient::Work() {
    for (;;) {
        std::shared_ptr<WebAnswer> answer;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_) return;
            answer = queued_.front();
            queued_.pop_front();
        }
        WebAnswer fetched;
        fetched.url = answer->url;
        Fetch(fetched);
        {
            std::lock_guard lock(mutex_);
            answer->text = std::move(fetched.text);
            answer->failure = std::move(fetched.failure);
            answer->fetched = true;
        }
        fetched_.notify_all();
    }
}

void WebClient::Fetch(WebAnswer& answer) const {
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.failure = "the web client could not start";
        return;
    }
    Body body{{}, limits_.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, answer.url.c_str());
    // Addresses come from data files and options: nothing but the web.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, KeepGoing);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (body.overflowed)
        answer.failure = fmt::format("the answer is longer than {} bytes", limits_.maxBodyBytes);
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
