/*
 * Keeps weak lists of the live UI components and drives them from two frame hooks, each of which
 * places root canvases and then settles layout. Layout work is tracked in two ways: a version
 * counter that asks for a full rebuild when it differs from the built one, and a short list of
 * changed objects whose layout roots are rebuilt alone. Components add and remove themselves
 * through the Add and Remove methods, while the static MarkLayoutDirty reports changes from
 * anywhere. The rebuilding_ flag makes marks raised by the layout pass itself fall away, so a
 * rebuild does not ask for another.
 */
#include "engine/ui/UIRegistry.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/LayoutInterfaces.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

UIRegistry::UIRegistry(Runtime& runtime) {
    // The input state must advance before the event system reads it.
    RuntimeLocal<InputState>::Get(runtime);
    // Canvases come first because layout works inside their rectangles, and events come last so
    // that pointer hits are tested against settled positions. The hook captures this, so the
    // registry must stay at one address while the runtime can call it.
    runtime.AddHook(FramePhase::Input, [this] {
        UpdateCanvases();
        RebuildLayoutIfDirty();
        if (EventSystem* system = FirstEventSystem()) system->Process();
    });
    runtime.AddHook(FramePhase::Render, [this] {
        UpdateCanvases();
        RebuildLayoutIfDirty();
    });
}

UIRegistry& UIRegistry::Current() {
    return RuntimeLocal<UIRegistry>::Get();
}

// Raising the counter makes it differ from builtVersion_, which the next RebuildLayoutIfDirty
// answers with a full rebuild.
void UIRegistry::MarkLayoutDirty() {
    if (auto* registry = RuntimeLocal<UIRegistry>::Find(); registry && !registry->rebuilding_)
        ++registry->layoutVersion_;
}

// A mark is dropped while a full rebuild is already pending, since that covers the object too.
// Otherwise the object is listed once, however often it reports; with 64 others listed, one more
// turns into a full mark.
void UIRegistry::MarkLayoutDirty(const GameObject* changed) {
    if (!changed) return MarkLayoutDirty();
    auto* registry = RuntimeLocal<UIRegistry>::Find();
    if (!registry || registry->rebuilding_ || registry->layoutVersion_ != registry->builtVersion_) return;
    for (const Ref<GameObject>& known : registry->changed_)
        if (known.Get() == changed) return;
    // Past a few dozen changed objects, one rebuild of everything is cheaper than finding their roots.
    if (registry->changed_.size() >= kMostChanged) return MarkLayoutDirty();
    registry->changed_.emplace_back(const_cast<GameObject*>(changed));
}

template <typename T>
std::vector<T*> UIRegistry::Live(std::vector<Ref<T>>& list) {
    // Entries whose object is gone are swept out here. The result is a separate vector, so a
    // caller may register or remove components while walking it, but its plain pointers do not
    // follow later destruction.
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    std::vector<T*> out;
    out.reserve(list.size());
    for (auto& r : list)
        out.push_back(r.Get());
    return out;
}

namespace {
// Registering twice keeps the first place in the list, and that order decides which system
// FirstEventSystem returns.
template <typename T>
void AddUnique(std::vector<Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}
// Dead entries go along with the item, and removing an item that is not listed is harmless.
template <typename T>
void RemoveItem(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}
}  // namespace

void UIRegistry::AddCanvas(Canvas* canvas) {
    AddUnique(canvases_, canvas);
    ++layoutVersion_;
}

void UIRegistry::RemoveCanvas(Canvas* canvas) {
    RemoveItem(canvases_, canvas);
}

std::vector<Canvas*> UIRegistry::Canvases() {
    return Live(canvases_);
}

std::vector<Canvas*> UIRegistry::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvases())
        if (c->isRootCanvas()) out.push_back(c);
    return out;
}

void UIRegistry::AddRaycaster(BaseRaycaster* raycaster) {
    AddUnique(raycasters_, raycaster);
}

void UIRegistry::RemoveRaycaster(BaseRaycaster* raycaster) {
    RemoveItem(raycasters_, raycaster);
}

std::vector<BaseRaycaster*> UIRegistry::Raycasters() {
    return Live(raycasters_);
}

