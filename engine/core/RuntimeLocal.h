#pragma once
// State that an engine area keeps for one Runtime (tweens, audio, input, network, ads ...): made on
// first use for the current Runtime and destroyed together with it, so every test's fresh runtime
// starts clean.
//
//   struct TweenState { explicit TweenState(Runtime&); ... };
//   TweenState& state = RuntimeLocal<TweenState>::Get();
//
// A T that declares `static constexpr FramePhase kPhase;` and `void Step();` is also stepped in that
// phase of every frame. T is destroyed at the end of the Runtime's destructor, after every object and
// routine is gone. Main thread only.
#include <memory>
#include <unordered_map>

#include "engine/core/Runtime.h"

namespace engine {

template <typename T>
class RuntimeLocal {
  public:
    static T& Get() { return Get(Runtime::Current()); }

    static T& Get(Runtime& runtime) {
        if (&runtime == lastRuntime_) return *lastInstance_;
        auto& instances = Instances();
        if (auto it = instances.find(&runtime); it != instances.end()) return Remember(&runtime, *it->second);
        auto owned = std::make_unique<T>(runtime);
        T& instance = *owned;
        instances.emplace(&runtime, std::move(owned));
        if constexpr (requires {
                          T::kPhase;
                          instance.Step();
                      }) {
            runtime.AddHook(T::kPhase, [&instance] { instance.Step(); });
        }
        runtime.AddDestroyListener([key = &runtime] { Release(key); });
        return Remember(&runtime, instance);
    }

    // The current runtime's instance, or null when it has none (or no runtime is running).
    static T* Find() {
        if (!Runtime::HasCurrent()) return nullptr;
        Runtime* runtime = &Runtime::Current();
        if (runtime == lastRuntime_) return lastInstance_;
        auto& instances = Instances();
        auto it = instances.find(runtime);
        return it == instances.end() ? nullptr : &Remember(runtime, *it->second);
    }

  private:
    // The last instance found: most look-ups in a frame are for one runtime.
    static inline Runtime* lastRuntime_ = nullptr;
    static inline T* lastInstance_ = nullptr;

    static T& Remember(Runtime* runtime, T& instance) {
        lastRuntime_ = runtime;
        lastInstance_ = &instance;
        return instance;
    }
    static void Release(Runtime* runtime) {
        if (runtime == lastRuntime_) {
            lastRuntime_ = nullptr;
            lastInstance_ = nullptr;
        }
        auto& instances = Instances();
        auto it = instances.find(runtime);
        if (it == instances.end()) return;
        // Destroyed outside the map: its destructor may look itself up.
        std::unique_ptr<T> owned = std::move(it->second);
        instances.erase(it);
        owned.reset();
    }
    static std::unordered_map<Runtime*, std::unique_ptr<T>>& Instances() {
        static std::unordered_map<Runtime*, std::unique_ptr<T>> instances;
        return instances;
    }
};

}  // namespace engine
