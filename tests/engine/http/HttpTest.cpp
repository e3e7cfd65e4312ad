/*
 * Sends requests through the Http client to a real HTTPS server on the loopback address and checks
 * the replies. LoopbackServer runs on its own thread and counts the requests that reach most of
 * its routes, which lets tests show that nothing was sent. The fixture makes the client accept the
 * tests' CA and supplies a component to ask on behalf of. Replies arrive only while frames are
 * stepped, so Fetch and StepUntil run the engine while they wait. Together the tests cover status
 * codes, certificates, size and time limits, a destroyed requester, offline mode and malformed
 * requests.
 */
#include "engine/http/Http.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <optional>
#include <string>
#include <thread>

using namespace rb;

namespace {

// A relative path, so the tests have to be started from the folder that contains tests.
constexpr const char* kCerts = "tests/engine/http/certs/";

std::string CertPath(const std::string& name) { return kCerts + name; }

// An HTTPS server on 127.0.0.1 with a certificate from the tests' own CA (see certs/make_certs.sh).
class LoopbackServer {
public:
    explicit LoopbackServer(const std::string& certName)
        : server(CertPath(certName + ".pem").c_str(), CertPath(certName + ".key").c_str()) {
        // Echoes the id, so a test can see that its query arrived unchanged.
        server.Get("/counters", [this](const httplib::Request& request, httplib::Response& response) {
            ++requestCount;
            response.set_content("{\"id\":\"" + request.get_param_value("id") + "\"}", "application/json");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("https://elsewhere.example/counters");
        });
        server.Get("/big", [this](const httplib::Request&, httplib::Response& response) {
            ++requestCount;
            response.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            ++requestCount;
            // Well over the 0.2 s timeout that the client is given for this route.
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            response.set_content("late", "text/plain");
        });
        // The system picks a free port, so runs side by side do not collide. Binding before the
        // thread starts means the port is known as soon as the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Without this wait a test could ask, or the destructor could call stop, before the server
        // is listening.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // stop makes the listening call return, so the join can finish. A std::thread destroyed
        // while still joinable would end the program.
        server.stop();
        thread.join();
    }

    int port = 0;
    // Atomic because the server's threads write it while the test's thread reads it.
    std::atomic<int> requestCount{0};

private:
    httplib::SSLServer server;
    std::thread thread;
};

// An empty component to pass as the requester; destroying its object is how a test withdraws a
// request's owner.
struct Asker : Component {};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { Http::Instance().SetCaFile(CertPath("ca.pem")); }
    // Both settings belong to the whole process, so they are reset for the tests that follow.
    void TearDown() override {
        Http::Instance().SetCaFile("");
        Reachability::SetForcedOffline(false);
    }

    // The default host is the name that the localhost certificate is made out to, so verification
    // passes unless a test passes another host.
    HttpRequest Request(const LoopbackServer& server, std::string path, std::string host = "localhost") {
        HttpRequest request;
        request.host = std::move(host);
        request.port = server.port;
        request.path = std::move(path);
        return request;
    }

    // Sends the request and steps frames until its reply is delivered.
    HttpReply Fetch(const HttpRequest& request) {
        std::optional<HttpReply> reply;
        Http::Instance().Get(request, *asker, [&](const HttpReply& r) { reply = r; });
        EXPECT_FALSE(reply) << "a reply is never delivered in the frame that asked";
        StepUntil([&] { return reply.has_value(); });
        // If StepUntil gave up, this made-up reply with status -1 is returned, so callers do not
        // read an empty optional.
        return reply.value_or(HttpReply{HttpError::Network, -1, "never delivered"});
    }

    // Waiting has to step frames, because blocking here would also hold back the delivery. The 15
    // s limit of real time stops a lost reply from hanging the test, and the short sleep gives the
    // network threads time to work.
    void StepUntil(const std::function<bool()>& done) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            runner.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    HeadlessRunner runner;
    // Members are initialised in the order they are declared, and object and asker each use the
    // pointer made just before them.
    Scene* scene = Engine::Instance().Scenes().CreateScene("Test");
    Object* object = scene->CreateObject("Level");
    Asker* asker = object->AddComponent<Asker>();
};

} // namespace

TEST_F(HttpTest, RepliesOnTheMainThreadInALaterFrame) {
    LoopbackServer server("localhost");
    std::thread::id callbackThread;
    int64_t askedFrame = Time::FrameCount();
    int64_t deliveredFrame = -1;
    std::optional<HttpReply> reply;
    Http::Instance().Get(Request(server, "/counters?id=torvin_Vote31,torvin_Vote32"), *asker,
                         [&](const HttpReply& r) {
                             reply = r;
                             callbackThread = std::this_thread::get_id();
                             deliveredFrame = Time::FrameCount();
                         });
    StepUntil([&] { return reply.has_value(); });
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->IsOk());
    EXPECT_EQ(reply->body, "{\"id\":\"torvin_Vote31,torvin_Vote32\"}");
    // The callback must run on the thread that steps the frames, so it can touch engine objects
    // without locks.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_GT(deliveredFrame, askedFrame);
    EXPECT_EQ(Http::Instance().PendingCount(), 0);

    // By address too: the certificate names 127.0.0.1 as well.
    EXPECT_TRUE(Fetch(Request(server, "/counters?id=a", "127.0.0.1")).IsOk());
}

