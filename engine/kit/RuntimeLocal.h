#pragma once
// State of an engine area that belongs to one Runtime: made on first use for the current runtime
// and destroyed together with that runtime, so that every test's fresh runtime starts clean.
//
//   struct AdState { explicit AdState(Runtime& runtime); ... };
//   AdState& state = RuntimeLocal<AdState>::Get();
//
// Main thread only.
#include <memory>
#include <unordered_map>

#include "engine/core/Runtime.h"

namespace engine {

template <typename T>
class RuntimeLocal {
  public:
    // The current runtime's instance, made with T(Runtime&) when there is none yet.
    static T& Get() {
        Runtime& runtime = Runtime::Current();
        auto& instances = Instances();
        if (auto it = instances.find(&runtime); it != instances.end()) return *it->second;
        auto owned = std::make_unique<T>(runtime);
        T& instance = *owned;
        instances.emplace(&runtime, std::move(owned));
        runtime.AddDestroyListener([key = &runtime] { Release(key); });
        return instance;
    }

    // The current runtime's instance, or null when it has none (or no runtime is running).
    static T* Find() {
        if (!Runtime::HasCurrent()) return nullptr;
        auto& instances = Instances();
        auto it = instances.find(&Runtime::Current());
        return it == instances.end() ? nullptr : it->second.get();
    }

  private:
    static void Release(Runtime* runtime) {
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
