// GET requests run off the frame loop and come back as text, empty with one transcript line
// when there is no answer; the tests talk only to a web server of their own on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/platform/Transcript.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/web/WebClient.h"
#include "support/CaseName.h"
#include "support/LocalWebServer.h"
#include "support/SceneFixture.h"
#include "support/SelfSignedTlsServer.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// Hands the answers on as a frame would, until this one has come back.
std::string Await(engine::WebClient& client, const engine::WebGet& get) {
    auto deadline = std::chrono::steady_clock::now() + 20s;  // a hung request fails, not the suite
    while (!get.answer->delivered && std::chrono::steady_clock::now() < deadline) {
        // These tests run no frame loop, so an answer is marked as delivered only through this
        // call.
        client.DeliverFinished();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(get.answer->delivered) << get.answer->url;
    // Called by hand in place of co_await, to read the text that a waiting sequence would receive.
    // After the deadline the expectation above has already failed the test.
    return get.await_resume();
}

std::vector<std::string> WebLines(const engine::Transcript& transcript) {
    std::vector<std::string> lines;
    for (const auto& line : transcript.lines())
        if (line.kind == "web") lines.push_back(line.text);
    return lines;
}

// Each test gets a fresh server and transcript. The client is a local variable in the test because
// limits and reach differ, and so it is gone before the transcript it was given and the server it
// asks.
class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = server_.server();
        routes.Get("/now", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"currentDateTime":"2026-12-17T09:30-05:00"})", "application/json");
        });
        routes.Get("/broken",
                   [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
        // A redirect whose body looks like the time service's answer.
        routes.Get("/moved", [](const httplib::Request&, httplib::Response& r) {
            // The target is a working route, so a client that followed the redirect would come
            // back with a real answer and fail the Redirect case.
            r.set_redirect("/now", 302);
            r.set_content(R"({"currentDateTime":"2031-01-01T00:00-00:00"})", "application/json");
        });
        routes.Get("/not-modified",
                   [](const httplib::Request&, httplib::Response& r) { r.status = 304; });
        routes.Get("/empty", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("", "text/plain");
        });
        routes.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
            // Four times the 1024 bytes that the limits in these tests allow.
            r.set_content(std::string(4096, 'x'), "text/plain");
        });
        routes.Get("/silent", [](const httplib::Request&, httplib::Response& r) {
            // Must stay longer than the 300 ms time-out of Tight() and well under the 3000 ms used
            // by other tests: the same route serves as a time-out in one and as a slow but good
            // answer in the others.
            std::this_thread::sleep_for(1500ms);
            r.set_content("too late", "text/plain");
        });
        // Started last, once the routes are in place, so no request can arrive ahead of its
        // handler.
        server_.Start();
    }

    // The second figure is the time-out in milliseconds and the third is the longest accepted body
    // in bytes.
    engine::WebClient::Limits Tight() const { return {1000, 300, 1024}; }

    LocalWebServer server_;
    engine::Transcript transcript_;
};

// Leaves the reach at its default, which keeps the client to this machine; a loopback server is
// still allowed.
TEST_F(WebClientTest, AnAnswerComesBackAsItsText) {
    engine::WebClient client(transcript_, Tight());
    EXPECT_EQ(Await(client, client.Get(server_.Url("/now"))),
              R"({"currentDateTime":"2026-12-17T09:30-05:00"})");
    EXPECT_TRUE(WebLines(transcript_).empty());
    EXPECT_EQ(client.pending(), 0u);
}

struct NoAnswerCase {
    const char* name;
    // A function, not a string, because the table is built before any test has a server whose
    // address could be written down.
    std::function<std::string(const LocalWebServer&)> url;
    // Only a fragment to be found in the transcript line, so the wording around it may change.
    const char* reason;
};

// WebClientTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base and make it ambiguous.
class NoAnswer : public WebClientTest, public ::testing::WithParamInterface<NoAnswerCase> {};

