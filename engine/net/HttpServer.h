#pragma once
// A small HTTP server, on the loopback interface unless told otherwise, for tests and the game's own
// backend.
//
// Handlers run on the server's worker threads, not on the engine's main thread; they must guard
// whatever they share. Routes may be added at any time. Unknown routes answer 404; a handler that
// throws answers 500 (and is logged). Slow, idle and oversized requests are cut off within the limits
// (HttpServerLimits) without holding a handler's thread; a port already in use is never shared.
//
//   HttpServer server;
//   server.Post("/gateway/login", [](const HttpServerRequest& r) {
//       return HttpServerResponse::Json({{"UID", r.Field("UID")}});
//   });
//   server.Start();                       // a free port
//   std::string url = server.BaseUrl() + "gateway/login";
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/net/HttpServerLimits.h"
#include "engine/net/HttpTypes.h"

namespace engine {

struct HttpServerRequest {
    std::string method;
    std::string path;
    std::string body;
    FormFields form;   // an application/x-www-form-urlencoded body, in its order
    FormFields query;  // in its order
    FormFields headers;
    // When its reply must have been written; a handler that changes something past it should undo it,
    // since the client hears nothing.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

    // The first form field of that name, else the first query parameter; empty when neither.
    std::string Field(std::string_view name) const;
    bool HasField(std::string_view name) const;
    // Case-insensitive; empty when absent.
    std::string Header(std::string_view name) const;
};

struct HttpServerResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";

    static HttpServerResponse Text(std::string body, int status = 200);
    static HttpServerResponse Json(const engine::Json& value, int status = 200);
};

class HttpServer {
  public:
    using Handler = std::function<HttpServerResponse(const HttpServerRequest&)>;

    explicit HttpServer(HttpServerLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void Get(const std::string& path, Handler handler);
    void Post(const std::string& path, Handler handler);

    static constexpr const char* kLoopback = "127.0.0.1";

    // Listens on host, a numeric IPv4 or IPv6 address (port 0: a free port). False, and a log line, when
    // it cannot (a port in use: "address in use").
    bool Start(int port = 0, const std::string& host = kLoopback);
    // Stops listening and waits for the handlers that are running.
    void Stop();
    bool IsRunning() const;
    int port() const;
    // "http://<host>:<port>/", such as "http://127.0.0.1:8080/" or "http://[::1]:8080/".
    std::string BaseUrl() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
