#pragma once
// Layout rebuilds. The canvas rebuilds pending layouts in the Input phase (before the event
// system) and in the Render phase of every frame; ForceRebuildLayoutImmediate lays out a subtree at
// once, for code that reads laid-out positions in the same frame.
namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
  public:
    // Sizes (children first), then widths and positions (parents first), then the same for heights,
    // over the subtree of `root`.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Asks for a rebuild at the next layout pass.
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void Rebuild(RectTransform* root);
};

}  // namespace engine::ui
