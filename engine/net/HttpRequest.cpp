/*
 * Lets a routine wait on a request's done flag, and gives an empty reply for a handle without
 * state.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

const HttpResponse& HttpRequest::response() const {
    static const HttpResponse empty;
    return state_ ? state_->response : empty;
}

void HttpRequest::await_suspend(Routine::Handle awaiting) const {
    WaitUntil([state = state_] { return state->done; }).await_suspend(awaiting);
}

}  // namespace engine
