#pragma once
// What one HttpServer grants its clients. The defaults serve ordinary clients while slow or hostile
// ones are cut off: a request's line and headers are read by one event loop, so a client that sends
// them byte by byte holds no worker and loses its connection after requestSeconds; one address cannot
// hold more than connectionsPerAddress connections, nor all of them together more than maxConnections;
// up to `workers` requests whose head has arrived are answered at once (the rest wait their turn).
#include <cstddef>

namespace engine {

struct HttpServerLimits {
    // Threads answering requests; started as requests need them, at most this many.
    int workers = 128;
    // Connections the kernel keeps waiting for their accept.
    int backlog = 128;
    // Open connections from one client address; more are answered 503 and closed at once. 0: no bound
    // (behind a reverse proxy every connection comes from the proxy, which bounds its clients itself).
    int connectionsPerAddress = 64;
    // Open connections of all addresses together; a new one beyond it is closed at once. Kept below the
    // process's limit of open files (the server lowers it to fit, and says so).
    int maxConnections = 1024;
    // A request (its line, headers and body) and its reply must be done within this time.
    double requestSeconds = 10.0;
    // The longest wait for the next bytes of a request, and for room to write its reply.
    double readSeconds = 5.0;
    double writeSeconds = 5.0;
    // How long a kept-alive connection waits for its next request.
    double keepAliveSeconds = 1.0;
    // The request line and headers together; a longer head is answered 431.
    size_t maxHeadBytes = 64 * 1024;
    // The body a handler gets.
    size_t maxBodyBytes = 16 * 1024 * 1024;
};

}  // namespace engine
