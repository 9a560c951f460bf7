#include "engine/net/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/net/HttpConnectionStream.h"

namespace engine {
namespace {

using Clock = GuardedHttpServer::Clock;

// The loop reads a body that follows its head up to this size before handing the request over, so that
// a slow sender of a small body holds no worker either; a larger one is read by the worker.
constexpr size_t kLoopBodyBytes = 64 * 1024;
// How often the loop looks for connections past their time.
constexpr auto kSweepInterval = std::chrono::milliseconds(100);
// How long accepting pauses when the process runs out of file descriptors.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
// Descriptors the process keeps beside its connections (database, files, logs).
constexpr int kSpareDescriptors = 64;

// The request this worker thread is answering; set while it is served.
struct ConnectionState {
    bool refused = false;
    Clock::time_point deadline = Clock::time_point::max();
};
thread_local ConnectionState* currentConnection = nullptr;

Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The values of a header in a request head (its line and header lines, each ending in CRLF).
std::vector<std::string_view> HeaderValues(std::string_view head, std::string_view name) {
    std::vector<std::string_view> values;
    size_t line = head.find("\r\n");
    while (line != std::string_view::npos && line + 2 < head.size()) {
        size_t start = line + 2;
        line = head.find("\r\n", start);
        std::string_view text = head.substr(start, line == std::string_view::npos ? head.npos : line - start);
        size_t colon = text.find(':');
        if (colon != std::string_view::npos && SameNoCase(text.substr(0, colon), name))
            values.push_back(Trim(text.substr(colon + 1)));
    }
    return values;
}

// The body the loop reads after a head: one plain length of at most kLoopBodyBytes, with no transfer
// coding and no "Expect" (whose client waits for an interim reply); else none, and the worker reads it.
size_t BodyToBuffer(std::string_view head, size_t maxBodyBytes) {
    auto lengths = HeaderValues(head, "Content-Length");
    if (lengths.size() != 1 || !HeaderValues(head, "Transfer-Encoding").empty() ||
        !HeaderValues(head, "Expect").empty())
        return 0;
    size_t length = 0;
    auto [end, ec] = std::from_chars(lengths[0].data(), lengths[0].data() + lengths[0].size(), length);
    if (ec != std::errc() || end != lengths[0].data() + lengths[0].size()) return 0;
    return length <= std::min(maxBodyBytes, kLoopBodyBytes) ? length : 0;
}

// The codings of every Transfer-Encoding header, in order.
std::vector<std::string> TransferCodings(const httplib::Request& request) {
    std::vector<std::string> codings;
    for (size_t i = 0; i < request.get_header_value_count("Transfer-Encoding"); ++i) {
        std::string value = request.get_header_value("Transfer-Encoding", i);
        std::string_view list = value;
        for (size_t start = 0; start <= list.size();) {
            size_t comma = std::min(list.find(',', start), list.size());
            codings.emplace_back(Trim(list.substr(start, comma - start)));
            start = comma + 1;
        }
    }
    return codings;
}

std::string AddressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    if (address.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

// A reply written at once, without waiting for room or for what the client sends, then the connection
// half closed; what already arrived is dropped, so that closing sends no reset that could lose it.
void AnswerAtOnce(int fd, std::string_view reply) {
    ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    char scratch[16 * 1024];
    for (int i = 0; i < 4 && ::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT) > 0; ++i) {
    }
    ::shutdown(fd, SHUT_WR);
}

constexpr auto kReportInterval = std::chrono::minutes(1);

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

bool GuardedHttpServer::Report::Due(Clock::time_point now) {
    ++since;
    if (said && now - at < kReportInterval) return false;
    said = true;
    at = now;
    return true;
}

struct GuardedHttpServer::Connection {
    int fd = -1;
    std::string address;
    // What arrived of the next request (and any after it), not yet answered.
    std::string received;
    size_t searched = 0;  // bytes of received searched for the end of the head
    size_t wanted = 0;    // the head and the body the loop reads; 0 until the head's end arrived
    bool inRequest = false;
    bool atWorker = false;
    Clock::time_point idleUntil{};  // with no request begun: closed when nothing came by then
    Clock::time_point started{};    // the first bytes of the current request
    Clock::time_point lastBytes{};
    size_t answered = 0;
    bool counted = true;  // in its address's count
};

GuardedHttpServer::GuardedHttpServer(const HttpServerLimits& limits)
    : limits_(limits), pool_(limits.workers) {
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
    // The connection bound stays below the open-file limit, with room for the rest of the process.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        int room = static_cast<int>(std::min<rlim_t>(files.rlim_cur, 1 << 30)) - kSpareDescriptors;
        if (limits_.maxConnections > room) {
            Log::Warningf("HTTP server: {} connections would not fit in the limit of {} open files; {} kept",
                          limits_.maxConnections, files.rlim_cur, std::max(room, 1));
            limits_.maxConnections = std::max(room, 1);
        }
    }
    limits_.maxConnections = std::max(limits_.maxConnections, 1);
}

GuardedHttpServer::~GuardedHttpServer() {
    for (int fd : {listener_, epoll_, wake_})
        if (fd >= 0) ::close(fd);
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
    int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || wake_ < 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    listener_ = fd;
    epoll_event listen{EPOLLIN, {.ptr = &listener_}};
    epoll_event wake{EPOLLIN, {.ptr = &wake_}};
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &listen);
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &wake);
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

