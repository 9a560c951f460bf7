#pragma once
// The UI state of one Runtime: its enabled canvases, raycasters, event systems and layout
// controllers, and the frame hooks that keep them going.
//
// Input phase (after the input state has advanced): root canvases follow the screen, a pending
// layout rebuild runs, then the current event system delivers this frame's pointer and key events,
// before any Start or Update of the frame. Render phase: canvases and layout again, so what is
// drawn reflects this frame's changes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::ui {

class Canvas;
class BaseRaycaster;
class EventSystem;
class ILayoutWatcher;
class UIBehaviour;

class UIRegistry {
  public:
    explicit UIRegistry(Runtime& runtime);
    UIRegistry(const UIRegistry&) = delete;
    UIRegistry& operator=(const UIRegistry&) = delete;

    static UIRegistry& Current();
    // A change that may move or resize laid-out elements; nothing without a runtime. With the
    // changed object, only the layout that object belongs to is built again.
    static void MarkLayoutDirty();
    static void MarkLayoutDirty(const GameObject* changed);

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    std::vector<Canvas*> Canvases();
    std::vector<Canvas*> RootCanvases();

    void AddRaycaster(BaseRaycaster* raycaster);
    void RemoveRaycaster(BaseRaycaster* raycaster);
    std::vector<BaseRaycaster*> Raycasters();

    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    std::vector<EventSystem*> EventSystems();
    // The first enabled event system, or null (asked in every frame: nothing is copied).
    EventSystem* FirstEventSystem() const;

    // Layout groups and size fitters (components that place or size rect transforms).
    void AddLayoutController(UIBehaviour* controller);
    void RemoveLayoutController(UIBehaviour* controller);

    void UpdateCanvases();
    void RebuildLayoutIfDirty();
    // Rebuilds every layout now.
    void RebuildAllLayouts();

  private:
    template <typename T>
    static std::vector<T*> Live(std::vector<Ref<T>>& list);
    // Adds the controllers whose children, size or settings changed since their last layout.
    void CollectChangedControllers();
    void RebuildChanged();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<BaseRaycaster>> raycasters_;
    std::vector<Ref<EventSystem>> eventSystems_;
    // Each controller with its watcher side, cast once when it registers.
    struct LayoutController {
        Ref<UIBehaviour> behaviour;
        ILayoutWatcher* watcher;
    };
    std::vector<LayoutController> layoutControllers_;
    // Objects changed since the last build, each standing for the layout it belongs to.
    static constexpr size_t kMostChanged = 64;
    std::vector<Ref<GameObject>> changed_;
    std::uint64_t layoutVersion_ = 1;
    std::uint64_t builtVersion_ = 0;
    bool rebuilding_ = false;
};

}  // namespace engine::ui
