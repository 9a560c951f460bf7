#pragma once
// The worker threads of HttpServer: a thread is started only when a request finds none idle, up to a
// maximum; requests beyond it wait in order. Only requests whose head has arrived are queued, one at
// most per open connection, so the queue is bounded by the server's connection bound. Threads stay
// until shutdown, which lets the waiting requests run first.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class HttpWorkerPool {
  public:
    explicit HttpWorkerPool(int maxWorkers);
    ~HttpWorkerPool();
    HttpWorkerPool(const HttpWorkerPool&) = delete;
    HttpWorkerPool& operator=(const HttpWorkerPool&) = delete;

    void Enqueue(std::function<void()> job);
    // Runs what is queued, then joins the threads.
    void Shutdown();

    int Workers();

  private:
    void Work();

    const size_t maxWorkers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
