#pragma once
// The roles in the layout system. Layout elements report sizes (a negative value: no opinion);
// controllers set rect transforms from them. A rebuild first asks every element below a root for
// its horizontal sizes (children before parents), then lets controllers set widths (parents before
// children), then the same for heights.
namespace engine::ui {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // When several elements on one object answer, the highest priority wins.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Places and sizes the children of its element.
class ILayoutGroup : public ILayoutController {};

// Sizes its own element; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// An element its parent's layout group leaves out.
class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// A layout controller that can tell whether its settings or its children changed since it last
// laid out (settings are plain fields, so the rebuild pass asks).
class ILayoutWatcher {
  public:
    virtual ~ILayoutWatcher() = default;
    virtual bool ChangedSinceLayout() = 0;
};

// Padding of a layout group, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Where content sits inside a larger area.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace engine::ui
