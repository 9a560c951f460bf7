#pragma once
// The cpp-httplib server under HttpServer, answering each connection within the budgets of
// HttpServerLimits: its own listening socket (never shared with another process: no SO_REUSEPORT),
// a bound on connections per client address, a deadline per request, and refusals, before any body
// is read, of what the client never sends and could inflate it: content encodings (a compressed body
// would be decoded into memory), other transfer codings, multipart bodies, methods other than GET and
// POST, a POST without a length, and a declared length above the body limit. A chunked body is read
// through ReadBody, which stops at the limit. Refused requests are answered and their connection
// closed.
#include <httplib.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/net/HttpServerLimits.h"

namespace engine {

class HttpConnectionStream;

class GuardedHttpServer : public httplib::Server {
  public:
    explicit GuardedHttpServer(const HttpServerLimits& limits);

    // Listens on host:port (0: a free port) with the configured backlog. The bound port, or -1 with
    // error set ("address in use" when another socket holds the port).
    int Listen(const std::string& host, int port, std::string& error);

    // The body of a POST being answered, at most maxBodyBytes; false with refusal filled (413, or 400
    // for a body that ends early) when it cannot be read whole.
    bool ReadBody(const httplib::ContentReader& reader, std::string& body, httplib::Response& refusal);

  private:
    struct AddressCount {
        int connections = 0;
        bool warned = false;
    };

    bool process_and_close_socket(socket_t sock) override;
    HandlerResponse Screen(const httplib::Request& request, httplib::Response& response) const;
    // Answers kept-alive requests until the client stops, a request fails or one was refused.
    bool Serve(HttpConnectionStream& stream, bool& refused);
    void ReadOneRequestLine();
    bool Admit(const std::string& address);
    void Leave(const std::string& address);

    const HttpServerLimits limits_;
    std::mutex addressesMutex_;
    std::unordered_map<std::string, AddressCount> addresses_;
};

}  // namespace engine
