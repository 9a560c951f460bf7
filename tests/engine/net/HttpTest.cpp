// The HTTP client and the loopback server. Loopback only.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpServer.h"
#include "engine/net/Url.h"
#include "support/EngineFixture.h"

namespace {

using engine::FormFields;
using engine::HttpClient;
using engine::HttpResponse;
using engine::HttpServer;
using engine::HttpServerRequest;
using engine::HttpServerResponse;

TEST(Url, ParsesHttpAndHttpsUrls) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* target;
        bool loopback;
    };
    for (const Case& c : {
             Case{"http://127.0.0.1:8080/gateway/login", "http", "127.0.0.1", 8080, "/gateway/login", true},
             Case{"HTTPS://Example.com", "https", "example.com", 443, "/", false},
             Case{"http://localhost?a=1#top", "http", "localhost", 80, "/?a=1", true},
             Case{"http://[::1]:9/x", "http", "[::1]", 9, "/x", true},
             Case{"http://127.1.2.3/", "http", "127.1.2.3", 80, "/", true},
             Case{"http://127.0.0.1.evil.com/", "http", "127.0.0.1.evil.com", 80, "/", false},
         }) {
        auto url = engine::Url::Parse(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->scheme, c.scheme) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
        EXPECT_EQ(url->target, c.target) << c.text;
        EXPECT_EQ(url->IsLoopback(), c.loopback) << c.text;
    }
    // Ports 0 and 99999 lie outside 1 to 65535. User names in the URL and an unclosed IPv6 bracket
    // are refused too, instead of being guessed at.
    for (const char* bad : {"ftp://host/", "no scheme", "http://", "http://host:0/", "http://host:99999/",
                            "http://user@host/", "http://[::1/"})
        EXPECT_FALSE(engine::Url::Parse(bad)) << bad;
}

TEST(Url, FormEncodingKeepsOrderAndPercentEncodesValues) {
    FormFields fields{{"Time", "2024-05-06 07:08:09"}, {"UID", "u&1=2"}, {"Name", "台球"}, {"Empty", ""}};
    std::string body = engine::EncodeForm(fields);
    // A space is written as %20, not as a plus sign, and the two Chinese characters become their
    // six UTF-8 bytes. An empty value keeps its name and equals sign, so that decoding returns the
    // same list.
    EXPECT_EQ(body, "Time=2024-05-06%2007%3A08%3A09&UID=u%261%3D2&Name=%E5%8F%B0%E7%90%83&Empty=");
    EXPECT_EQ(engine::DecodeForm(body), fields);
    // Decoding is more lenient than encoding: a plus sign reads as a space, and an escape cut
    // short stays as it is.
    EXPECT_EQ(engine::PercentDecode("a+b%2"), "a b%2");
}

// Gives each test a running server, a client and the engine's runtime. Handlers run on the
// server's threads, while results are delivered in frames that the test has to run itself. The
// gate made of gateMutex, gateOpen and released holds /slow back until Release is called.
class HttpTest : public test::EngineTest {
  protected:
    HttpTest() {
        server.Post("/echo", [](const HttpServerRequest& r) {
            // The fields go into an array of pairs, since an object would lose their order and any
            // repeated name.
            engine::Json fields = engine::Json::array();
            for (const auto& [name, value] : r.form)
                fields.push_back({name, value});
            return HttpServerResponse::Json({{"method", r.method}, {"fields", fields}, {"body", r.body}});
        });
        server.Get("/hello", [](const HttpServerRequest& r) {
            return HttpServerResponse::Text("hi " + r.Field("who"));
        });
        server.Get("/size", [](const HttpServerRequest& r) {
            return HttpServerResponse::Text(std::string(std::stoul(r.Field("n")), 'x'));
        });
        server.Post("/fail",
                    [](const HttpServerRequest&) { return HttpServerResponse::Text("broken", 500); });
        server.Get("/throw",
                   [](const HttpServerRequest&) -> HttpServerResponse { throw std::runtime_error("oops"); });
        server.Get("/slow", [this](const HttpServerRequest&) {
            // Counted before the wait, so a test can tell that its request has reached the handler
            // and is now in flight.
            ++slowEntered;
            std::unique_lock lock(gateMutex);
            // The ten second limit keeps a failed test from hanging. The condition on released
            // covers a Release that came before the wait began.
            gateOpen.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
            return HttpServerResponse::Text("late");
        });
        EXPECT_TRUE(server.Start());
        // The fixture is built on the thread that runs the test and its frames, so callbacks can
        // be compared with this id.
        mainThread = std::this_thread::get_id();
    }
    // Runs before the members are destroyed, so a handler still waiting in /slow is let go first
    // instead of holding up the server's shutdown.
    ~HttpTest() override { Release(); }

