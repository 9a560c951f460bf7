#pragma once
// The backend service over HTTP: a POST route "/gateway/<name>" per endpoint on an HttpServer, on the
// loopback interface unless told otherwise. Requests are answered on the server's worker threads, at
// once; each balance change is one transaction of the service's store.
//
//   backend::BackendServer server(database, key);   // an SQLite file or a "postgresql://" address
//   server.Start();                                 // a free loopback port
//   client.baseUrl = server.BaseUrl();              // "http://127.0.0.1:<port>/"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpServer.h"
#include "server/BackendService.h"

namespace backend {

// Called on a worker thread with each request before the service answers it (tests record them).
using RequestObserver = std::function<void(std::string_view endpoint, const Form& form)>;

// The setting that bounds the open connections of one client address; 0 turns the bound off (behind a
// reverse proxy, which bounds its clients itself).
inline constexpr std::string_view kConnectionsPerAddressSetting = "backendConnectionsPerAddress";

// The setting that bounds the open connections of all addresses together (1,024 unless set).
inline constexpr std::string_view kMaxConnectionsSetting = "backendMaxConnections";

// The limits the backend's HTTP server answers within: the engine's defaults, with a body limit to
// suit its small forms and the connection bounds of its settings.
engine::HttpServerLimits BackendLimits();

// The endpoints of the service, such as "gateway/login".
const std::vector<std::string>& EndpointNames();

// Adds the service's routes to server.
void AddRoutes(engine::HttpServer& server, BackendService& service, RequestObserver observer = {});

class BackendServer {
  public:
    // The most database connections one PostgreSQL store opens, however many workers answer.
    static constexpr int kMaxDatabaseConnections = 16;

    // Opens (or creates) the database and its schema; throws StoreError (SqliteError for a file) when it
    // cannot. A PostgreSQL store opens a connection per worker answering at once, up to
    // kMaxDatabaseConnections.
    BackendServer(const std::string& database, std::string signingKey, RequestObserver observer = {},
                  engine::HttpServerLimits limits = BackendLimits());
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Listens on host (127.0.0.1 unless given; port 0: a free port); false (logged) when it cannot.
    bool Start(int port = 0, const std::string& host = engine::HttpServer::kLoopback);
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
