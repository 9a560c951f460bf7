#include "engine/net/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/net/HttpConnectionStream.h"
#include "engine/net/HttpWorkerPool.h"

namespace engine {
namespace {

// The connection whose request this worker thread is answering; set while it is served.
struct ConnectionState {
    bool refused = false;
};
thread_local ConnectionState* currentConnection = nullptr;

std::string PeerAddress(socket_t sock) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in&>(address).sin_addr, text, sizeof text);
    if (address.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

void Refuse(httplib::Response& response, int status, const std::string& why) {
    response.status = status;
    response.set_header("Connection", "close");
    response.set_content(why, "text/plain; charset=utf-8");
    if (currentConnection) currentConnection->refused = true;
}

// After the reply to a refused request, reads and drops a little of what the client is still sending,
// so that the reply is not lost to a reset when the socket closes.
void CloseGently(socket_t sock) {
    ::shutdown(sock, SHUT_WR);
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    char scratch[16 * 1024];
    for (size_t drained = 0; drained < 4 * 1024 * 1024;) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{sock, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        ssize_t got = ::recv(sock, scratch, sizeof scratch, 0);
        if (got <= 0) break;
        drained += static_cast<size_t>(got);
    }
}

}  // namespace

GuardedHttpServer::GuardedHttpServer(const HttpServerLimits& limits) : limits_(limits) {
    new_task_queue = [workers = limits.workers] { return new HttpWorkerPool(workers); };
    auto seconds = [](double s, auto set) {
        auto whole = static_cast<time_t>(s);
        set(whole, static_cast<time_t>((s - static_cast<double>(whole)) * 1e6));
    };
    seconds(limits.readSeconds, [this](time_t s, time_t us) { set_read_timeout(s, us); });
    seconds(limits.writeSeconds, [this](time_t s, time_t us) { set_write_timeout(s, us); });
    set_payload_max_length(limits.maxBodyBytes);
    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        return Screen(request, response);
    });
}

int GuardedHttpServer::Listen(const std::string& host, int port, std::string& error) {
    sockaddr_storage address{};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (::inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        length = sizeof *v4;
    } else if (::inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        length = sizeof *v6;
    } else {
        error = "not a numeric IPv4 or IPv6 address";
        return -1;
    }
    int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // Lets a restarted server bind while old connections linger; unlike SO_REUSEPORT it never lets two
    // servers listen on one port.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // An IPv6 address means that address alone, not the IPv4 ones mapped into it.
    if (address.ss_family == AF_INET6) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(fd, limits_.backlog) != 0) {
        error = errno == EADDRINUSE ? "address in use" : std::strerror(errno);
        ::close(fd);
        return -1;
    }
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    svr_sock_ = fd;
    ReadOneRequestLine();
    return ntohs(address.ss_family == AF_INET6 ? v6->sin6_port : v4->sin_port);
}

// cpp-httplib makes a table of methods when it first reads a request line. Reading one here, on the
// thread that starts the server and before any worker exists, makes it once for all of them: safe
// either way, but ThreadSanitizer cannot see the library's own guard (it is not instrumented) and
// would report the first workers reading the table at once. The line's version is refused right
// after the table, so no handler runs.
void GuardedHttpServer::ReadOneRequestLine() {
    static constexpr std::string_view line = "GET / HTTP/0.0\r\n\r\n";
    httplib::detail::BufferStream stream;
    stream.write(line.data(), line.size());
    bool closed = false;
    process_request(stream, true, closed, nullptr);
}

