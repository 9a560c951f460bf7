#pragma once
// Timed and per-frame tasks with ids, stepped by its owner once per frame (Update).
//
// A time task runs `delay` (in its unit) of the engine's scaled time after it was added, then again
// every `delay` until it has run `count` times; count 0 repeats until removed. A frame task counts
// Update calls instead. A task runs at most once per Update. Tasks added while Update runs are first
// considered by the next Update. Replace keeps the id and starts the task over from now.
//
//   scheduler.AddTimeTask([] { ShowReward(); }, 3, TimeUnit::Second, 1);   // once, 3 s later
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class TimeUnit { Millisecond = 0, Second = 1, Minute = 2, Hour = 3, Day = 4, None = 5 };

class TimerTaskScheduler {
  public:
    using Callback = std::function<void()>;
    using LogSink = std::function<void(const std::string& line)>;

    // Runs the tasks that are due. Reads the running engine's scaled time.
    void Update();

    // Returns the task's id. TimeUnit::None is not a unit: it is logged and the delay read as milliseconds.
    int AddTimeTask(Callback callback, double delay, TimeUnit unit = TimeUnit::Millisecond, int count = 1);
    bool RemoveTimeTask(int id);
    bool ReplaceTimeTask(int id, Callback callback, double delay, TimeUnit unit = TimeUnit::Millisecond,
                         int count = 1);

    int AddFrameTask(Callback callback, int delay, int count = 1);
    bool RemoveFrameTask(int id);
    bool ReplaceFrameTask(int id, Callback callback, int delay, int count = 1);

    // Where the scheduler's own lines go (unit errors, failed tasks); nowhere when unset.
    void SetLog(LogSink sink) { log_ = std::move(sink); }

    size_t TimeTaskCount() const { return CountLive(timeTasks_) + CountLive(newTimeTasks_); }
    size_t FrameTaskCount() const { return CountLive(frameTasks_) + CountLive(newFrameTasks_); }

  private:
    struct Task {
        int id = 0;
        Callback callback;
        double delay = 0;  // milliseconds, or frames
        double due = 0;    // milliseconds of scaled time, or a frame number
        int count = 1;     // runs left; 0 forever
        bool removed = false;
    };

    static size_t CountLive(const std::vector<Task>& tasks);
    static Task* Find(std::vector<Task>& tasks, int id);
    double DelayMilliseconds(double delay, TimeUnit unit);
    double NowMilliseconds() const;
    void Run(std::vector<Task>& tasks, std::vector<Task>& added, double now);
    void Log(const std::string& line) const;

    std::vector<Task> timeTasks_, newTimeTasks_;
    std::vector<Task> frameTasks_, newFrameTasks_;
    int nextId_ = 1;
    int64_t frame_ = 0;
    LogSink log_;
};

}  // namespace engine
