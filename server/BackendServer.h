#pragma once
// The backend service over HTTP: a POST route "/gateway/<name>" per endpoint on a loopback
// HttpServer. Requests are answered on the server's worker threads; the service serialises them.
//
//   backend::BackendServer server(dbPath, key);
//   server.Start();                       // a free loopback port
//   client.baseUrl = server.BaseUrl();    // "http://127.0.0.1:<port>/"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpServer.h"
#include "server/BackendService.h"

namespace backend {

// Called on a worker thread with each request before the service answers it (tests record them).
using RequestObserver = std::function<void(std::string_view endpoint, const Form& form)>;

// The limits the backend's HTTP server answers within: the engine's defaults, with a body limit to
// suit its small forms.
engine::HttpServerLimits BackendLimits();

// The endpoints of the service, such as "gateway/login".
const std::vector<std::string>& EndpointNames();

// Adds the service's routes to server.
void AddRoutes(engine::HttpServer& server, BackendService& service, RequestObserver observer = {});

class BackendServer {
  public:
    // Opens (or creates) the database; throws SqliteError when it cannot.
    BackendServer(const std::string& databasePath, std::string signingKey, RequestObserver observer = {});
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Listens on 127.0.0.1 (port 0: a free port); false (logged) when it cannot.
    bool Start(int port = 0);
    // Stops listening and waits for the requests being answered.
    void Stop();
    bool IsRunning() const { return http_.IsRunning(); }
    int port() const { return http_.port(); }
    std::string BaseUrl() const { return http_.BaseUrl(); }
    BackendService& service() { return service_; }

  private:
    BackendService service_;
    engine::HttpServer http_;
};

}  // namespace backend
