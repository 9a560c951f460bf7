/*
 * Puts the backend service behind an HTTP server. Each endpoint name becomes a POST route that
 * passes the form and the request's deadline to the service and returns its reply as JSON. One set
 * of limits shapes both the HTTP server and the number of store connections.
 */
#include "server/BackendServer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/res/Settings.h"

namespace backend {

engine::HttpServerLimits BackendLimits() {
    engine::HttpServerLimits limits;
    limits.maxBodyBytes = 64 * 1024;
    int perAddress = engine::Settings::GetInt(kConnectionsPerAddressSetting, limits.connectionsPerAddress);
    // Zero is accepted here because it turns the bound off; a negative value keeps the default.
    if (perAddress >= 0) {
        limits.connectionsPerAddress = perAddress;
    } else {
        engine::Log::Warningf("backend: {} {} is no bound; {} kept", kConnectionsPerAddressSetting,
                              perAddress, limits.connectionsPerAddress);
    }
    int most = engine::Settings::GetInt(kMaxConnectionsSetting, limits.maxConnections);
    // Unlike the bound per address, zero is refused here too.
    if (most > 0) {
        limits.maxConnections = most;
    } else {
        engine::Log::Warningf("backend: {} {} is no bound; {} kept", kMaxConnectionsSetting, most,
                              limits.maxConnections);
    }
    return limits;
}

const std::vector<std::string>& EndpointNames() {
    static const std::vector<std::string> names{"gateway/login",         "gateway/addPoints",
                                                "gateway/getSystemTime", "gateway/getUserRegTime",
                                                "gateway/getRewardGold", "gateway/receivePoints",
                                                "gateway/sett",          "gateway/goodsList",
                                                "gateway/exchange",      "gateway/exchangeOrderList"};
    return names;
}

void AddRoutes(engine::HttpServer& server, BackendService& service, RequestObserver observer) {
    for (const std::string& endpoint : EndpointNames()) {
        // Each handler owns copies of the observer and endpoint name but only refers to the
        // service, which must outlive the server's last request.
        server.Post("/" + endpoint, [&service, observer, endpoint](const engine::HttpServerRequest& request) {
            if (observer) observer(endpoint, request.form);
            Reply reply = service.Handle(endpoint, request.form, request.deadline);
            return engine::HttpServerResponse{reply.status, std::move(reply.body),
                                              "application/json; charset=utf-8"};
        });
    }
}

// The service is declared before the HTTP server, so it is built first and destroyed last. The
// clamp keeps connections between 1 and 16: 40 workers get 16.
BackendServer::BackendServer(const std::string& database, std::string signingKey, RequestObserver observer,
                             engine::HttpServerLimits limits)
    : service_(database, std::move(signingKey), AmountCeilings::FromSettings(),
               StoreOptions{std::clamp(limits.workers, 1, kMaxDatabaseConnections)}),
      http_(limits) {
    AddRoutes(http_, service_, std::move(observer));
}

BackendServer::~BackendServer() {
    // Stopping first lets running handlers finish while the service still exists.
    Stop();
}

bool BackendServer::Start(int port, const std::string& host) {
    return http_.Start(port, host);
}

void BackendServer::Stop() {
    http_.Stop();
}

}  // namespace backend
