/*
 * Runs each HTTP request as a blocking transfer on a thread of its own and brings the outcome back
 * to the main thread, where its callback runs. Start checks the URL, records a job and launches
 * the worker; Transfer does the exchange, and its result travels through the runtime's channel to
 * Complete. Worker and main thread share the job's client pointer and stop flag under one mutex,
 * which is how CancelAll interrupts a transfer. The job list and the request states' results
 * belong to the main thread, and a job is freed only after its thread was joined.
 */
#include "engine/net/HttpClient.h"

#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/net/Url.h"

namespace engine {
namespace {

// Hands results from worker threads to one runtime's main thread; refuses once that runtime is gone.
class MainThreadChannel {
  public:
    explicit MainThreadChannel(Runtime* runtime) : runtime_(runtime) {}
    bool Post(std::function<void()> task) {
        // Held across the runtime's Post as well, so Close cannot return while a worker is still
        // using the pointer.
        std::lock_guard lock(mutex_);
        if (!runtime_) return false;
        runtime_->Post(std::move(task));
        return true;
    }
    void Close() {
        std::lock_guard lock(mutex_);
        runtime_ = nullptr;
    }

  private:
    std::mutex mutex_;
    Runtime* runtime_;
};

// Ties the channel to a runtime's lifetime. Workers hold their own shared_ptr, so one that
// finishes after the runtime is gone still finds a channel, and its Post returns false.
struct ChannelOwner {
    explicit ChannelOwner(Runtime& runtime) : channel(std::make_shared<MainThreadChannel>(&runtime)) {}
    ~ChannelOwner() { channel->Close(); }
    std::shared_ptr<MainThreadChannel> channel;
};

struct Job {
    std::thread thread;
    // Set as the worker's last step, so joining a job marked finished waits only for the thread to
    // exit.
    std::atomic<bool> finished{false};
    // Released on the main thread only, after the worker was joined, so that the request's callback
    // is never destroyed on the worker.
    std::shared_ptr<netdetail::RequestState> state;
    httplib::Client* client = nullptr;  // the transfer in flight; guarded by the client's mutex
    bool stop = false;                  // guarded likewise
};

struct Outgoing {
    std::string method;
    Url url;
    std::string body;
    std::string contentType;
    double timeout = HttpClient::kDefaultTimeoutSeconds;
    size_t maxReplyBytes = HttpClient::kDefaultMaxReplyBytes;
};

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.isError = true;
    response.error = std::move(error);
    return response;
}

// Settles a request at most once: whatever arrives after done is set is dropped. The callback is
// moved out of the state before it runs, so its captures are released when this returns, even if
// the caller keeps the request.
void Complete(const std::shared_ptr<netdetail::RequestState>& state, HttpResponse response) {
    if (state->done) return;
    state->done = true;
    state->response = std::move(response);
    auto callback = std::move(state->callback);
    state->callback = nullptr;
    if (callback) Runtime::Guarded(nullptr, "HTTP request callback", [&] { callback(state->response); });
}

HttpResponse Transfer(std::mutex& mutex, Job& job, const Outgoing& outgoing) {
    httplib::Client client(outgoing.url.Origin());
    if (!client.is_valid()) return Failure("cannot connect to " + outgoing.url.Origin());
    // Splits the timeout into whole seconds and the rest: 2.5 becomes 2 s and 500000 us.
    // Connecting, reading and writing each get this limit; it does not bound the transfer as a
    // whole.
    auto seconds = static_cast<time_t>(outgoing.timeout);
    auto microseconds =
        static_cast<time_t>(std::round((outgoing.timeout - static_cast<double>(seconds)) * 1e6));
    client.set_connection_timeout(seconds, microseconds);
    client.set_read_timeout(seconds, microseconds);
    client.set_write_timeout(seconds, microseconds);
    client.enable_server_certificate_verification(true);
    {
        // The flag is tested and the client published under one lock, so a cancellation is either
        // seen here or finds the pointer to stop.
        std::lock_guard lock(mutex);
        if (job.stop) return Failure("request cancelled");
        job.client = &client;
    }
    // The reply's body is taken piece by piece, so that one above the bound is cut off (by its
    // announced length, else as soon as it grows past it) instead of being held whole.
    httplib::Request request;
    request.method = outgoing.method;
    request.path = outgoing.url.target;
    if (!outgoing.body.empty()) {
        request.body = outgoing.body;
        request.headers.emplace("Content-Type", outgoing.contentType);
    }
    std::string body;
    bool tooLarge = false;
    request.response_handler = [&](const httplib::Response& head) {
        if (head.has_header("Content-Length") &&
            head.get_header_value<uint64_t>("Content-Length") > outgoing.maxReplyBytes)
            tooLarge = true;
        return !tooLarge;
    };
    request.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
        // The body never exceeds the limit, so the subtraction cannot wrap, as adding the sizes
        // could. With a limit of 10 and 8 bytes held, a piece of 2 is taken and a piece of 3 ends
        // the transfer.
        if (size > outgoing.maxReplyBytes - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, size);
        return true;
    };
    httplib::Result result = client.send(request);
    bool stopped = false;
    {
        // The pointer must be cleared before the local client is destroyed, or CancelAll could
        // call stop on a dead object.
        std::lock_guard lock(mutex);
        job.client = nullptr;
        stopped = job.stop;
    }
    // Stopping and refusing a large reply both make send fail too, so they are tested before the
    // general error to give the caller the real cause.
    if (stopped) return Failure("request cancelled");
    if (tooLarge)
        return Failure(fmt::format("{} {} failed: the reply is larger than {} bytes; it is refused",
                                   outgoing.method, outgoing.url.Origin(), outgoing.maxReplyBytes));
    if (!result)
        return Failure(fmt::format("{} {} failed: {}", outgoing.method, outgoing.url.Origin(),
                                   httplib::to_string(result.error())));
    HttpResponse response;
    response.status = result->status;
    response.text = std::move(body);
    // An HTTP error status still delivers its status and body; only a failed transfer leaves them
    // unset.
    if (response.status >= 400) {
        response.isError = true;
        response.error = fmt::format("HTTP {} {}", response.status, result->reason);
    }
    return response;
}

}  // namespace

