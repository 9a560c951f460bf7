/*
 * Runs jobs from one queue on threads that share a mutex, a condition variable and an idle count.
 * Enqueue adds jobs, Work takes them in order, and Shutdown joins the threads outside the lock,
 * which they need in order to finish.
 */
#include "engine/net/HttpWorkerPool.h"

#include <algorithm>

namespace engine {

HttpWorkerPool::HttpWorkerPool(int maxWorkers) : maxWorkers_(static_cast<size_t>(std::max(1, maxWorkers))) {}

HttpWorkerPool::~HttpWorkerPool() {
    Shutdown();
}

void HttpWorkerPool::Enqueue(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // A notified worker counts as idle until it wakes, but its job is still queued too: with one
    // idle worker, a second queued job starts another thread.
    if (jobs_.size() > idle_ && threads_.size() < maxWorkers_) threads_.emplace_back([this] { Work(); });
    wake_.notify_one();
}

void HttpWorkerPool::Shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (auto& thread : threads)
        thread.join();
}

int HttpWorkerPool::Workers() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(threads_.size());
}

void HttpWorkerPool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;  // stopping, and nothing is left to answer
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace engine
