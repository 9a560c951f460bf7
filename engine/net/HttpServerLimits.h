#pragma once
// What one HttpServer grants its clients. The defaults serve ordinary clients while slow or hostile
// ones are cut off: a client that sends a request byte by byte loses its connection after
// requestSeconds, one address cannot hold more than connectionsPerAddress connections, and up to
// `workers` connections are answered at once (the rest wait in the accept queue of `backlog`).
#include <cstddef>

namespace engine {

struct HttpServerLimits {
    // Threads answering connections; started as connections need them, at most this many.
    int workers = 128;
    // Connections the kernel keeps waiting for their accept.
    int backlog = 128;
    // Open connections from one client address; more are answered 503 and closed at once. 0: no bound
    // (behind a reverse proxy every connection comes from the proxy, which bounds its clients itself).
    int connectionsPerAddress = 64;
    // A request (its line, headers and body) and its reply must be done within this time.
    double requestSeconds = 10.0;
    // The longest wait for the next bytes of a request, and for room to write its reply.
    double readSeconds = 5.0;
    double writeSeconds = 5.0;
    // How long a kept-alive connection waits for its next request.
    double keepAliveSeconds = 1.0;
    // The request line and headers together.
    size_t maxHeadBytes = 64 * 1024;
    // The body a handler gets.
    size_t maxBodyBytes = 16 * 1024 * 1024;
};

}  // namespace engine