struct HttpClient::Impl {
    std::mutex mutex;
    std::vector<std::unique_ptr<Job>> jobs;  // main thread only
    double timeout = kDefaultTimeoutSeconds;
    size_t maxReplyBytes = kDefaultMaxReplyBytes;

    // Erasing a job destroys its std::thread, which would terminate the program if it were still
    // joinable, hence the join first.
    void ReapFinished() {
        for (auto it = jobs.begin(); it != jobs.end();) {
            if ((*it)->finished) {
                (*it)->thread.join();
                it = jobs.erase(it);
            } else {
                ++it;
            }
        }
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
    CancelAll();
}

void HttpClient::SetTimeout(double seconds) {
    // Zero and negative values become one millisecond. Requests already started keep the timeout
    // they copied.
    impl_->timeout = std::max(seconds, 0.001);
}

double HttpClient::timeout() const {
    return impl_->timeout;
}

void HttpClient::SetMaxReplyBytes(size_t bytes) {
    impl_->maxReplyBytes = bytes;
}

HttpRequest HttpClient::PostForm(const std::string& url, const FormFields& fields, Callback onDone) {
    return Start("POST", url, EncodeForm(fields), "application/x-www-form-urlencoded", std::move(onDone));
}

HttpRequest HttpClient::PostEmpty(const std::string& url, Callback onDone) {
    return Start("POST", url, {}, {}, std::move(onDone));
}

HttpRequest HttpClient::Get(const std::string& url, Callback onDone) {
    return Start("GET", url, {}, {}, std::move(onDone));
}

HttpRequest HttpClient::Start(const char* method, const std::string& url, std::string body,
                              std::string contentType, Callback onDone) {
    auto state = std::make_shared<netdetail::RequestState>();
    state->callback = std::move(onDone);
    HttpRequest request(state);
    // Without a runtime there is no queue to post to, so the callback runs inside this call,
    // before the caller has the returned request.
    if (!Runtime::HasCurrent()) {
        Complete(state, Failure("no engine runtime is running"));
        return request;
    }
    std::shared_ptr<MainThreadChannel> channel = RuntimeLocal<ChannelOwner>::Get().channel;

    std::optional<Url> parsed = Url::Parse(url);
    std::string refusal;
    if (!parsed) {
        refusal = "not an http or https URL";
    } else if (parsed->scheme == "http" && !parsed->IsLoopback()) {
        refusal = "plain HTTP is allowed only to loopback hosts; " + parsed->host + " needs https";
    }
    // A refused URL creates no job or thread, so InFlight does not count it; its failure takes the
    // same route through the channel as a worker's result.
    if (!refusal.empty()) {
        channel->Post([state, response = Failure(refusal)] { Complete(state, response); });
        return request;
    }

    impl_->ReapFinished();
    auto job = std::make_unique<Job>();
    job->state = state;
    // The job is held by unique_ptr, so this address stays valid when the vector grows or other
    // jobs are erased.
    Job* raw = job.get();
    Outgoing outgoing{
        method, *parsed, std::move(body), std::move(contentType), impl_->timeout, impl_->maxReplyBytes};
    // The worker borrows the mutex and the job, which is sound because both outlive it:
    // ReapFinished and CancelAll join before erasing, and the destructor calls CancelAll.
    raw->thread = std::thread([mutex = &impl_->mutex, raw, outgoing = std::move(outgoing), channel] {
        HttpResponse response = Transfer(*mutex, *raw, outgoing);
        channel->Post([state = raw->state, response = std::move(response)] { Complete(state, response); });
        raw->finished = true;
    });
    impl_->jobs.push_back(std::move(job));
    return request;
}

size_t HttpClient::InFlight() const {
    return static_cast<size_t>(std::count_if(impl_->jobs.begin(), impl_->jobs.end(),
                                             [](const auto& job) { return !job->finished; }));
}

void HttpClient::CancelAll() {
    {
        std::lock_guard lock(impl_->mutex);
        for (auto& job : impl_->jobs) {
            job->stop = true;
            if (job->client) job->client->stop();
        }
    }
    for (auto& job : impl_->jobs) {
        if (job->thread.joinable()) job->thread.join();
        auto& state = job->state;
        // A worker may already have posted its result; setting done turns that later Complete into
        // a no-op. The callback of a cancelled request is dropped without being called.
        if (!state->done) {
            state->done = true;
            state->callback = nullptr;
            state->response = Failure("request cancelled");
        }
    }
    impl_->jobs.clear();
}

}  // namespace engine
