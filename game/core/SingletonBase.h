#pragma once
// Lazily created plain singletons: Instance() makes one T, runs its Init once, and keeps it for the
// whole run. Tests start each case afresh through SingletonBaseRegistry::ResetAll.
#include <functional>
#include <memory>
#include <vector>

class SingletonBaseRegistry {
  public:
    static void Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
    // Drops every plain singleton (newest first), so the next Instance() builds a new one.
    static void ResetAll() {
        auto& resets = Resets();
        for (auto it = resets.rbegin(); it != resets.rend(); ++it)
            (*it)();
        resets.clear();
    }

  private:
    static std::vector<std::function<void()>>& Resets() {
        static std::vector<std::function<void()>> resets;
        return resets;
    }
};

template <typename T>
class SingletonBase {
  public:
    virtual ~SingletonBase() = default;

    static T& Instance() {
        if (!slot_) {
            auto made = std::make_unique<T>();
            made->Init();
            slot_ = std::move(made);
            SingletonBaseRegistry::Register([] { slot_.reset(); });
        }
        return *slot_;
    }
    static bool HasInstance() { return slot_ != nullptr; }

    virtual void Init() {}

  private:
    static inline std::unique_ptr<T> slot_;
};
