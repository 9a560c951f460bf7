#pragma once
// The game-wide synchronous event bus: one ordered handler list per GameEvent.
//
// Handlers compare by (owner, member), so a component adds a handler when enabled and removes an
// equal one when disabled. Adding twice runs twice; Remove takes the last equal handler. A handler
// whose owner (an engine object) has been destroyed is skipped and dropped. Dispatch walks the list
// as it was when Tigger began; a throwing handler ends the dispatch and the exception reaches the
// raiser. Main thread only.
#include <any>
#include <functional>

#include "core/GameEvent.h"
#include "engine/core/Event.h"

class EventMgr {
  public:
    using Handler = engine::Event<const std::any&>;

    // No handler (a null owner or member) adds nothing, though the value's entry is created.
    template <typename T>
    static void Add(GameEvent type, T* owner, void (T::*member)(const std::any&)) {
        Handler& list = ListOf(type);
        if (owner && member) list.Add(owner, member);
    }
    template <typename T>
    static void Remove(GameEvent type, T* owner, void (T::*member)(const std::any&)) {
        if (!owner || !member) return;
        if (Handler* list = FindList(type)) list->Remove(owner, member);
    }
    // Handlers of the caller's own identity (the scripts use their function's identity).
    static void Add(GameEvent type, engine::HandlerKey key, std::function<void(const std::any&)> handler,
                    std::shared_ptr<engine::ObjectLife> ownerLife = nullptr);
    static void Remove(GameEvent type, const engine::HandlerKey& key);

    static void Tigger(GameEvent type, const std::any& argument = {});
    static void Clear();

    // For tests and diagnostics.
    static bool HasEntry(GameEvent type);
    static size_t HandlerCount(GameEvent type);
    // One observer told of every Tigger (with or without handlers) before its handlers run; it adds
    // no handler, so handler lists and their order stay as the game made them. Clear leaves it.
    using Tap = std::function<void(GameEvent, const std::any&)>;
    static void SetTap(Tap tap);

  private:
    // The value's list, made when missing; or null when it has none.
    static Handler& ListOf(GameEvent type);
    static Handler* FindList(GameEvent type);
    class Lists;
    static Lists& Table();
};
