#pragma once
// HTTP requests that run on worker threads and complete on the main thread.
//
// Each request gets its own worker thread; its result is handed to the main thread with
// Runtime::Post, where the callback runs (guarded: an exception is logged) and awaiting routines
// resume, inside a frame. Plain HTTP is allowed only to loopback hosts; other hosts need HTTPS, whose
// certificates are verified against the system's authorities. A request that cannot be sent fails
// the same way as one that was sent: asynchronously, with isError and an error text.
//
// Destroying the client (or CancelAll) stops the transfers in flight and joins their workers; their
// callbacks no longer run and awaiting routines get an error reply. When the runtime that a request
// was made in is destroyed first, the request's result is dropped.
//
//   client.PostForm(url, {{"UID", uid}, {"Sign", sign}}, [](const HttpResponse& r) { ... });
//   HttpResponse r = co_await client.Get(url);
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTypes.h"

namespace engine {

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr double kDefaultTimeoutSeconds = 10.0;
    // Far above any reply of the game's protocol.
    static constexpr size_t kDefaultMaxReplyBytes = 1 << 20;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Applies to requests made afterwards: connecting, and each read and write of a transfer.
    void SetTimeout(double seconds);
    double timeout() const;
    // Applies to requests made afterwards: a reply whose body is larger fails ("... the reply is larger
    // than N bytes; it is refused") and is not kept.
    void SetMaxReplyBytes(size_t bytes);

    // A POST of application/x-www-form-urlencoded fields, values percent-encoded, order kept.
    HttpRequest PostForm(const std::string& url, const FormFields& fields, Callback onDone = {});
    // A POST without a body.
    HttpRequest PostEmpty(const std::string& url, Callback onDone = {});
    HttpRequest Get(const std::string& url, Callback onDone = {});

    // Requests whose worker has not finished yet.
    size_t InFlight() const;
    void CancelAll();

  private:
    struct Impl;
    HttpRequest Start(const char* method, const std::string& url, std::string body, std::string contentType,
                      Callback onDone);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