    // One way only: once released, later requests to /slow pass straight through.
    void Release() {
        std::lock_guard lock(gateMutex);
        released = true;
        gateOpen.notify_all();
    }
    // Paths are given without a leading slash.
    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }
    // Runs frames until done() or about ten seconds of waiting.
    template <typename Pred>
    bool FramesUntil(Pred done) {
        // 2000 rounds of 5 ms make about ten seconds. Frames have to run while waiting, because a
        // result is handed over in a frame and never outside one.
        for (int i = 0; i < 2000 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // A callback that records the response and where it ran.
    HttpClient::Callback Record() {
        // Each call overwrites the last response, so a test that sends several requests has to
        // reset it in between.
        return [this](const HttpResponse& r) {
            response = r;
            ranInFrame = runtime->InFrame();
            ranOnMainThread = std::this_thread::get_id() == mainThread;
        };
    }

    HttpServer server;
    HttpClient client;
    std::optional<HttpResponse> response;
    bool ranInFrame = false;
    bool ranOnMainThread = false;
    std::thread::id mainThread;
    std::mutex gateMutex;
    std::condition_variable gateOpen;
    bool released = false;
    // Atomic because handlers raise it on server threads while the test reads it.
    std::atomic<int> slowEntered{0};
};

TEST_F(HttpTest, FormFieldsReachTheServerInOrderAndTheReplyCompletesInAFrame) {
    client.PostForm(Url("echo"),
                    {{"Time", "2024-05-06 07:08:09"}, {"UID", "a&b"}, {"Sign", "ABC"}, {"A", "x"}}, Record());
    // No frame has run yet, so even a reply that is already there has to wait.
    EXPECT_FALSE(response) << "never completes synchronously";
    ASSERT_TRUE(FramesUntil([&] { return response.has_value(); }));
    EXPECT_TRUE(ranInFrame);
    EXPECT_TRUE(ranOnMainThread);
    EXPECT_FALSE(response->isError) << response->error;
    EXPECT_EQ(response->status, 200);
    auto reply = engine::ParseJson(response->text);
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["method"], "POST");
    // "A" stays last, where sorting by name would have put it first.
    EXPECT_EQ((*reply)["fields"].dump(),
              R"([["Time","2024-05-06 07:08:09"],["UID","a&b"],["Sign","ABC"],["A","x"]])");
}

TEST_F(HttpTest, EmptyPostsAndGetsWithQueries) {
    client.PostEmpty(Url("echo"), Record());
    ASSERT_TRUE(FramesUntil([&] { return response.has_value(); }));
    auto reply = engine::ParseJson(response->text);
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["body"], "");
    EXPECT_TRUE((*reply)["fields"].empty());

    // Without this the next wait would end at once on the old response.
    response.reset();
    client.Get(Url("hello?who=%E5%8F%B0"), Record());
    ASSERT_TRUE(FramesUntil([&] { return response.has_value(); }));
    EXPECT_EQ(response->text, "hi 台");
}

TEST_F(HttpTest, ErrorStatusesSetTheErrorFlag) {
    struct Case {
        std::string path;
        bool post;
        int status;
        std::string text;
    };
    // The three errors have different sources: a handler that answers 500 itself, an exception
    // turned into a 500 whose own text is not passed on, and a path without a handler. The body is
    // kept alongside the error flag.
    for (const Case& c : {Case{"fail", true, 500, "broken"}, Case{"throw", false, 500, "internal error"},
                          Case{"missing", false, 404, "not found"}}) {
        response.reset();
        if (c.post) {
            client.PostForm(Url(c.path), {}, Record());
        } else {
            client.Get(Url(c.path), Record());
        }
        ASSERT_TRUE(FramesUntil([&] { return response.has_value(); })) << c.path;
        EXPECT_TRUE(response->isError) << c.path;
        EXPECT_EQ(response->status, c.status) << c.path;
        EXPECT_EQ(response->text, c.text) << c.path;
        EXPECT_NE(response->error.find(std::to_string(c.status)), std::string::npos) << response->error;
    }
}

TEST_F(HttpTest, ATimeOutIsReportedAsAnErrorOnTheMainThread) {
    // 0.2 s is far below the ten seconds that the handler would wait, so the client gives up
    // first.
    client.SetTimeout(0.2);
    client.Get(Url("slow"), Record());
    ASSERT_TRUE(FramesUntil([&] { return response.has_value(); }));
    Release();
    EXPECT_TRUE(response->isError);
    // Status 0 marks a request that never got a reply, as opposed to one answered with an error
    // status.
    EXPECT_EQ(response->status, 0);
    EXPECT_FALSE(response->error.empty());
    EXPECT_TRUE(ranInFrame);
    EXPECT_TRUE(ranOnMainThread);
}

