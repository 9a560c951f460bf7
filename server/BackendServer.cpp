#include "server/BackendServer.h"

#include <fcntl.h>
#include <unistd.h>

namespace backend {
namespace {

// The database holds the account ids, which are credentials: a new file is readable by its owner
// only (SQLite gives its journal files the same mode). O_EXCL never follows a link.
const std::string& PrivateFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    return path;
}

}  // namespace

engine::HttpServerLimits BackendLimits() {
    engine::HttpServerLimits limits;
    limits.maxBodyBytes = 64 * 1024;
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
        server.Post("/" + endpoint, [&service, observer, endpoint](const engine::HttpServerRequest& request) {
            if (observer) observer(endpoint, request.form);
            Reply reply = service.Handle(endpoint, request.form);
            return engine::HttpServerResponse{reply.status, std::move(reply.body),
                                              "application/json; charset=utf-8"};
        });
    }
}

BackendServer::BackendServer(const std::string& databasePath, std::string signingKey,
                             RequestObserver observer)
    : service_(PrivateFile(databasePath), std::move(signingKey)), http_(BackendLimits()) {
    AddRoutes(http_, service_, std::move(observer));
}

BackendServer::~BackendServer() {
    Stop();
}

bool BackendServer::Start(int port) {
    return http_.Start(port);
}

void BackendServer::Stop() {
    http_.Stop();
}

}  // namespace backend
