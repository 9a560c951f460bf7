#pragma once
// State that an engine area keeps for each Runtime (input state, screen, cameras, UI registries).
//
// PerRuntime<T>::Get() makes the current runtime's T on first use (T is constructed with the
// Runtime&) and finds it again on later calls. The T lives as long as its Runtime: it is released
// while the Runtime is destroyed, after every scene object is gone. T's destructor must therefore
// not call back into the Runtime.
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
        auto it = map.find(&runtime);
        if (it != map.end()) return *it->second;
        auto holder = std::make_shared<Holder>(&runtime);
        T* state = holder->state.get();
        map[&runtime] = state;
        // The runtime owns its hooks: the holder goes away with the hook list.
        runtime.AddHook(FramePhase::EndOfFrame, [holder] {});
        return *state;
    }

    // The current runtime's T when it already exists (no runtime, or not made yet: null).
    static T* Find() {
        if (!Runtime::HasCurrent()) return nullptr;
        auto& map = Map();
        auto it = map.find(&Runtime::Current());
        return it == map.end() ? nullptr : it->second;
    }

  private:
    struct Holder {
        explicit Holder(Runtime* runtime) : runtime(runtime), state(std::make_unique<T>(*runtime)) {}
        ~Holder() {
            Map().erase(runtime);
            state.reset();
        }
        Runtime* runtime;
        std::unique_ptr<T> state;
    };

    static std::unordered_map<Runtime*, T*>& Map() {
        static std::unordered_map<Runtime*, T*> map;
        return map;
    }
};

}  // namespace engine