TEST_P(NoAnswer, IsEmptyTextWithOneLineNamingTheAddressAndTheReason) {
    engine::WebClient client(transcript_, Tight());
    // A client kept to this machine turns other addresses away with its own headless-run reason.
    // With the wider reach, the reason comes from trying the request.
    client.SetReach(engine::WebClient::Reach::Web);
    std::string url = GetParam().url(server_);
    EXPECT_EQ(Await(client, client.Get(url)), "");
    std::vector<std::string> lines = WebLines(transcript_);
    // An ASSERT, because the checks below index lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("GET " + url + ": no answer"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().reason), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoAnswer,
    ::testing::Values(
        NoAnswerCase{"ErrorStatus", [](const LocalWebServer& s) { return s.Url("/broken"); },
                     "HTTP status 500"},
        NoAnswerCase{"Redirect", [](const LocalWebServer& s) { return s.Url("/moved"); },
                     "HTTP status 302"},
        NoAnswerCase{"NotModified", [](const LocalWebServer& s) { return s.Url("/not-modified"); },
                     "HTTP status 304"},
        NoAnswerCase{"EmptyBody", [](const LocalWebServer& s) { return s.Url("/empty"); },
                     "the answer is empty"},
        NoAnswerCase{"OversizedBody", [](const LocalWebServer& s) { return s.Url("/huge"); },
                     "longer than 1024 bytes"},
        NoAnswerCase{"TimeOut", [](const LocalWebServer& s) { return s.Url("/silent"); },
                     "Timeout"},
        // Port 1 on loopback: nothing listens there.
        NoAnswerCase{"RefusedConnection",
                     [](const LocalWebServer&) { return std::string("http://127.0.0.1:1/now"); },
                     "connect"},
        NoAnswerCase{"NotAWebAddress",
                     [](const LocalWebServer&) { return std::string("file:///etc/hostname"); },
                     "protocol"}),
    CaseName());

TEST_F(WebClientTest, APeerWhoseCertificateNoAuthoritySignedIsNotBelieved) {
    SelfSignedTlsServer unsigned_;
    // A handshake under the sanitizers on a busy machine can outlast the tight time-out.
    engine::WebClient client(transcript_, {1000, 5000, 1024});
    client.SetReach(engine::WebClient::Reach::Web);
    EXPECT_EQ(Await(client, client.Get(unsigned_.Url("/"))), "");
    std::vector<std::string> lines = WebLines(transcript_);
    ASSERT_EQ(lines.size(), 1u);
    // The reason matters here: an empty answer alone could also come from a time-out or a refused
    // connection.
    EXPECT_NE(lines[0].find("certificate"), std::string::npos) << lines[0];
}

TEST_F(WebClientTest, ASlowAnswerDoesNotHoldTheOthersOrTheCaller) {
    // The time-out of 3000 ms leaves room for the 1500 ms that /silent takes.
    engine::WebClient client(transcript_, {1000, 3000, 1024});
    client.SetReach(engine::WebClient::Reach::Web);
    auto start = std::chrono::steady_clock::now();
    engine::WebGet slow = client.Get(server_.Url("/silent"));
    engine::WebGet quick = client.Get(server_.Url("/now"));
    // The bound sits well below the 1500 ms of /silent, so a Get that waited for its answer would
    // exceed it, while a busy machine still has some slack.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms)
        << "asking must not wait for the network";
    EXPECT_EQ(Await(client, slow), "too late");
    // If this answer was already handed on during the wait for the slow one, its delivered flag is
    // set and Await returns the text without looping.
    EXPECT_FALSE(Await(client, quick).empty());
}

TEST_F(WebClientTest, KeptToThisMachineEveryAnswerIsBackAtTheNextDelivery) {
    engine::WebClient client(transcript_, {1000, 3000, 1024});
    engine::WebGet slow = client.Get(server_.Url("/silent"));
    engine::WebGet quick = client.Get(server_.Url("/now"));
    // With the default reach, this one call waits for the requests still out, here about 1500 ms
    // for /silent, and then hands on both answers. That makes the frame in which an answer arrives
    // independent of network timing.
    client.DeliverFinished();
    EXPECT_TRUE(slow.answer->delivered);
    EXPECT_TRUE(quick.answer->delivered);
    EXPECT_EQ(slow.await_resume(), "too late");
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(WebClientTest, KeptToThisMachineOtherHostsAreNeverAsked) {
    engine::WebClient client(transcript_, Tight());
    // The third address begins like the loopback address but is a host name under another domain,
    // so comparing only the start of the text would let it through. The last is not a URL at all
    // and must be refused in the same way.
    std::vector<std::string> elsewhere = {"http://192.0.2.1/now", "https://example.com/",
                                          "http://127.0.0.1.example.com/now", "not an address"};
    std::vector<engine::WebGet> gets;
    for (const std::string& url : elsewhere) gets.push_back(client.Get(url));
    // Refused requests are delivered like finished ones, so a sequence waiting for one goes on
    // with empty text and does not hang.
    client.DeliverFinished();
    for (const engine::WebGet& get : gets) {
        EXPECT_TRUE(get.answer->delivered) << get.answer->url;
        EXPECT_EQ(get.await_resume(), "") << get.answer->url;
    }
    std::vector<std::string> lines = WebLines(transcript_);
    // One line for each request, in the order of asking; the loop below relies on this to pair
    // lines with addresses by index.
    ASSERT_EQ(lines.size(), elsewhere.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i],
                  "GET " + elsewhere[i] + ": no answer (a headless run only reaches this machine)");
}

