#include "engine/storage/SaveQueue.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

using Lines = std::vector<std::pair<LogLevel, std::string>>;

struct Job {
    std::filesystem::path target;
    std::string key;  // the target as an absolute, normal path: how writes of one file are matched
    std::string bytes;
    unsigned mode = 0644;
    std::vector<std::string> failureLines;
    // This write's callers, and those of the writes it replaced.
    std::vector<std::promise<SaveQueue::Outcome>> promises;
};

struct Queue {
    std::mutex mutex;
    std::condition_variable wake;      // the writer: a job was queued
    std::condition_variable progress;  // the waiters: a job was done
    std::deque<std::unique_ptr<Job>> jobs;
    std::string running;  // the key of the write under way; empty when none
    bool writer = false;  // whether this process's writer thread was started
    Lines unreported;     // failure lines for a caller's thread to log
    // Jobs queued or under way plus failure lines not yet logged: the waits' look without the lock.
    std::atomic<int> outstanding{0};
};

// The queue of this process; a forked child makes a new one (the parent's lock is held across the
// fork, and its writer thread is not in the child).
Queue*& Current() {
    static Queue* queue = new Queue;
    return queue;
}

std::string KeyOf(const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::path absolute = target.is_absolute() ? target : std::filesystem::absolute(target, error);
    return absolute.lexically_normal().native();
}

bool Busy(const Queue& queue, const std::string& key) {
    if (queue.running == key) return true;
    for (const auto& job : queue.jobs)
        if (job->key == key) return true;
    return false;
}

bool Idle(const Queue& queue) {
    return queue.jobs.empty() && queue.running.empty();
}

// Logs the failure lines the writer left, on the calling thread; lock is held on entry and released.
void Report(Queue& queue, std::unique_lock<std::mutex>& lock) {
    Lines lines = std::move(queue.unreported);
    queue.unreported.clear();
    if (!lines.empty()) queue.outstanding.fetch_sub(1);
    lock.unlock();
    for (auto& [level, text] : lines)
        Log::Write(level, text);
}

void RunWriter(Queue& queue) {
    for (;;) {
        std::unique_lock lock(queue.mutex);
        queue.wake.wait(lock, [&] { return !queue.jobs.empty(); });
        std::unique_ptr<Job> job = std::move(queue.jobs.front());
        queue.jobs.pop_front();
        queue.running = job->key;
        lock.unlock();

        Lines lines;
        SaveQueue::Outcome outcome;
        outcome.ok = AtomicFile::WriteUnqueued(job->target, job->bytes, job->mode, &outcome.written, &lines);
        if (!outcome.ok)
            for (auto& line : job->failureLines)
                lines.emplace_back(LogLevel::Error, std::move(line));
        // Set before the write counts as done: a waiter that sees the file free finds its ticket ready.
        for (auto& promise : job->promises)
            promise.set_value(outcome);

        lock.lock();
        queue.running.clear();
        if (!lines.empty()) {
            if (queue.unreported.empty()) queue.outstanding.fetch_add(1);
            for (auto& line : lines)
                queue.unreported.push_back(std::move(line));
        }
        queue.outstanding.fetch_sub(1);
        queue.progress.notify_all();
    }
}

void BeforeFork() {
    Queue& queue = *Current();
    std::unique_lock lock(queue.mutex);
    queue.progress.wait(lock, [&] { return Idle(queue); });
    lock.release();  // held across the fork; the parent lets go, the child drops the queue
}

void AfterForkInParent() {
    Current()->mutex.unlock();
}

void AfterForkInChild() {
    // The parent's queue is idle and its lock is held by no thread here: left as it is.
    Current() = new Queue;
}

void FlushAtExit() {
    SaveQueue::Flush();
}

// Starts the writer thread of this process, once; the lock is held.
void StartWriter(Queue& queue) {
    if (queue.writer) return;
    queue.writer = true;
    static std::once_flag hooks;
    std::call_once(hooks, [] {
        // The log is made before the handler is registered, so that it still stands when the handler
        // reports the last failures.
        Log::Count(LogLevel::Error);
        std::atexit(FlushAtExit);
        ::pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
    });
    std::thread(RunWriter, std::ref(queue)).detach();
}

}  // namespace

SaveQueue::Ticket SaveQueue::Write(const std::filesystem::path& target, std::string bytes, unsigned mode,
                                   std::vector<std::string> failureLines) {
    Queue& queue = *Current();
    std::promise<Outcome> promise;
    Ticket ticket = promise.get_future().share();
    std::string key = KeyOf(target);
    std::unique_lock lock(queue.mutex);
    StartWriter(queue);
    Job* waiting = nullptr;
    for (auto& job : queue.jobs)
        if (job->key == key) waiting = job.get();
    if (waiting) {
        waiting->target = target;
        waiting->bytes = std::move(bytes);
        waiting->mode = mode;
        for (auto& line : failureLines)
            if (std::find(waiting->failureLines.begin(), waiting->failureLines.end(), line) ==
                waiting->failureLines.end())
                waiting->failureLines.push_back(std::move(line));
        waiting->promises.push_back(std::move(promise));
    } else {
        auto job = std::make_unique<Job>();
        job->target = target;
        job->key = std::move(key);
        job->bytes = std::move(bytes);
        job->mode = mode;
        job->failureLines = std::move(failureLines);
        job->promises.push_back(std::move(promise));
        queue.jobs.push_back(std::move(job));
        queue.outstanding.fetch_add(1);
        queue.wake.notify_one();
    }
    if (!queue.unreported.empty()) {
        Report(queue, lock);
    }
    return ticket;
}

void SaveQueue::WaitFor(const std::filesystem::path& target) {
    Queue& queue = *Current();
    if (queue.outstanding.load() == 0) return;
    const std::string key = KeyOf(target);
    std::unique_lock lock(queue.mutex);
    queue.progress.wait(lock, [&] { return !Busy(queue, key); });
    Report(queue, lock);
}

void SaveQueue::Flush() {
    Queue& queue = *Current();
    if (queue.outstanding.load() == 0) return;
    std::unique_lock lock(queue.mutex);
    queue.progress.wait(lock, [&] { return Idle(queue); });
    Report(queue, lock);
}

bool SaveQueue::IsDone(const Ticket& ticket) {
    return !ticket.valid() || ticket.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace engine