void GuardedHttpServer::Stop() {
    stopping_ = true;
    uint64_t one = 1;
    if (wake_ >= 0 && ::write(wake_, &one, sizeof one) < 0) {
        // The counter is full: the loop is awake already.
    }
}

GuardedHttpServer::Clock::time_point GuardedHttpServer::RequestDeadline() {
    return currentConnection ? currentConnection->deadline : Clock::time_point::max();
}

void GuardedHttpServer::Run() {
    auto nextSweep = Clock::now();
    epoll_event events[256];
    while (!stopping_) {
        int ready = ::epoll_wait(epoll_, events, std::size(events), 50);
        auto now = Clock::now();
        for (int i = 0; i < ready; ++i) {
            void* tag = events[i].data.ptr;
            if (tag == &listener_) {
                AcceptAll(now);
            } else if (tag == &wake_) {
                uint64_t count = 0;
                if (::read(wake_, &count, sizeof count) < 0) {
                    // Nothing to read: another wake-up took it.
                }
                TakeBack(now);
            } else {
                Receive(*static_cast<Connection*>(tag), now);
            }
        }
        if (acceptPausedUntil_ != Clock::time_point{} && now >= acceptPausedUntil_) {
            acceptPausedUntil_ = {};
            epoll_event listen{EPOLLIN, {.ptr = &listener_}};
            ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &listen);
        }
        if (now >= nextSweep) {
            Sweep(now);
            nextSweep = now + kSweepInterval;
        }
    }
    ::close(listener_);
    listener_ = -1;
    std::vector<Connection*> waiting;
    for (auto& [connection, owned] : connections_)
        if (!connection->atWorker) waiting.push_back(connection);
    for (Connection* connection : waiting)
        Close(*connection);
    // The workers finish what they answer (their waits end early) and give their connections back.
    pool_.Shutdown();
    TakeBack(Clock::now());
}

void GuardedHttpServer::AcceptAll(Clock::time_point now) {
    // Connections the workers closed leave room first.
    TakeBack(now);
    for (;;) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int fd = ::accept4(listener_, reinterpret_cast<sockaddr*>(&address), &length,
                           SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                PauseAccepting(now);
            return;
        }
        if (static_cast<int>(connections_.size()) >= limits_.maxConnections) {
            if (fullReport_.Due(now)) {
                Log::Warningf(
                    "HTTP server: {} connections are open, its bound; new ones are closed at once ({} since "
                    "this was last said)",
                    limits_.maxConnections, fullReport_.since);
                fullReport_.since = 0;
            }
            ::close(fd);
            continue;
        }
        std::string text = AddressText(address);
        if (!Admit(text, now)) {
            // Answered at once, without waiting for what the client sends.
            static constexpr std::string_view busy =
                "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n"
                "Connection: close\r\n\r\nbusy\n";
            AnswerAtOnce(fd, busy);
            ::close(fd);
            continue;
        }
        // A reply is written as its head and then its body: without this, the body would wait for the
        // client's delayed acknowledgement of the head (some 40 ms on every request of a kept-alive
        // connection).
        int noDelay = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        auto owned = std::make_unique<Connection>();
        Connection& connection = *owned;
        connection.fd = fd;
        connection.address = std::move(text);
        connection.idleUntil = now + Seconds(limits_.keepAliveSeconds);
        connections_.emplace(&connection, std::move(owned));
        if (!Watch(connection)) Close(connection);
    }
}

