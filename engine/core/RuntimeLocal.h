#pragma once
// Per-runtime state of an engine area (tweens, animators, audio), created on first use for the
// current Runtime and released together with it.
//
// The state object is owned by a frame hook that it registers in its Runtime: when the Runtime is
// destroyed its hooks go, and with them the state. A registry of weak pointers finds it again for
// the same Runtime. T is constructed from `Runtime&` and must provide
//   static constexpr FramePhase kPhase;  void Step();
// Step is the hook. T's destructor runs while the Runtime is being torn down: it must not call
// back into the Runtime (no RemoveHook, no Current()).
#include <memory>
#include <unordered_map>

#include "engine/core/Runtime.h"

namespace engine {

template <typename T>
class RuntimeLocal {
  public:
    // The state for the current Runtime, created when missing. Throws when no Runtime is current.
    static T& Get() { return Get(Runtime::Current()); }

    static T& Get(Runtime& runtime) {
        auto& entries = Entries();
        if (auto it = entries.find(&runtime); it != entries.end()) {
            if (auto state = it->second.lock()) return *state;
        }
        std::erase_if(entries, [](const auto& entry) { return entry.second.expired(); });
        auto state = std::make_shared<T>(runtime);
        entries[&runtime] = state;
        runtime.AddHook(T::kPhase, [state] { state->Step(); });
        return *state;
    }

    // The state for the current Runtime when it exists; null otherwise (never creates one).
    static T* Find() {
        if (!Runtime::HasCurrent()) return nullptr;
        auto& entries = Entries();
        auto it = entries.find(&Runtime::Current());
        if (it == entries.end()) return nullptr;
        auto state = it->second.lock();
        return state.get();
    }

  private:
    static std::unordered_map<Runtime*, std::weak_ptr<T>>& Entries() {
        static std::unordered_map<Runtime*, std::weak_ptr<T>> entries;
        return entries;
    }
};

}  // namespace engine