TEST_F(HttpTest, AnErrorStatusOrARedirectArrivesAsAReplyThatIsNotOk) {
    LoopbackServer server("localhost");
    HttpReply reply = Fetch(Request(server, "/nothing-here"));
    // The server did answer, so this is no transport error; IsOk also looks at the status and
    // turns false for 404.
    EXPECT_EQ(reply.error, HttpError::None);
    EXPECT_EQ(reply.status, 404);
    EXPECT_FALSE(reply.IsOk());

    reply = Fetch(Request(server, "/moved")); // never followed
    EXPECT_EQ(reply.error, HttpError::None);
    // The 302 itself is handed over; following it would have meant contacting another host.
    EXPECT_EQ(reply.status, 302);
    EXPECT_FALSE(reply.IsOk());
}

TEST_F(HttpTest, RefusesServersItCannotVerify) {
    struct Case {
        const char* cert;
        const char* caFile; // "" trusts the system's store
    };
    const Case cases[] = {
        {"elsewhere.example", "ca.pem"}, // signed by the trusted CA, but for another host name
        {"self", "ca.pem"},              // made out to localhost, but vouched for by nobody
        {"localhost", ""},               // the tests' CA is not in the system's store
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cert);
        // Replaces the CA set by the fixture before the request goes out.
        Http::Instance().SetCaFile(*c.caFile ? CertPath(c.caFile) : "");
        LoopbackServer server(c.cert);
        HttpReply reply = Fetch(Request(server, "/counters?id=a"));
        EXPECT_EQ(reply.error, HttpError::CertificateRefused);
        // Status 0 means that no HTTP answer was received: the connection failed during the
        // certificate check.
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(server.requestCount, 0) << "nothing is sent before the server is verified";
    }
}

TEST_F(HttpTest, CutsOffRepliesPastTheirCapAndTimeOut) {
    LoopbackServer server("localhost");
    HttpRequest big = Request(server, "/big");
    // The body is 64 KiB. A cap of 16 KiB gives an error and an empty body, not the first part of
    // it, while a cap equal to the size lets the whole body through.
    big.maxReplyBytes = 16 * 1024;
    HttpReply reply = Fetch(big);
    EXPECT_EQ(reply.error, HttpError::TooLarge);
    EXPECT_TRUE(reply.body.empty());
    big.maxReplyBytes = 64 * 1024;
    EXPECT_EQ(Fetch(big).body.size(), 64u * 1024);

    HttpRequest slow = Request(server, "/slow");
    slow.timeout = 0.2f;
    EXPECT_EQ(Fetch(slow).error, HttpError::TimedOut);
    // The worker is free again for the next request.
    EXPECT_TRUE(Fetch(Request(server, "/counters?id=b")).IsOk());
}

TEST_F(HttpTest, ARequesterDestroyedBeforeTheReplyHearsNothing) {
    LoopbackServer server("localhost");
    bool called = false;
    Http::Instance().Get(Request(server, "/counters?id=a"), *asker, [&](const HttpReply&) { called = true; });
    // No frame has been stepped since the request, so the reply cannot have been delivered yet.
    // The request must still leave the pending count, even though its callback is never called.
    Object::Destroy(object);
    StepUntil([&] { return Http::Instance().PendingCount() == 0; });
    EXPECT_EQ(Http::Instance().PendingCount(), 0);
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, SendsNothingWhenOfflineOrWhenTheRequestIsMalformed) {
    LoopbackServer server("localhost");
    // Offline is checked on the client's side: the server is running, yet the request ends with
    // its own error.
    Reachability::SetForcedOffline(true);
    EXPECT_FALSE(Reachability::IsReachable());
    EXPECT_EQ(Fetch(Request(server, "/counters?id=a")).error, HttpError::Offline);
    Reachability::SetForcedOffline(false);

    // A space, a line break that would add a header of its own, a path without a leading slash,
    // and an empty path.
    const char* badPaths[] = {"/counters?id=a b", "/counters?id=a\r\nX-Injected: 1", "counters", ""};
    for (const char* path : badPaths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Fetch(Request(server, path)).error, HttpError::BadRequest);
    }
    EXPECT_EQ(Fetch(Request(server, "/counters", "local host")).error, HttpError::BadRequest);
    // Covers the offline request as well as the malformed ones: none reached the counting route.
    EXPECT_EQ(server.requestCount, 0);
}

TEST_F(HttpTest, NoServerIsANetworkError) {
    int port = 0;
    {
        LoopbackServer gone("localhost"); // a port that was free a moment ago
        port = gone.port;
    }
    // The block's end has stopped the server, so nothing should be listening on that port any
    // more.
    HttpRequest request;
    request.host = "127.0.0.1";
    request.port = port;
    request.path = "/counters";
    EXPECT_EQ(Fetch(request).error, HttpError::Network);
}

TEST(HttpEscape, EscapesAllButUnreservedCharacters) {
    // Letters, digits and - . _ ~ stay as they are, and any other byte becomes % with two hex
    // digits. So & turns into %26 and cannot end the value early, and a character of two UTF-8
    // bytes gives two escapes, %C3%A9.
    EXPECT_EQ(Http::EscapeQueryValue("torvin_Vote31"), "torvin_Vote31");
    EXPECT_EQ(Http::EscapeQueryValue("a-b.c_d~e"), "a-b.c_d~e");
    EXPECT_EQ(Http::EscapeQueryValue("my level&x=1#2"), "my%20level%26x%3D1%232");
    EXPECT_EQ(Http::EscapeQueryValue("a,b+c"), "a%2Cb%2Bc");
    EXPECT_EQ(Http::EscapeQueryValue("\xc3\xa9"), "%C3%A9");
}