httplib::Server::HandlerResponse GuardedHttpServer::Screen(const httplib::Request& request,
                                                           httplib::Response& response) const {
    auto refuse = [&](int status, const std::string& why) {
        Log::Warningf("HTTP server: {} {} from {} refused: {}", request.method, request.path,
                      request.remote_addr, why);
        Refuse(response, status, why);
        return HandlerResponse::Handled;
    };
    if (request.method != "GET" && request.method != "POST") {
        response.set_header("Allow", "GET, POST");
        return refuse(405, "method not allowed");
    }
    for (size_t i = 0; i < request.get_header_value_count("Content-Encoding"); ++i) {
        std::string encoding = request.get_header_value("Content-Encoding", i);
        if (!encoding.empty() && ::strcasecmp(encoding.c_str(), "identity") != 0)
            return refuse(415, "content encoding \"" + encoding.substr(0, 40) + "\" not accepted");
    }
    bool chunked = false;
    for (size_t i = 0; i < request.get_header_value_count("Transfer-Encoding"); ++i) {
        std::string coding = request.get_header_value("Transfer-Encoding", i);
        if (::strcasecmp(coding.c_str(), "chunked") != 0)
            return refuse(501, "transfer coding \"" + coding.substr(0, 40) + "\" not accepted");
        chunked = true;
    }
    if (request.get_header_value("Content-Type").starts_with("multipart/"))
        return refuse(415, "multipart bodies not accepted");
    if (request.has_header("Content-Length")) {
        std::string text = request.get_header_value("Content-Length");
        size_t length = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            return refuse(400, "bad content length");
        if (length > limits_.maxBodyBytes) return refuse(413, "body too large");
    } else if (request.method == "POST" && !chunked) {
        return refuse(411, "length required");
    }
    return HandlerResponse::Unhandled;
}

bool GuardedHttpServer::ReadBody(const httplib::ContentReader& reader, std::string& body,
                                 httplib::Response& refusal) {
    bool tooLarge = false;
    bool complete = reader([&](const char* data, size_t size) {
        if (size > limits_.maxBodyBytes - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, size);
        return true;
    });
    if (complete) return true;
    body.clear();
    body.shrink_to_fit();
    Log::Warningf("HTTP server: a request body was refused: {}", tooLarge ? "too large" : "incomplete");
    Refuse(refusal, tooLarge ? 413 : 400, tooLarge ? "body too large" : "incomplete body");
    return false;
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    // A reply is written as its head and then its body: without this, the body would wait for the
    // client's delayed acknowledgement of the head (some 40 ms on every request of a kept-alive
    // connection).
    int noDelay = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    std::string address = PeerAddress(sock);
    bool ok = false;
    bool refused = false;
    if (Admit(address)) {
        HttpConnectionStream stream(sock, limits_, [this] { return svr_sock_ == INVALID_SOCKET; });
        ok = Serve(stream, refused);
        Leave(address);
    } else {
        // Answered at once, without waiting for what the client sends: a flood of these must not hold the
        // workers.
        static constexpr std::string_view busy =
            "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n"
            "Connection: close\r\n\r\nbusy\n";
        ::send(sock, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // What already arrived is dropped, so that closing sends no reset that could lose the reply.
        char scratch[16 * 1024];
        for (int i = 0; i < 4 && ::recv(sock, scratch, sizeof scratch, MSG_DONTWAIT) > 0; ++i) {
        }
        ::shutdown(sock, SHUT_WR);
    }
    if (refused) CloseGently(sock);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

bool GuardedHttpServer::Serve(HttpConnectionStream& stream, bool& refused) {
    ConnectionState state;
    currentConnection = &state;
    bool ok = false;
    for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        if (!stream.WaitForRequest(limits_.keepAliveSeconds)) break;
        stream.BeginRequest();
        bool closed = false;
        ok = process_request(stream, left == 1, closed, [&stream](httplib::Request&) { stream.EndOfHead(); });
        if (stream.TimedOut()) {
            std::string ip;
            int port = 0;
            stream.get_remote_ip_and_port(ip, port);
            Log::Warningf("HTTP server: a request from {} took longer than {} s; connection closed", ip,
                          limits_.requestSeconds);
        }
        if (!ok || closed || state.refused || stream.TimedOut()) break;
    }
    currentConnection = nullptr;
    refused = state.refused;
    return ok;
}

bool GuardedHttpServer::Admit(const std::string& address) {
    std::lock_guard lock(addressesMutex_);
    auto& count = addresses_[address];
    if (limits_.connectionsPerAddress <= 0 || count.connections < limits_.connectionsPerAddress) {
        ++count.connections;
        return true;
    }
    if (!count.warned) {
        count.warned = true;
        Log::Warningf("HTTP server: {} holds {} connections; further ones are refused while it does", address,
                      count.connections);
    }
    return false;
}

void GuardedHttpServer::Leave(const std::string& address) {
    std::lock_guard lock(addressesMutex_);
    auto it = addresses_.find(address);
    if (it != addresses_.end() && --it->second.connections <= 0) addresses_.erase(it);
}

}  // namespace engine
