// The loopback server against hostile clients: refused bodies, codings and framings, the per-address
// and global connection bounds, the per-request deadline and a port that is already taken. Raw sockets send
// what no client would.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/net/HttpServer.h"
#include "support/LogCapture.h"
#include "support/RawConnection.h"

namespace {

using engine::HttpServer;
using engine::HttpServerLimits;
using engine::HttpServerRequest;
using engine::HttpServerResponse;
using test::RawConnection;

// Replies with the size of the body it got.
void AddEcho(HttpServer& server) {
    server.Post("/size", [](const HttpServerRequest& r) {
        return HttpServerResponse::Text(std::to_string(r.body.size()));
    });
    // "pong" doubles as a marker: a reply that contains it proves that a GET /ping was run.
    server.Get("/ping", [](const HttpServerRequest&) { return HttpServerResponse::Text("pong"); });
}

// Builds a chunked body: each chunk is its size in hex, the data and a line break, and a chunk of
// size zero ends the body. 4096 is written as 1000. chunkSize must not be 0, as the first chunk
// would then already be the end.
std::string Chunked(size_t chunks, size_t chunkSize) {
    std::string body;
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", chunkSize);
    std::string chunk = size + std::string(chunkSize, 'x') + "\r\n";
    for (size_t i = 0; i < chunks; ++i)
        body += chunk;
    return body + "0\r\n\r\n";
}

TEST(HttpServerGuard, RefusesWhatTheClientNeverSendsBeforeReadingItsBody) {
    HttpServerLimits limits;
    // 65536 bytes lies between the two chunked cases: 15 x 4096 = 61440 passes and 17 x 4096 =
    // 69632 does not. No length is declared there, so the server has to count while it reads.
    limits.maxBodyBytes = 64 * 1024;
    HttpServer server(limits);
    AddEcho(server);
    ASSERT_TRUE(server.Start());
    // The head is left open so that each case can add its own headers and the blank line.
    // Connection: close lets the client read to the end of the stream.
    const std::string post = "POST /size HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
        const char* reply;
    };
    // Several refusals need nothing but the head. The 70000 byte case never sends a body, so an
    // answer shows that the server did not wait for one. "deflate after identity" has no length
    // either, yet gets 415 and not 411: codings are checked first, and across repeated headers.
    const Case cases[] = {
        {"plain form",
         post + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\n\r\na=b", 200, "3"},
        {"chunked under the limit", post + "Transfer-Encoding: chunked\r\n\r\n" + Chunked(15, 4096), 200,
         "61440"},
        {"chunked over the limit", post + "Transfer-Encoding: chunked\r\n\r\n" + Chunked(17, 4096), 413, ""},
        {"gzip", post + "Content-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd", 415, ""},
        {"deflate after identity", post + "Content-Encoding: identity\r\nContent-Encoding: deflate\r\n\r\n",
         415, ""},
        {"other transfer coding", post + "Transfer-Encoding: gzip, chunked\r\n\r\n", 501, ""},
        {"multipart", post + "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 4\r\n\r\n--b-",
         415, ""},
        {"declared length over the limit", post + "Content-Length: 70000\r\n\r\n", 413, ""},
        {"bad length", post + "Content-Length: -1\r\n\r\n", 400, ""},
        {"no length", post + "\r\n", 411, ""},
        {"PUT", "PUT /size HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" + Chunked(1, 10), 405,
         ""},
    };
    for (const Case& c : cases) {
        // A new connection for each case keeps unread bytes of a refused body out of the next one.
        RawConnection connection(server.port());
        ASSERT_TRUE(connection.Connected());
        connection.Send(c.request);
        std::string reply = connection.ReadAll(5000);
        EXPECT_EQ(RawConnection::Status(reply), c.status) << c.what << ": " << reply;
        // An empty expected reply means that only the status matters.
        if (*c.reply) {
            // Including the blank line before the body makes this a match of the whole body: an
            // expected 3 does not accept 13.
            EXPECT_TRUE(reply.ends_with(std::string("\r\n\r\n") + c.reply)) << c.what << ": " << reply;
        }
    }
}

TEST(HttpServerGuard, FramingAProxyCouldReadOtherwiseIsRefusedBeforeTheBodyAndClosed) {
    // Idle connections stay open far longer than the test waits: only a refusal closes one.
    HttpServerLimits limits;
    limits.keepAliveSeconds = 30;
    HttpServer server(limits);
    AddEcho(server);
    ASSERT_TRUE(server.Start());
    // Kept-alive requests; a body read as chunked would hold a second request, which must never run.
    const std::string post = "POST /size HTTP/1.1\r\nHost: x\r\n";
    // Read as chunked, this ends after the first five bytes and the GET that follows becomes a
    // request of its own. Read with a length of 40, all 36 bytes are body. Two parties that choose
    // differently would disagree on where the next request starts.
    const std::string smuggled = "0\r\n\r\nGET /ping HTTP/1.1\r\nHost: x\r\n\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
        bool closed;
    };
    // Contradictory or unfinished framing gets 400. "gzip, chunked" is framed clearly but uses a
    // coding the server does not offer, hence 501. The last two cases set the limit of the
    // strictness: the same length given twice is no contradiction, and both leave the connection
    // open.
    const Case cases[] = {
        {"length, then transfer coding",
         post + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n" + smuggled, 400, true},
        {"transfer coding, then length",
         post + "Transfer-Encoding: chunked\r\nContent-Length: 40\r\n\r\n" + smuggled, 400, true},
        {"two different lengths", post + "Content-Length: 3\r\nContent-Length: 40\r\n\r\nabc", 400, true},
        {"chunked not last", post + "Transfer-Encoding: chunked, gzip\r\n\r\n" + smuggled, 400, true},
        {"chunked twice",
         post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n" + smuggled, 400, true},
        {"no chunked", post + "Transfer-Encoding: gzip\r\n\r\n" + smuggled, 400, true},
        {"a coding before chunked", post + "Transfer-Encoding: gzip, chunked\r\n\r\n" + smuggled, 501, true},
        {"one length twice", post + "Content-Length: 3\r\nContent-Length: 3\r\n\r\nabc", 200, false},
        {"chunked alone", post + "Transfer-Encoding: chunked\r\n\r\n" + Chunked(1, 5), 200, false},
    };
    for (const Case& c : cases) {
        RawConnection connection(server.port());
        ASSERT_TRUE(connection.Connected());
        connection.Send(c.request);
        std::string reply = connection.ReadAll(2000);
        EXPECT_EQ(RawConnection::Status(reply), c.status) << c.what << ": " << reply;
        // The hidden GET is the only possible source of a pong.
        EXPECT_EQ(reply.find("pong"), std::string::npos) << c.what << ": the body ran as a request";
        // A refused connection gets up to two seconds to close. For a kept one the wait is zero:
        // the question is whether it is open right now, after the reply has been read.
        EXPECT_EQ(connection.ClosedByServer(c.closed ? 2000 : 0), c.closed) << c.what;
    }
}

TEST(HttpServerGuard, OneAddressGetsItsBoundSlowRequestsAreCutAndOthersAreServed) {
    HttpServerLimits limits;
    // One worker: the slow requests' heads are read without it.
    limits.workers = 1;
    limits.connectionsPerAddress = 3;
    limits.requestSeconds = 1.5;
    // The header bytes below arrive far more often than once a second, so this limit on a single
    // read does not fire. Only the limit of 1.5 s on the whole request can end the slow clients.
    limits.readSeconds = 1.0;
    HttpServer server(limits);
    AddEcho(server);
    ASSERT_TRUE(server.Start());
    test::LogCapture log;

    // Five slow clients from one address, each sending its request line and then one header byte at a
    // time: three are admitted, the other two answered 503 at once.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 5; ++i) {
        // The slow clients share an address that differs from the default one used by the other
        // client below, so their bound does not count against it.
        slow.push_back(std::make_unique<RawConnection>(server.port(), "127.0.0.2"));
        ASSERT_TRUE(slow.back()->Connected());
        slow.back()->Send("GET /ping HTTP/1.1\r\n");
        // The pause lets the server take the connections in order, so that the first three are the
        // ones admitted and numbers 3 and 4 are refused.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (int i = 3; i < 5; ++i)
        EXPECT_EQ(RawConnection::Status(slow[i]->ReadAll(3000)), 503) << i;

    auto start = std::chrono::steady_clock::now();
    int closedBefore = 0;
    // 30 steps of at least 100 ms last 3 s or more, twice the deadline, so clients are served both
    // before and after the slow ones are cut.
    for (int step = 0; step < 30; ++step) {
        // Each byte lengthens a header line that never ends: the client stays active but its
        // request is never complete.
        for (int i = 0; i < 3; ++i)
            slow[i]->Send("X");
        // Another client is served at once while the slow ones hold their workers.
        RawConnection other(server.port());
        other.Send("GET /ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_TRUE(other.ReadAll(1000).ends_with("pong")) << step;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The first slow client is already at least 250 ms old when the clock starts, five pauses
        // of 50 ms. 250 + 1200 = 1450 ms is still just under the deadline of 1500 ms, so nothing
        // may have been closed yet.
        if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1200)) {
            for (int i = 0; i < 3; ++i)
                closedBefore += slow[i]->Readable(0);
        }
    }
    EXPECT_EQ(closedBefore, 0) << "a slow request keeps its connection until its deadline";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(slow[i]->ClosedByServer(5000)) << "the deadline closes slow request " << i;
    server.Stop();
    // These texts carry the address and the limits set above; changing 3 or 1.5 there means
    // changing them here.
    EXPECT_TRUE(log.Contains("127.0.0.2 holds 3 connections"));
    EXPECT_TRUE(log.Contains("took longer than 1.5 s"));
}

TEST(HttpServerGuard, ABoundOfZeroAdmitsEveryConnectionOfOneAddress) {
    // Behind a reverse proxy every connection comes from the proxy's address.
    HttpServerLimits limits;
    // Zero switches the bound off; it does not mean that no connection is allowed.
    limits.connectionsPerAddress = 0;
    HttpServer server(limits);
    AddEcho(server);
    ASSERT_TRUE(server.Start());
    std::vector<std::unique_ptr<RawConnection>> open;
    // Only the request line is sent here, so no request can finish and all 80 connections are open
    // together before the next loop completes them.
    for (int i = 0; i < 80; ++i) {
        open.push_back(std::make_unique<RawConnection>(server.port(), "127.0.0.2"));
        open.back()->Send("GET /ping HTTP/1.1\r\n");
    }
    int served = 0;
    for (auto& connection : open) {
        // The connections are finished one after another, so the later ones wait with half a
        // request until their turn comes.
        connection->Send("Host: x\r\nConnection: close\r\n\r\n");
        served += connection->ReadAll(5000).ends_with("pong");
    }
    EXPECT_EQ(served, 80);
}

TEST(HttpServerGuard, ConnectionsBeyondTheGlobalBoundAreClosedAtOnceAndReportedOnce) {
    HttpServerLimits limits;
    // The bound per address is off, so that a refusal can come only from the global one.
    limits.connectionsPerAddress = 0;
    limits.maxConnections = 4;
    limits.keepAliveSeconds = 3;
    HttpServer server(limits);
    AddEcho(server);
    ASSERT_TRUE(server.Start());
    test::LogCapture log;
    std::vector<std::unique_ptr<RawConnection>> idle;
    // These four connections send nothing: being open is enough to count. They come from two
    // addresses to show that the total is shared.
    for (int i = 0; i < 4; ++i)
        idle.push_back(std::make_unique<RawConnection>(server.port(), i % 2 ? "127.0.0.2" : "127.0.0.3"));
    // Gives the server time to take in all four, or one of the next connections could still find
    // room.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int i = 0; i < 3; ++i) {
        RawConnection beyond(server.port(), "127.0.0.4");
        beyond.Send("GET /ping HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_TRUE(beyond.ClosedByServer(1000)) << i;
        // Status 0 means that no status line came. Unlike the bound per address, which answers
        // 503, this one closes without a reply.
        EXPECT_EQ(RawConnection::Status(beyond.ReadAll(0)), 0) << i;
    }
    // Destroying the last connection closes it and should free one of the four places.
    idle.pop_back();
    // The server notices the close in its own time: a new connection is served once it has.
    bool served = false;
    // An attempt made too early is turned away like the ones before, so it is repeated for up to
    // five seconds.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         !served && std::chrono::steady_clock::now() < until;) {
        RawConnection after(server.port(), "127.0.0.4");
        after.Send("GET /ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        served = after.ReadAll(2000).ends_with("pong");
        if (!served) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(served) << "a connection that closed made room";
    size_t reports = 0;
    // At least three connections were refused, and early retries may have added more, yet a single
    // line is expected for all of them.
    for (const auto& [level, line] : log.lines)
        reports += line.find("4 connections are open, its bound") != std::string::npos;
    EXPECT_EQ(reports, 1u) << "said once a minute, not once a connection";
}

TEST(HttpServerGuard, APortInUseIsNeverShared) {
    HttpServer first, second;
    ASSERT_TRUE(first.Start());
    test::LogCapture log;
    // Without an argument Start finds a port by itself; here it is given one that is already being
    // listened on.
    EXPECT_FALSE(second.Start(first.port()));
    EXPECT_TRUE(log.Contains("address in use"));
    EXPECT_FALSE(second.IsRunning());
    first.Stop();
    // The failed start must leave the object usable. This start again picks its own port, so it
    // does not depend on the first one being free at once.
    EXPECT_TRUE(second.Start());
}

}  // namespace
