#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "support/LocalWebServer.h"

namespace testing_support {

// The two web services the daily reward asks, played on loopback: "/" is the connectivity
// check, "/api/json/est/now" the time service with the date a test sets; further paths answer
// as a failing service would.
class LocalTimeService {
public:
    LocalTimeService() {
        auto& routes = server_.server();
        routes.Get("/", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("online", "text/plain");
        });
        routes.Get("/api/json/est/now", [this](const httplib::Request&, httplib::Response& r) {
            std::lock_guard lock(mutex_);
            r.set_content(dateAnswer_, "application/json");
        });
        routes.Get("/status/500",
                   [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
        routes.Get("/empty", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("", "text/plain");
        });
        routes.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(10 << 20, 'x'), "text/plain");
        });
        // Answers after the tests' time-outs.
        routes.Get("/silent", [](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            r.set_content("online", "text/plain");
        });
        SetDate("2026-12-17");
        server_.Start();
    }

    // The time service's answer as the world-clock service gives it, on that date.
    void SetDate(const std::string& date) {
        SetDateAnswer(R"({"$id":"1","currentDateTime":")" + date +
                      R"(T09:30-05:00","utcOffset":"-05:00:00","dayOfTheWeek":"Thursday"})");
    }
    void SetDateAnswer(const std::string& answer) {
        std::lock_guard lock(mutex_);
        dateAnswer_ = answer;
    }

    std::string Url(const std::string& path) const { return server_.Url(path); }
    std::string PingUrl() const { return Url("/"); }
    std::string DateUrl() const { return Url("/api/json/est/now"); }

private:
    LocalWebServer server_;
    std::mutex mutex_;
    std::string dateAnswer_;
};

}  // namespace testing_support
