/*
 * Feeds the HTTP library a request's bytes, from a buffer first and then from the socket, and
 * writes its reply. Reads and writes share one wait, which ends at the earliest of their own time
 * limit, the request's deadline and the server's stop. Bytes that were received but not consumed
 * stay in the buffer, from where the next request can take them.
 */
#include "engine/net/HttpConnectionStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Waits are cut into slices so that a stopping server is noticed soon.
constexpr int kSliceMilliseconds = 100;

// For an address of another family, ip becomes empty and port keeps its value.
void AddressText(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        // The port is in network byte order: 8080 is 0x1F90, which a little-endian machine would
        // read as 36895 without the swap.
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

// limits is kept by reference, so it must outlive the stream.
HttpConnectionStream::HttpConnectionStream(socket_t socket, const HttpServerLimits& limits,
                                           std::function<bool()> stopping, std::string received,
                                           Clock::time_point deadline)
    : socket_(socket),
      limits_(limits),
      stopping_(std::move(stopping)),
      buffer_(std::move(received)),
      deadline_(deadline) {}

std::string HttpConnectionStream::TakeUnread() {
    buffer_.erase(0, bufferStart_);
    bufferStart_ = 0;
    return std::move(buffer_);
}

bool HttpConnectionStream::Wait(short events, double seconds) const {
    auto until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Decided before until is clamped: with 5 seconds allowed and 2 left to the deadline, running
    // out sets timedOut_; with 8 left it does not.
    bool byDeadline = deadline_ < until;
    until = std::min(until, deadline_);
    for (;;) {
        if (stopping_ && stopping_()) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            if (byDeadline) timedOut_ = true;
            return false;
        }
        pollfd p{socket_, events, 0};
        int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, kSliceMilliseconds)));
        // Hang-ups and errors also count as ready; the recv or send that follows reports them.
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

bool HttpConnectionStream::is_readable() const {
    return bufferStart_ < buffer_.size() || Wait(POLLIN, limits_.readSeconds);
}

bool HttpConnectionStream::is_writable() const {
    return Wait(POLLOUT, limits_.writeSeconds);
}

ssize_t HttpConnectionStream::read(char* ptr, size_t size) {
    // The socket is read only when the buffer is used up, so the assign below overwrites nothing
    // unread.
    while (bufferStart_ == buffer_.size()) {
        if (!Wait(POLLIN, limits_.readSeconds)) return -1;
        char chunk[4096];
        ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
        // Each retry gets a fresh readSeconds, but the deadline still ends the loop.
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (got <= 0) return got;
        buffer_.assign(chunk, static_cast<size_t>(got));
        bufferStart_ = 0;
    }
    size_t count = std::min(size, buffer_.size() - bufferStart_);
    std::memcpy(ptr, buffer_.data() + bufferStart_, count);
    bufferStart_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t HttpConnectionStream::write(const char* ptr, size_t size) {
    for (;;) {
        if (!is_writable()) return -1;
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; the SIGPIPE would
        // end the process by default.
        ssize_t sent = ::send(socket_, ptr, size, MSG_NOSIGNAL);
        if (sent >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return sent;
    }
}

void HttpConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        AddressText(address, ip, port);
}

void HttpConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        AddressText(address, ip, port);
}

}  // namespace engine