void GuardedHttpServer::PauseAccepting(Clock::time_point now) {
    if (descriptorReport_.Due(now))
        Log::Warningf("HTTP server: out of file descriptors with {} connections open; accepting pauses",
                      connections_.size());
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_, nullptr);
    acceptPausedUntil_ = now + kAcceptPause;
}

bool GuardedHttpServer::Watch(Connection& connection) {
    epoll_event event{EPOLLIN, {.ptr = &connection}};
    return ::epoll_ctl(epoll_, EPOLL_CTL_ADD, connection.fd, &event) == 0;
}

void GuardedHttpServer::Receive(Connection& connection, Clock::time_point now) {
    for (;;) {
        size_t limit = connection.wanted ? connection.wanted : limits_.maxHeadBytes;
        if (connection.received.size() >= limit) break;
        char chunk[16 * 1024];
        ssize_t got =
            ::recv(connection.fd, chunk, std::min(sizeof chunk, limit - connection.received.size()), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (got <= 0) {
            Close(connection);  // closed or reset by the client
            return;
        }
        if (!connection.inRequest) {
            connection.inRequest = true;
            connection.started = now;
        }
        connection.lastBytes = now;
        connection.received.append(chunk, static_cast<size_t>(got));
    }
    if (HeadArrived(connection)) {
        if (connection.received.size() >= connection.wanted) HandOver(connection);
    } else if (connection.received.size() >= limits_.maxHeadBytes) {
        Log::Warningf("HTTP server: a request head from {} is longer than {} bytes; refused",
                      connection.address, limits_.maxHeadBytes);
        static constexpr std::string_view tooLong =
            "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: text/plain\r\n"
            "Content-Length: 14\r\nConnection: close\r\n\r\nhead too long\n";
        AnswerAtOnce(connection.fd, tooLong);
        Close(connection);
    }
}

bool GuardedHttpServer::HeadArrived(Connection& connection) const {
    if (connection.wanted) return true;
    std::string_view received = connection.received;
    size_t end = received.find("\r\n\r\n", connection.searched >= 3 ? connection.searched - 3 : 0);
    connection.searched = received.size();
    if (end == std::string_view::npos) return false;
    end += 4;
    connection.wanted = end + BodyToBuffer(received.substr(0, end), limits_.maxBodyBytes);
    return true;
}

void GuardedHttpServer::HandOver(Connection& connection) {
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.fd, nullptr);
    connection.atWorker = true;
    // A connection closes after its last kept-alive request: its client may connect again as soon as it
    // reads the reply, before the worker gives the connection back, so it leaves its address's count now.
    if (connection.answered + 1 >= keep_alive_max_count_) {
        Leave(connection.address);
        connection.counted = false;
    }
    pool_.Enqueue([this, &connection] { Answer(connection); });
}

void GuardedHttpServer::Sweep(Clock::time_point now) {
    std::vector<Connection*> expired;
    for (auto& [connection, owned] : connections_) {
        if (connection->atWorker) continue;
        if (!connection->inRequest) {
            if (now >= connection->idleUntil) expired.push_back(connection);
        } else if (now >= connection->started + Seconds(limits_.requestSeconds)) {
            if (deadlineReport_.Due(now)) {
                Log::Warningf(
                    "HTTP server: a request from {} took longer than {} s; connection closed ({} such "
                    "since this was last said)",
                    connection->address, limits_.requestSeconds, deadlineReport_.since);
                deadlineReport_.since = 0;
            }
            expired.push_back(connection);
        } else if (now >= connection->lastBytes + Seconds(limits_.readSeconds)) {
            expired.push_back(connection);
        }
    }
    for (Connection* connection : expired)
        Close(*connection);
    std::erase_if(busyReports_,
                  [now](const auto& entry) { return now - entry.second.at >= kReportInterval; });
}

void GuardedHttpServer::Close(Connection& connection) {
    ::close(connection.fd);  // which takes it out of the epoll set
    Forget(connection);
}

void GuardedHttpServer::Forget(Connection& connection) {
    if (connection.counted) Leave(connection.address);
    connections_.erase(&connection);
}

