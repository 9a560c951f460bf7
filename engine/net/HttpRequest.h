#pragma once
// The handle of one HTTP request of HttpClient. Inside an engine Routine:
//   HttpResponse reply = co_await client.Get(url);
// resumes in the frame whose routine phase follows the reply's arrival on the main thread.
#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/net/HttpTypes.h"

namespace engine {

namespace netdetail {
// Touched on the main thread only: the worker hands its result over through Runtime::Post.
struct RequestState {
    bool done = false;
    HttpResponse response;
    std::function<void(const HttpResponse&)> callback;
};
}  // namespace netdetail

class HttpRequest {
  public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<netdetail::RequestState> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsDone() const { return !state_ || state_->done; }
    // The result once done (empty before).
    const HttpResponse& response() const;

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(Routine::Handle awaiting) const;
    HttpResponse await_resume() const { return response(); }

  private:
    std::shared_ptr<netdetail::RequestState> state_;
};

}  // namespace engine