// Waits in a sequence for the time service and says what came back, as game code does.
class DateFetcher : public engine::Component {
public:
    std::string url;
    void Start() override { StartSequence(Fetch()); }
    engine::TimedSequence Fetch() {
        // The sequence is suspended here until the answer is delivered. What follows runs from
        // that delivery, so the frame and thread recorded below are those on which the sequence
        // went on.
        std::string text = co_await engine().web.Get(url);
        Log("answer: " + text);
        answeredOnFrame = platform().time.frameCount;
        answeredOnThread = std::this_thread::get_id();
    }
    // Stays at -1 until the answer has come, which is what the waiting loop in the test checks.
    long long answeredOnFrame = -1;
    std::thread::id answeredOnThread;
};

class WebSequenceTest : public SceneFixture {
protected:
    // Registering url as a field lets each test put its server's address into the scene JSON.
    void RegisterTypes(engine::Registry& registry) override {
        SceneFixture::RegisterTypes(registry);
        registry.Register<DateFetcher>("DateFetcher").Field("url", &DateFetcher::url);
    }
    LocalWebServer server_;
};

TEST_F(WebSequenceTest, ASequenceGoesOnOnTheMainThreadWhileFramesKeepRunning) {
    server_.server().Get("/slow-now", [](const httplib::Request&, httplib::Response& r) {
        std::this_thread::sleep_for(200ms);
        r.set_content("2026-12-17", "text/plain");
    });
    server_.Start();
    // Done by hand ahead of LoadScene so that the reach can be set first: DateFetcher sends its
    // request from Start, and by then the choice must be made.
    StartEngine();
    engine().web.SetReach(engine::WebClient::Reach::Web);  // as in a window
    nlohmann::json fetcher = {
        {"name", "Fetcher"},
        {"components", {{{"type", "DateFetcher"}, {"url", server_.Url("/slow-now")}}}}};
    LoadScene({{"objects", {fetcher}}});
    auto& fetching = Get<DateFetcher>("/Fetcher");
    int frames = 0;
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (fetching.answeredOnFrame < 0 && std::chrono::steady_clock::now() < deadline) {
        Step();
        ++frames;
        // The pause spreads the frames over the 200 ms of the request, so the count checked below
        // stays meaningful without spinning the processor.
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(ConsoleHas("answer: 2026-12-17"));
    EXPECT_GT(frames, 10) << "frames ran while the request was out";
    // This test steps the engine itself, so its own thread is the main thread that the sequence
    // must go on in.
    EXPECT_EQ(fetching.answeredOnThread, std::this_thread::get_id());
}

TEST_F(WebSequenceTest, KeptToThisMachineASequenceGoesOnInTheFrameAfterItAsked) {
    server_.server().Get("/slow-now", [](const httplib::Request&, httplib::Response& r) {
        std::this_thread::sleep_for(200ms);
        r.set_content("2026-12-17", "text/plain");
    });
    server_.Start();
    nlohmann::json fetcher = {
        {"name", "Fetcher"},
        {"components", {{{"type", "DateFetcher"}, {"url", server_.Url("/slow-now")}}}}};
    LoadScene({{"objects", {fetcher}}});
    // The reach stays at its default here. Start asks in the first frame, and the second waits out
    // the 200 ms and delivers, so two steps are enough however slow the server is within the
    // time-out.
    Step(2);
    EXPECT_TRUE(ConsoleHas("answer: 2026-12-17"));
    EXPECT_EQ(Get<DateFetcher>("/Fetcher").answeredOnFrame, 2);
}

}  // namespace
}  // namespace testing_support
