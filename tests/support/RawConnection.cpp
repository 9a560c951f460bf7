/*
 * Holds one blocking IPv4 socket, opened and connected in the constructor and closed in the
 * destructor. Any failure on the way leaves the descriptor at -1, so callers check Connected
 * before they send or read. The two reading loops turn their timeout into one deadline and poll
 * for what is left of it before each recv, so a peer that trickles bytes cannot stretch the wait.
 */
#include "support/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace test {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point until) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    // Never negative, because poll takes a negative timeout as forever; at 0 it still reports
    // bytes that have already arrived.
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

RawConnection::RawConnection(int port, const char* sourceAddress) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, sourceAddress, &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    // The bind must come before the connect, since it fixes the address the server sees; the
    // source port stays 0, so the system picks a free one.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; the default
        // SIGPIPE would end the whole test program. A send may take only part of the bytes, hence
        // the loop.
        ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

bool RawConnection::Readable(int timeoutMs) const {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

std::string RawConnection::ReadAll(int timeoutMs) {
    std::string reply;
    auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    while (Readable(MillisecondsLeft(until))) {
        ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        reply.append(buffer, static_cast<size_t>(got));
    }
    return reply;
}

int RawConnection::Status(std::string_view reply) {
    // In "HTTP/1.1 415" the code stands at positions 9 to 11, so a shorter text has none to read.
    if (!reply.starts_with("HTTP/1.") || reply.size() < 12) return 0;
    return std::atoi(std::string(reply.substr(9, 3)).c_str());
}

bool RawConnection::ClosedByServer(int timeoutMs) {
    auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    while (Readable(MillisecondsLeft(until))) {
        // Zero is an orderly close and a negative result an error such as a reset; both count as
        // closed.
        if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
    }
    return false;
}

}  // namespace test
