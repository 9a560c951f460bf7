#pragma once
// The worker threads of HttpServer: a thread is started only when a connection finds none idle, up
// to a maximum; connections beyond it wait in order. Threads stay until shutdown, which lets the
// waiting connections run first.
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class HttpWorkerPool : public httplib::TaskQueue {
  public:
    explicit HttpWorkerPool(int maxWorkers);
    ~HttpWorkerPool() override;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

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
