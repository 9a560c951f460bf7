#pragma once
// The base of layout groups: they size and place their active children (leaving out those whose
// LayoutElement says ignoreLayout) inside their own rectangle minus padding, aligned by
// childAlignment, and report the size they need to their own parent. Children are anchored to the
// top left of the group while it controls them.
//
// Settings are plain fields: the canvas notices a change (or a child coming, going, switching on
// or off) at its next layout pass; LayoutRebuilder::ForceRebuildLayoutImmediate lays out at once.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine::ui {

class RectTransform;

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup, public ILayoutWatcher {
  public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }
    int layoutPriority() const override { return 0; }

    // The children it lays out, as of the last layout calculation.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    bool ChangedSinceLayout() override;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Space before the content along an axis, for content of the given size.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along an axis from childAlignment.
    float GetAlignmentOnAxis(int axis) const;
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Places a child along an axis at `position` from the group's left / top edge.
    void SetChildAlongAxis(RectTransform* rect, int axis, float position, float scaleFactor = 1.0f);
    void SetChildAlongAxis(RectTransform* rect, int axis, float position, float size, float scaleFactor);
    // Settings that affect the result, to notice changes of the plain fields.
    struct Settings {
        std::array<float, 16> values{};
        size_t count = 0;
        void Add(std::initializer_list<float> more) {
            for (float v : more)
                if (count < values.size()) values[count++] = v;
        }
        bool operator==(const Settings&) const = default;
    };
    virtual Settings SettingsKey() const;
    // Remembers what the layout was made from (call at the end of SetLayoutVertical).
    void RecordLayoutState();

  private:
    std::vector<const void*> CurrentChildren() const;

    std::vector<RectTransform*> rectChildren_;
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
    std::vector<const void*> laidOutChildren_;
    Settings laidOutSettings_;
    Vector2 laidOutSize_;
    // The hierarchy and the objects' activity and components when the children were last found
    // unchanged: until either changes, they still are.
    std::pair<std::uint64_t, std::uint64_t> childrenSeenAt_{0, 0};
};

}  // namespace engine::ui
