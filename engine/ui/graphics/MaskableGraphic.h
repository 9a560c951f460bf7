#pragma once
// A graphic that masks above it clip: Mask and RectMask2D on parent elements limit where it is
// drawn, and an element entirely outside a mask's rectangle is culled (not drawn, not hit).
#include <optional>

#include "engine/ui/graphics/Graphic.h"

namespace engine::ui {

class MaskableGraphic : public Graphic {
  public:
    MaskableGraphic() = default;
    MaskableGraphic(const MaskableGraphic& other) = default;

    bool maskable = true;

    // The visible area in the root canvas's local space: the intersection of the masks above
    // (nullopt when nothing clips this graphic).
    std::optional<Rect> ClipRect() const;
    // Entirely outside the clip area.
    bool IsCulled() const;
};

// The bounds of an element's rectangle in the local space of `space` (its corners projected).
Rect RectInSpace(const RectTransform* rect, const Transform* space);

}  // namespace engine::ui
