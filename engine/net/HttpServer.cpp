/*
 * Serves registered handlers over HTTP by method and exact path. Two catch-all patterns send GET
 * and POST requests to Dispatch, which looks the route up in a map under a mutex, so routes can
 * change while the server runs. Start binds on the caller's thread and then runs the loop on its
 * own thread; Stop ends the loop, joins that thread and destroys the server, in that order. Limits
 * and routes survive a Stop, so the server can be started again.
 */
#include "engine/net/HttpServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/GuardedHttpServer.h"
#include "engine/net/Url.h"

namespace engine {
namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The first match wins when a name repeats; the pointer is valid only while fields is unchanged.
const std::string* Find(const FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return &value;
    return nullptr;
}
}  // namespace

// A form field hides a query parameter of the same name even when it is empty: form a= with query
// a=1 gives an empty string.
std::string HttpServerRequest::Field(std::string_view name) const {
    if (const auto* value = Find(form, name)) return *value;
    if (const auto* value = Find(query, name)) return *value;
    return {};
}

bool HttpServerRequest::HasField(std::string_view name) const {
    return Find(form, name) || Find(query, name);
}

std::string HttpServerRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameNoCase(key, name)) return value;
    return {};
}

HttpServerResponse HttpServerResponse::Text(std::string body, int status) {
    return {status, std::move(body), "text/plain; charset=utf-8"};
}

HttpServerResponse HttpServerResponse::Json(const engine::Json& value, int status) {
    return {status, DumpJson(value), "application/json; charset=utf-8"};
}

struct HttpServer::Impl {
    HttpServerLimits limits;
    std::unique_ptr<GuardedHttpServer> server;
    std::thread thread;
    int port = 0;
    std::string host = kLoopback;
    std::mutex routesMutex;
    std::map<std::pair<std::string, std::string>, Handler> routes;

    void Dispatch(const httplib::Request& in, std::string body, httplib::Response& out) {
        // The handler is copied out so that it runs without the lock: requests don't wait for each
        // other here, a handler may add routes, and replacing a route leaves a running call
        // intact.
        Handler handler;
        {
            std::lock_guard lock(routesMutex);
            auto it = routes.find({in.method, in.path});
            if (it != routes.end()) handler = it->second;
        }
        if (!handler) {
            out.status = 404;
            out.set_content("not found", "text/plain; charset=utf-8");
            return;
        }
        HttpServerRequest request;
        request.method = in.method;
        request.path = in.path;
        request.body = std::move(body);
        request.deadline = GuardedHttpServer::RequestDeadline();
        for (const auto& [key, value] : in.headers)
            request.headers.emplace_back(key, value);
        // A prefix test, because parameters such as a charset may follow the type.
        if (request.Header("Content-Type").starts_with("application/x-www-form-urlencoded"))
            request.form = DecodeForm(request.body);
        // For the target /a?x=1, only x=1 is decoded.
        if (size_t q = in.target.find('?'); q != std::string::npos)
            request.query = DecodeForm(std::string_view(in.target).substr(q + 1));
        HttpServerResponse response;
        // The exception's text goes to the log only; the client gets a fixed message.
        try {
            response = handler(request);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("HTTP server: {} {} failed: {}", in.method, in.path, e.what()));
            response = HttpServerResponse::Text("internal error", 500);
        }
        out.status = response.status;
        out.set_content(response.body, response.contentType.c_str());
    }
};

HttpServer::HttpServer(HttpServerLimits limits) : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
}

HttpServer::~HttpServer() {
    Stop();
}

void HttpServer::Get(const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->routesMutex);
    impl_->routes[{"GET", path}] = std::move(handler);
}

void HttpServer::Post(const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->routesMutex);
    impl_->routes[{"POST", path}] = std::move(handler);
}

bool HttpServer::Start(int port, const std::string& host) {
    if (IsRunning()) {
        Log::Error("HTTP server: already running");
        return false;
    }
    // Kept local until Listen succeeds, so a failed start leaves impl_ as it was.
    auto server = std::make_unique<GuardedHttpServer>(impl_->limits);
    // Plain pointers suffice for the callbacks: Stop joins the loop's thread before the server or
    // impl_ is destroyed.
    Impl* impl = impl_.get();
    GuardedHttpServer* guarded = server.get();
    server->Get(".*",
                [impl](const httplib::Request& in, httplib::Response& out) { impl->Dispatch(in, {}, out); });
    server->Post(".*", [impl, guarded](const httplib::Request& in, httplib::Response& out,
                                       const httplib::ContentReader& reader) {
        std::string body;
        // When ReadBody returns false, no handler runs and out stays as ReadBody left it.
        if (guarded->ReadBody(reader, body, out)) impl->Dispatch(in, std::move(body), out);
    });
    std::string error;
    int bound = server->Listen(host, port, error);
    if (bound <= 0) {
        Log::Error(fmt::format("HTTP server: cannot listen on {}:{}: {}", host, port, error));
        return false;
    }
    impl_->host = host;
    GuardedHttpServer* raw = server.get();
    impl_->server = std::move(server);
    impl_->port = bound;
    // Connections wait in the listening socket's queue until the loop runs.
    impl_->thread = std::thread([raw] { raw->Run(); });
    return true;
}

void HttpServer::Stop() {
    if (!impl_->thread.joinable()) return;
    impl_->server->Stop();
    impl_->thread.join();
    impl_->server.reset();
    impl_->port = 0;
}

// The thread stays joinable from Start until Stop joins it. Start relies on this check, since
// assigning over a joinable std::thread terminates the process.
bool HttpServer::IsRunning() const {
    return impl_->thread.joinable();
}

int HttpServer::port() const {
    return impl_->port;
}

std::string HttpServer::BaseUrl() const {
    // Among numeric addresses only IPv6 ones contain a colon; the brackets keep theirs apart from
    // the port's.
    if (impl_->host.find(':') != std::string::npos)
        return fmt::format("http://[{}]:{}/", impl_->host, impl_->port);
    return fmt::format("http://{}:{}/", impl_->host, impl_->port);
}

}  // namespace engine