TEST_F(HttpTest, AReplyAboveTheBoundFailsAndIsNotKept) {
    client.SetMaxReplyBytes(1000);
    // The bound itself is allowed: 1000 bytes pass and 1001 fail. A refused reply leaves the text
    // empty instead of cut off at the bound.
    for (int size : {1000, 1001, 5'000'000}) {
        response.reset();
        client.Get(Url("size?n=" + std::to_string(size)), Record());
        ASSERT_TRUE(FramesUntil([&] { return response.has_value(); })) << size;
        EXPECT_EQ(response->isError, size > 1000) << size;
        EXPECT_EQ(response->text.size(), size > 1000 ? 0u : 1000u) << size;
        if (size > 1000) {
            EXPECT_NE(response->error.find("the reply is larger than 1000 bytes; it is refused"),
                      std::string::npos)
                << response->error;
        }
    }
}

TEST_F(HttpTest, TransportFailuresAndRefusedUrlsAreErrors) {
    int closedPort = 0;
    {
        // Starting a server and destroying it at the end of the block yields a port on which
        // nothing is listening any more.
        HttpServer probe;
        ASSERT_TRUE(probe.Start());
        closedPort = probe.port();
    }
    for (std::string url : {"http://127.0.0.1:" + std::to_string(closedPort) + "/",
                            std::string("http://example.com/"), std::string("ftp://127.0.0.1/")}) {
        response.reset();
        client.Get(url, Record());
        // Even a URL that is refused without touching the network reports back later, in a frame,
        // so callers have one path to handle.
        EXPECT_FALSE(response) << url;
        ASSERT_TRUE(FramesUntil([&] { return response.has_value(); })) << url;
        EXPECT_TRUE(response->isError) << url;
        EXPECT_EQ(response->status, 0) << url;
        EXPECT_TRUE(ranInFrame) << url;
    }
    // response still holds the last case of the loop, the ftp URL.
    EXPECT_NE(response->error.find("not an http or https URL"), std::string::npos);
}

class Fetcher : public engine::Behaviour {
  public:
    // url is taken by value because the routine outlives the call that starts it, and a reference
    // to the temporary string would dangle after the first co_await. client is a reference and has
    // to outlive the routine.
    engine::Routine Fetch(HttpClient& client, std::string url) {
        HttpResponse reply = co_await client.Get(url);
        text = reply.text;
        frame = engine::Time::frameCount();
    }
    std::string text;
    int64_t frame = -1;
};

TEST_F(HttpTest, RoutinesAwaitRequests) {
    auto* fetcher = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->StartCoroutine(fetcher->Fetch(client, Url("hello?who=routine")));
    ASSERT_TRUE(FramesUntil([&] { return !fetcher->text.empty(); }));
    EXPECT_EQ(fetcher->text, "hi routine");
    // FramesUntil stops right after the frame in which the text arrived, so equal counts show that
    // the routine ran in that very frame and not in an earlier one.
    EXPECT_EQ(fetcher->frame, engine::Time::frameCount());
}

TEST_F(HttpTest, DestroyingTheClientStopsRequestsInFlightWithoutTheirCallbacks) {
    bool called = false;
    // Held in an optional so that the client can be destroyed in the middle of the test.
    std::optional<HttpClient> local(std::in_place);
    auto request = local->Get(Url("slow"), [&](const HttpResponse&) { called = true; });
    // Waits for the handler to be entered; otherwise the client might be destroyed before the
    // request was under way.
    ASSERT_TRUE(FramesUntil([&] { return slowEntered == 1; }));
    local.reset();
    // The request handle stays usable after its client is gone and reports a finished, failed
    // request.
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(request.response().isError);
    // A callback left in a queue would show up in these frames.
    Frames(3);
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, AResultArrivingAfterItsRuntimeIsGoneIsDropped) {
    bool called = false;
    client.Get(Url("slow"), [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(FramesUntil([&] { return slowEntered == 1; }));
    // The request is still held at the gate here, so its result can arrive only after the runtime
    // has gone.
    runtime.reset();
    Release();
    // Plain sleeping, as there is no runtime to run frames. The count must drop to zero without
    // one, within about a second.
    for (int i = 0; i < 200 && client.InFlight() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(client.InFlight(), 0u);
    // A new runtime must not inherit the old result, so frames are run to give a stray callback
    // its chance.
    runtime = std::make_unique<engine::Runtime>();
    Frames(2);
    EXPECT_FALSE(called);
}

}  // namespace
