#pragma once
// One accepted connection of HttpServer as cpp-httplib reads and writes it, with the budgets of
// HttpServerLimits: each request must arrive, be answered and be written within requestSeconds, no
// wait for bytes lasts longer than readSeconds (writeSeconds for room to write), and the request
// line with its headers may not exceed maxHeadBytes. A read or write past a budget fails, which
// ends the request and the connection. Reads are buffered (the request line is read byte by byte).
#include <httplib.h>

#include <array>
#include <chrono>
#include <functional>

#include "engine/net/HttpServerLimits.h"

namespace engine {

class HttpConnectionStream : public httplib::Stream {
  public:
    // stopping: true once the server is closing; waits then end early.
    HttpConnectionStream(socket_t socket, const HttpServerLimits& limits, std::function<bool()> stopping);

    // Waits up to seconds for the first bytes of a next request.
    bool WaitForRequest(double seconds);
    // Starts the budgets of a request.
    void BeginRequest();
    // The request line and headers are read; the body is bound by the handler, not the head budget.
    void EndOfHead();
    // Whether the current request ran out of time.
    bool TimedOut() const { return timedOut_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

  private:
    using Clock = std::chrono::steady_clock;
    // Polls for events for at most seconds and never past the request's deadline.
    bool Wait(short events, double seconds) const;

    socket_t socket_;
    const HttpServerLimits& limits_;
    std::function<bool()> stopping_;
    Clock::time_point deadline_ = Clock::time_point::max();
    size_t headBytesLeft_ = 0;
    bool inHead_ = false;
    mutable bool timedOut_ = false;
    std::array<char, 4096> buffer_{};
    size_t bufferStart_ = 0;
    size_t bufferEnd_ = 0;
};

}  // namespace engine
