/*
 * Gathers the children a group may place, turns alignment and padding into offsets, writes the
 * children's rectangles and notices when a finished layout has gone stale. In a rebuild the
 * horizontal calculation fills the child list first, derived groups then store their totals and
 * place children axis by axis, and RecordLayoutState takes a snapshot at the end.
 * ChangedSinceLayout compares the present state with that snapshot, so a group that never records
 * would go on being compared with an old one.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine::ui {
namespace {

// One active ignorer that answers true is enough. A disabled behaviour is passed over, so
// switching off a LayoutElement brings its object back into the layout.
bool IgnoresLayout(const GameObject* go) {
    for (auto& c : go->components()) {
        auto* ignorer = ComponentCast<ILayoutIgnorer>(c.get());
        if (!ignorer) continue;
        if (auto* b = c->AsBehaviour(); b && !b->isActiveAndEnabled()) continue;
        if (ignorer->ignoreLayout()) return true;
    }
    return false;
}

// The child as one the group places, or null.
RectTransform* PlacedChild(Transform* child) {
    auto* r = ComponentCast<RectTransform>(child);
    if (!r || !child->gameObject()->activeInHierarchy() || IgnoresLayout(child->gameObject())) return nullptr;
    return r;
}

}  // namespace

// Copies the settings only. The child list, totals and snapshot start empty, since the pointers in
// them belong to the other group's children.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : UIBehaviour(other), padding(other.padding), childAlignment(other.childAlignment) {}

// The pointers serve as identities to compare. Each is stored from a RectTransform*, and the cast
// back in CalculateLayoutInputHorizontal is valid only for that exact type.
std::vector<const void*> LayoutGroup::CurrentChildren() const {
    std::vector<const void*> out;
    for (Transform* child : transform()->children())
        if (RectTransform* r = PlacedChild(child)) out.push_back(r);
    return out;
}

// Nothing else refills the list, so the vertical steps of a rebuild work on the children found
// here.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (const void* child : CurrentChildren())
        rectChildren_.push_back(static_cast<RectTransform*>(const_cast<void*>(child)));
}

LayoutGroup::Settings LayoutGroup::SettingsKey() const {
    Settings key;
    // These take five of the sixteen slots. Add drops values past the last slot, so an override
    // has room for eleven more.
    key.Add({static_cast<float>(padding.left), static_cast<float>(padding.right),
             static_cast<float>(padding.top), static_cast<float>(padding.bottom),
             static_cast<float>(childAlignment)});
    return key;
}

namespace {
// Both counters are shared by all objects: a difference means that something changed somewhere,
// not that this group's children did.
std::pair<std::uint64_t, std::uint64_t> StructureNow() {
    return {Transform::HierarchyVersion(), GameObject::StructureVersion()};
}
}  // namespace

void LayoutGroup::RecordLayoutState() {
    laidOutChildren_ = CurrentChildren();
    childrenSeenAt_ = StructureNow();
    laidOutSettings_ = SettingsKey();
    RectTransform* rt = rectTransform();
    laidOutSize_ = rt ? rt->rect().size() : Vector2::zero;
}

// Reads the snapshot without renewing it, so after a change the answer stays true until
// RecordLayoutState runs again or the old state returns.
bool LayoutGroup::ChangedSinceLayout() {
    if (!isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    Vector2 size = rt ? rt->rect().size() : Vector2::zero;
    if (size.x != laidOutSize_.x || size.y != laidOutSize_.y) return true;
    // Asked twice a frame: the children are compared as they come, without a new list, and only
    // after something that can change them did.
    if (const auto now = StructureNow(); now != childrenSeenAt_) {
        size_t n = 0;
        for (Transform* child : transform()->children()) {
            RectTransform* r = PlacedChild(child);
            if (!r) continue;
            // The bounds test must come before the index. With A, B recorded, A, C differs at n =
            // 1 and A, B, C runs past the end at n = 2; a lone A is caught by the count after the
            // loop. A changed order counts as a change too.
            if (n == laidOutChildren_.size() || laidOutChildren_[n] != r) return true;
            ++n;
        }
        if (n != laidOutChildren_.size()) return true;
        // Reached only when the children proved equal, so later calls can skip the walk until a
        // counter moves.
        childrenSeenAt_ = now;
    }
    return SettingsKey() != laidOutSettings_;
}

// Relies on TextAnchor listing three columns per row, top row first. MiddleRight is 5: 5 % 3 = 2
// gives 1 across, 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int anchor = static_cast<int>(childAlignment);
    if (axis == 0) return static_cast<float>(anchor % 3) * 0.5f;
    return static_cast<float>(anchor / 3) * 0.5f;
}

// With width 200, padding 10 left and 30 right, and centred content of 100, the surplus is 60 and
// the start 10 + 30 = 40. Content of 200 makes the surplus -40 and the start -10, so oversized
// content spills over according to its alignment.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    RectTransform* rt = rectTransform();
    float available = rt ? rt->rect().size()[axis] : 0.0f;
    float surplus = available - required;
    float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float position, float scaleFactor) {
    if (!rect) return;
    SetChildAlongAxis(rect, axis, position, rect->sizeDelta()[axis], scaleFactor);
}

// Changes one axis and carries the other over, so width and height can be set in separate passes.
// Position is the distance to the child's near edge, while anchoredPosition refers to its pivot:
// at position 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30, as y points up. The scale
// affects only the pivot offset; the stored size stays unscaled.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float position, float size,
                                    float scaleFactor) {
    if (!rect) return;
    Vector2 sizeDelta = rect->sizeDelta();
    sizeDelta[axis] = size;
    Vector2 anchored = rect->anchoredPosition();
    anchored[axis] = axis == 0 ? position + size * rect->pivot()[axis] * scaleFactor
                               : -position - size * (1 - rect->pivot()[axis]) * scaleFactor;
    rect->SetAnchorsAndSize(Vector2::up, Vector2::up, rect->pivot(), sizeDelta, anchored);
}

void LayoutGroup::OnEnable() {
    UIBehaviour::OnEnable();
    UIRegistry::Current().AddLayoutController(this);
}

void LayoutGroup::OnDisable() {
    UIBehaviour::OnDisable();
    UIRegistry::Current().RemoveLayoutController(this);
}

}  // namespace engine::ui
