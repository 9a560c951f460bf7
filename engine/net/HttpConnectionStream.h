#pragma once
// One request of a connection of HttpServer as cpp-httplib reads and writes it on a worker, with the
// budgets of HttpServerLimits: the request must be answered and written by its deadline, and no wait
// for bytes lasts longer than readSeconds (writeSeconds for room to write). A read or write past a
// budget fails, which ends the request and the connection. The event loop hands over what it has
// received (the whole head at least); what is left unread afterwards starts the next request.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/net/HttpServerLimits.h"

namespace engine {

class HttpConnectionStream : public httplib::Stream {
  public:
    using Clock = std::chrono::steady_clock;

    // stopping: true once the server is closing; waits then end early. socket is non-blocking.
    HttpConnectionStream(socket_t socket, const HttpServerLimits& limits, std::function<bool()> stopping,
                         std::string received, Clock::time_point deadline);

    // Whether the request ran out of time.
    bool TimedOut() const { return timedOut_; }
    // What arrived and was not read: the start of a next request.
    std::string TakeUnread();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

  private:
    // Polls for events for at most seconds and never past the request's deadline.
    bool Wait(short events, double seconds) const;

    socket_t socket_;
    const HttpServerLimits& limits_;
    std::function<bool()> stopping_;
    std::string buffer_;
    size_t bufferStart_ = 0;
    Clock::time_point deadline_;
    mutable bool timedOut_ = false;
};

}  // namespace engine
