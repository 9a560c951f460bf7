#pragma once
// State that an engine area keeps for each Runtime (input state, screen, cameras, UI registries).
//
// PerRuntime<T>::Get() makes the current runtime's T on first use (T is constructed with the
// Runtime&) and finds it again on later calls. The T lives as long as its Runtime: it is released
// by the Runtime's teardown, after every scene object is gone.
#include <memory>
#include <unordered_map>

#include "engine/core/Runtime.h"

namespace engine {

template <typename T>
class PerRuntime {
  public:
    static T& Get() { return Get(Runtime::Current()); }

    static T& Get(Runtime& runtime) {
        auto& map = Map();
        if (auto it = map.find(&runtime); it != map.end()) return *it->second;
        auto state = std::make_unique<T>(runtime);
        T& made = *state;
        map[&runtime] = std::move(state);
        Runtime* key = &runtime;
        runtime.AddTeardown([key] {
            // Taken out of the map first, so that the destructor cannot find it again.
            auto& states = Map();
            auto it = states.find(key);
            if (it == states.end()) return;
            auto released = std::move(it->second);
            states.erase(it);
        });
        return made;
    }

    // The current runtime's T when it already exists (no runtime, or not made yet: null).
    static T* Find() {
        if (!Runtime::HasCurrent()) return nullptr;
        auto& map = Map();
        auto it = map.find(&Runtime::Current());
        return it == map.end() ? nullptr : it->second.get();
    }

  private:
    static std::unordered_map<Runtime*, std::unique_ptr<T>>& Map() {
        static std::unordered_map<Runtime*, std::unique_ptr<T>> map;
        return map;
    }
};

}  // namespace engine