void UIRegistry::AddEventSystem(EventSystem* system) {
    AddUnique(eventSystems_, system);
}

void UIRegistry::RemoveEventSystem(EventSystem* system) {
    RemoveItem(eventSystems_, system);
}

std::vector<EventSystem*> UIRegistry::EventSystems() {
    return Live(eventSystems_);
}

EventSystem* UIRegistry::FirstEventSystem() const {
    // Being const, this steps over dead entries instead of sweeping them.
    for (const Ref<EventSystem>& ref : eventSystems_)
        if (EventSystem* system = ref.Get()) return system;
    return nullptr;
}

// The watcher is null for a controller that does not implement ILayoutWatcher; such a controller
// has to report its changes through MarkLayoutDirty.
void UIRegistry::AddLayoutController(UIBehaviour* controller) {
    if (std::none_of(layoutControllers_.begin(), layoutControllers_.end(),
                     [controller](const LayoutController& c) { return c.behaviour.Get() == controller; }))
        layoutControllers_.push_back(
            {Ref<UIBehaviour>(controller), ComponentCast<ILayoutWatcher>(controller)});
    ++layoutVersion_;
}

void UIRegistry::RemoveLayoutController(UIBehaviour* controller) {
    std::erase_if(layoutControllers_, [controller](const LayoutController& c) {
        return !c.behaviour || c.behaviour.Get() == controller;
    });
    ++layoutVersion_;
}

void UIRegistry::UpdateCanvases() {
    // Twice a frame: read in place, by index, as a canvas's placing may enable or disable others.
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (Canvas* c = canvases_[i].Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) c->PlaceRoot();
}

// The watcher is a plain pointer into the behaviour, so the behaviour is tested first: once that
// is gone, the watcher must not be touched.
void UIRegistry::CollectChangedControllers() {
    // Asked twice a frame. The watchers only compare (the list stays as it is meanwhile, so it is
    // read in place).
    for (const LayoutController& c : layoutControllers_)
        if (c.watcher && c.behaviour && c.watcher->ChangedSinceLayout())
            MarkLayoutDirty(c.behaviour->gameObject());
}

void UIRegistry::RebuildLayoutIfDirty() {
    if (rebuilding_) return;
    // Watchers are not asked before a full rebuild, as it lays out their elements anyway. The
    // versions start at 1 and 0, so the first call takes this path.
    if (layoutVersion_ != builtVersion_) return RebuildAllLayouts();
    CollectChangedControllers();
    if (!changed_.empty()) RebuildChanged();
}

// Changes are reduced to distinct layout roots, so three changed objects in one panel cost one
// rebuild. Objects destroyed since they were marked, and those without a root, are skipped.
void UIRegistry::RebuildChanged() {
    std::vector<RectTransform*> roots;
    for (const Ref<GameObject>& ref : changed_) {
        GameObject* go = ref.Get();
        if (!go) continue;
        RectTransform* root = LayoutUtility::LayoutRoot(ComponentCast<RectTransform>(go->transform()));
        if (root && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    changed_.clear();
    rebuilding_ = true;
    for (RectTransform* root : roots)
        LayoutRebuilder::Rebuild(root);
    rebuilding_ = false;
}

void UIRegistry::RebuildAllLayouts() {
    if (rebuilding_) return;
    // One rebuild per topmost rect transform that holds a layout controller.
    std::vector<RectTransform*> roots;
    std::unordered_set<RectTransform*> seen;
    std::erase_if(layoutControllers_, [](const LayoutController& c) { return !c.behaviour; });
    for (const LayoutController& c : layoutControllers_) {
        RectTransform* r = c.behaviour->rectTransform();
        if (!r) continue;
        // Climbs to the topmost rect transform, so nested groups under one canvas share a root and
        // the set lets it in once.
        while (RectTransform* p = r->parentRect())
            r = p;
        if (seen.insert(r).second) roots.push_back(r);
    }
    rebuilding_ = true;
    for (RectTransform* root : roots)
        LayoutRebuilder::Rebuild(root);
    rebuilding_ = false;
    // Matching versions mean no full rebuild is due, and the listed changes have just been
    // covered, so they are dropped as well.
    builtVersion_ = layoutVersion_;
    changed_.clear();
}

}  // namespace engine::ui
