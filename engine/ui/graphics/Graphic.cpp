/*
 * Keeps one cached mesh per graphic and rebuilds it lazily: setters and callbacks only raise a
 * flag, and mesh() does the work when it is next read. A rebuild lets OnPopulateMesh() fill a
 * VertexHelper, passes it through the active mesh effects on the object and stores the result.
 * Canvas tint and group alpha are combined in drawColor() and not in the vertices, so fades need
 * no rebuild. Raycast() ignores the mesh and asks the filters on the object and its parents.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/graphics/BaseMeshEffect.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

void Graphic::SetColor(const Color& value) {
    if (color_.r == value.r && color_.g == value.g && color_.b == value.b && color_.a == value.a) return;
    color_ = value;
    SetVerticesDirty();
}

Canvas* Graphic::canvas() const {
    return FindCanvasOf(gameObject());
}

Color Graphic::drawColor() const {
    Color c = color_ * canvasRenderer_.color;
    // Alphas multiply: a colour, a tint and a group alpha of 0.5 each draw at 0.125.
    c.a *= CanvasGroup::GroupAlpha(gameObject());
    return c;
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
}

void Graphic::SetLayoutDirty() {
    if (LayoutUtility::SeenByLayout(gameObject())) UIRegistry::MarkLayoutDirty(gameObject());
}

const UIMesh& Graphic::mesh() {
    // Comparing rectangles as well as the flag catches a size change that reached the element
    // without a callback.
    if (verticesDirty_ || !(GetPixelAdjustedRect() == builtRect_) || MeshOutOfDate()) Rebuild();
    return mesh_;
}

void Graphic::Rebuild() {
    VertexHelper vh;
    OnPopulateMesh(vh);
    // Effects run in component order and each gets the vertices the previous one left, so
    // reordering components can change the look.
    for (auto& c : gameObject()->components())
        if (auto* effect = ComponentCast<BaseMeshEffect>(c.get()); effect && effect->isActiveAndEnabled())
            effect->ModifyMesh(vh);
    vh.FillMesh(mesh_);
    builtRect_ = GetPixelAdjustedRect();
    // Cleared last, so a SetVerticesDirty() call made while building does not cause a second
    // rebuild.
    verticesDirty_ = false;
    ++rebuildCount_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    Color32 c = color_;
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect();
}

bool Graphic::Raycast(const Vector2& screenPoint, Camera* eventCamera) {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (Transform* t = transform(); t; t = t->parent()) {
        bool stopAfterThis = false;
        bool groupIgnoresParents = false;
        for (auto& component : t->gameObject()->components()) {
            // A canvas with its own sorting ends the walk, but only after the other filters on its
            // object were asked.
            if (auto* c = ComponentCast<Canvas>(component.get()); c && c->enabled() && c->overrideSorting)
                stopAfterThis = true;
            auto* filter = ComponentCast<ICanvasRaycastFilter>(component.get());
            if (!filter) continue;
            if (auto* b = component->AsBehaviour(); b && !b->isActiveAndEnabled()) continue;
            if (auto* group = ComponentCast<CanvasGroup>(component.get())) {
                // Only canvas groups are skipped here; masks and other filters higher up can still
                // reject the point.
                if (ignoreParentGroups) continue;
                if (group->ignoreParentGroups) groupIgnoresParents = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        // Applied after the component loop, so a group that ignores its parents still has its own
        // say, wherever it stands among the components.
        if (groupIgnoresParents) ignoreParentGroups = true;
        if (stopAfterThis) break;
    }
    return true;
}

void Graphic::CrossFadeColor(const Color& targetColor, float, bool, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    // Changes the tint and leaves color_ alone; a channel group that is not selected keeps its
    // current tint.
    Color c = canvasRenderer_.color;
    if (useRGB) {
        c.r = targetColor.r;
        c.g = targetColor.g;
        c.b = targetColor.b;
    }
    if (useAlpha) c.a = targetColor.a;
    canvasRenderer_.color = c;
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) {
    canvasRenderer_.color.a = alpha;
}

void Graphic::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    UIBehaviour::OnEnable();
    SetAllDirty();
}

void Graphic::OnDisable() {
    UIBehaviour::OnDisable();
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

Graphic* BaseMeshEffect::graphic() const {
    return GetComponent<Graphic>();
}

void BaseMeshEffect::SetGraphicDirty() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() {
    UIBehaviour::OnEnable();
    SetGraphicDirty();
}

void BaseMeshEffect::OnDisable() {
    UIBehaviour::OnDisable();
    // Rebuild() passes over inactive effects, so marking the mesh here is what removes this effect
    // from it.
    SetGraphicDirty();
}

}  // namespace engine::ui
