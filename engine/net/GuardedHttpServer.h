#pragma once
// The cpp-httplib server under HttpServer, answering each connection within the budgets of
// HttpServerLimits. One event loop (epoll) accepts the connections of its own listening socket (never
// shared with another process: no SO_REUSEPORT) and reads each request's line and headers, with a
// small body that follows them, without holding a worker: a worker gets only a request whose head is
// complete, and gives its connection back to the loop to wait for the next one. At accept the loop
// bounds the open connections of each client address and of all of them together. A request has a
// deadline; before any body is read, requests are refused whose framing a proxy could read otherwise
// (RFC 9112: a length beside a transfer coding, two different lengths, a transfer coding that does
// not end in chunked), and what the client never sends and could inflate it: content encodings (a
// compressed body would be decoded into memory), other transfer codings, multipart bodies, methods
// other than GET and POST, a POST without a length, and a declared length above the body limit. A
// chunked body is read through ReadBody, which stops at the limit. Refused requests are answered and
// their connection closed.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpServerLimits.h"
#include "engine/net/HttpWorkerPool.h"

namespace engine {

class GuardedHttpServer : public httplib::Server {
  public:
    using Clock = std::chrono::steady_clock;

    explicit GuardedHttpServer(const HttpServerLimits& limits);
    ~GuardedHttpServer() override;

    // Listens on host:port (0: a free port) with the configured backlog. The bound port, or -1 with
    // error set ("address in use" when another socket holds the port).
    int Listen(const std::string& host, int port, std::string& error);
    // The event loop, on the calling thread, until Stop; then waits for the requests being answered.
    void Run();
    // From any thread.
    void Stop();

    // The body of a POST being answered, at most maxBodyBytes; false with refusal filled (413, or 400
    // for a body that ends early) when it cannot be read whole.
    bool ReadBody(const httplib::ContentReader& reader, std::string& body, httplib::Response& refusal);

    // On a worker answering a request: the time by which its reply must be written.
    static Clock::time_point RequestDeadline();

  private:
    struct Connection;
    struct AddressCount {
        int connections = 0;
    };
    // A log line said at most once a minute, with what happened since.
    struct Report {
        bool said = false;
        Clock::time_point at{};
        long since = 0;
        // Counts one more; whether the line is due now.
        bool Due(Clock::time_point now);
    };

    HandlerResponse Screen(const httplib::Request& request, httplib::Response& response) const;
    void ReadOneRequestLine();

    // The loop's steps, on its thread.
    void AcceptAll(Clock::time_point now);
    void Receive(Connection& connection, Clock::time_point now);
    bool HeadArrived(Connection& connection) const;
    void HandOver(Connection& connection);
    void TakeBack(Clock::time_point now);
    void Sweep(Clock::time_point now);
    void Close(Connection& connection);
    void Forget(Connection& connection);
    bool Admit(const std::string& address, Clock::time_point now);
    void Leave(const std::string& address);
    bool Watch(Connection& connection);
    void PauseAccepting(Clock::time_point now);

    // On a worker: answers the request whose head the loop received, then gives the connection back.
    void Answer(Connection& connection);
    void GiveBack(Connection& connection, bool keep);

    HttpServerLimits limits_;
    int listener_ = -1;
    int epoll_ = -1;
    int wake_ = -1;
    std::atomic<bool> stopping_{false};
    HttpWorkerPool pool_;

    // The loop's own.
    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections_;
    std::unordered_map<std::string, AddressCount> addresses_;
    std::unordered_map<std::string, Report> busyReports_;  // per address
    Clock::time_point acceptPausedUntil_{};
    Report fullReport_, descriptorReport_, deadlineReport_;

    // Connections the workers are done with, for the loop to wait on again (keep) or forget.
    std::mutex backMutex_;
    std::vector<std::pair<Connection*, bool>> back_;
};

}  // namespace engine
