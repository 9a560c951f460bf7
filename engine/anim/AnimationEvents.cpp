/*
 * Keeps one table, shared by the whole process, from function name to the classes that registered
 * a method under it, and delivers clip events through it. The Register templates wrap a typed
 * method in an invoker and pass it to Add. Send looks up the event's name, picks at most one entry
 * for each behaviour of the target and runs it guarded.
 */
#include "engine/anim/AnimationEvents.h"

#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct Entry {
    std::type_index type;
    bool (*matches)(Component&);
    AnimationEvents::Invoker invoker;
};

std::unordered_map<std::string, std::vector<Entry>>& Registry() {
    static std::unordered_map<std::string, std::vector<Entry>> registry;
    return registry;
}

}  // namespace

void AnimationEvents::Add(std::string functionName, std::type_index type, bool (*matches)(Component&),
                          Invoker invoker) {
    auto& entries = Registry()[std::move(functionName)];
    for (Entry& e : entries) {
        // Registering a class again under the same name replaces its method and keeps its place in
        // the order.
        if (e.type == type) {
            e.invoker = std::move(invoker);
            return;
        }
    }
    entries.push_back({type, matches, std::move(invoker)});
}

bool AnimationEvents::IsRegistered(std::string_view functionName) {
    return Registry().contains(std::string(functionName));
}

bool AnimationEvents::Send(GameObject* target, const AnimationEvent& event) {
    if (!target) return false;
    auto it = Registry().find(event.functionName);
    if (it == Registry().end()) return false;
    // A copy, because a receiver may register methods while it runs; chosen would dangle if the
    // table's vector grew.
    const std::vector<Entry> entries = it->second;
    bool received = false;
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* behaviour : target->GetComponents<Behaviour>())
        receivers.emplace_back(behaviour);
    for (const Ref<Behaviour>& ref : receivers) {
        Behaviour* behaviour = ref.Get();
        if (!behaviour) continue;  // destroyed by an earlier receiver
        // The class's own registration first, then the first base class that registered the name.
        const Entry* chosen = nullptr;
        for (const Entry& e : entries) {
            if (e.type == std::type_index(typeid(*behaviour))) chosen = &e;
        }
        if (!chosen) {
            for (const Entry& e : entries) {
                if (e.matches(*behaviour)) {
                    chosen = &e;
                    break;
                }
            }
        }
        if (!chosen) continue;
        // Set before the call: the result tells that a receiver was found, not that its method
        // succeeded.
        received = true;
        Runtime::Guarded(behaviour, "animation event", [&] { chosen->invoker(*behaviour, event); });
        if (!target->IsAlive()) break;
    }
    return received;
}

}  // namespace engine