void GuardedHttpServer::TakeBack(Clock::time_point now) {
    std::vector<std::pair<Connection*, bool>> back;
    {
        std::lock_guard lock(backMutex_);
        back.swap(back_);
    }
    for (auto [connection, keep] : back) {
        if (!keep) {
            Forget(*connection);
            continue;
        }
        Connection& c = *connection;
        c.atWorker = false;
        c.inRequest = !c.received.empty();
        c.started = c.lastBytes = now;
        c.idleUntil = now + Seconds(limits_.keepAliveSeconds);
        c.searched = 0;
        c.wanted = 0;
        if (stopping_ || !Watch(c)) {
            Close(c);
        } else if (HeadArrived(c) && c.received.size() >= c.wanted) {
            HandOver(c);  // the next request had come with the last one
        }
    }
}

bool GuardedHttpServer::Admit(const std::string& address, Clock::time_point now) {
    auto& count = addresses_[address];
    if (limits_.connectionsPerAddress <= 0 || count.connections < limits_.connectionsPerAddress) {
        ++count.connections;
        return true;
    }
    if (Report& report = busyReports_[address]; report.Due(now)) {
        Log::Warningf("HTTP server: {} holds {} connections; further ones are refused while it does", address,
                      count.connections);
        report.since = 0;
    }
    return false;
}

void GuardedHttpServer::Leave(const std::string& address) {
    auto it = addresses_.find(address);
    if (it != addresses_.end() && --it->second.connections <= 0) addresses_.erase(it);
}

void GuardedHttpServer::Answer(Connection& connection) {
    ConnectionState state;
    state.deadline = connection.started + Seconds(limits_.requestSeconds);
    HttpConnectionStream stream(
        connection.fd, limits_, [this] { return stopping_.load(); }, std::move(connection.received),
        state.deadline);
    bool last = connection.answered + 1 >= keep_alive_max_count_;
    bool closed = false;
    currentConnection = &state;
    bool ok = process_request(stream, last, closed, nullptr);
    currentConnection = nullptr;
    if (stream.TimedOut())
        Log::Warningf("HTTP server: a request from {} took longer than {} s; connection closed",
                      connection.address, limits_.requestSeconds);
    ++connection.answered;
    bool keep = ok && !closed && !last && !state.refused && !stream.TimedOut() && !stopping_;
    if (keep) {
        connection.received = stream.TakeUnread();
    } else {
        if (state.refused) CloseGently(connection.fd);
        ::shutdown(connection.fd, SHUT_RDWR);
        ::close(connection.fd);
        connection.fd = -1;
    }
    GiveBack(connection, keep);
}

void GuardedHttpServer::GiveBack(Connection& connection, bool keep) {
    {
        std::lock_guard lock(backMutex_);
        back_.emplace_back(&connection, keep);
    }
    uint64_t one = 1;
    if (::write(wake_, &one, sizeof one) < 0) {
        // The counter is full: the loop is awake already.
    }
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
    // Framing first (RFC 9112 section 6): a request that a proxy could frame otherwise is refused before
    // anything of its body is read, and its connection closed.
    size_t lengths = request.get_header_value_count("Content-Length");
    bool chunked = request.has_header("Transfer-Encoding");
    if (chunked && lengths > 0) return refuse(400, "both a content length and a transfer coding");
    for (size_t i = 1; i < lengths; ++i)
        if (request.get_header_value("Content-Length", i) != request.get_header_value("Content-Length", 0))
            return refuse(400, "two different content lengths");
    if (chunked) {
        std::vector<std::string> codings = TransferCodings(request);
        auto isChunked = [](const std::string& coding) {
            return ::strcasecmp(coding.c_str(), "chunked") == 0;
        };
        if (!isChunked(codings.back()) || std::count_if(codings.begin(), codings.end(), isChunked) != 1)
            return refuse(400, "the transfer coding does not end in chunked, once");
        if (codings.size() > 1)
            return refuse(501, "transfer coding \"" + codings.front().substr(0, 40) + "\" not accepted");
    }
    for (size_t i = 0; i < request.get_header_value_count("Content-Encoding"); ++i) {
        std::string encoding = request.get_header_value("Content-Encoding", i);
        if (!encoding.empty() && ::strcasecmp(encoding.c_str(), "identity") != 0)
            return refuse(415, "content encoding \"" + encoding.substr(0, 40) + "\" not accepted");
    }
    if (request.get_header_value("Content-Type").starts_with("multipart/"))
        return refuse(415, "multipart bodies not accepted");
    if (lengths > 0) {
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

}  // namespace engine
