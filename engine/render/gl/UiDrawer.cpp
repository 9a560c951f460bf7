/*
 * Turns a canvas hierarchy into triangles for the batch. Draw walks the tree with Collect, which
 * files graphics into lists by sorting order, then sorts the lists and passes each graphic to
 * DrawGraphic. That emits the graphic's own mesh, or hands over to DrawGeneratedImage when the
 * sprite has no picture and the image is not filled. Both paths put vertices in world space and
 * also give their position in the root canvas, where clipping is measured, so rootFromWorld_ has
 * to be set before any graphic is drawn. The final batch is left for the caller to flush.
 */
#include "engine/render/gl/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/GeneratedPicture.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/graphics/TextLayout.h"

namespace engine::gl {
namespace {

constexpr float kCornerRadius = 24;
constexpr float kBorder = 4;
// Six steps per quarter circle are 15 degrees each and give seven points per corner, both ends
// included.
constexpr int kCornerSegments = 6;

Vector4 ClipVector(const std::optional<Rect>& clip) {
    if (!clip) return {1, 1, 0, 0};
    return {clip->xMin(), clip->yMin(), clip->xMax(), clip->yMax()};
}

}  // namespace

void UiDrawer::Draw(ui::Canvas* root) {
    rootFromWorld_ = root->transform()->worldToLocalMatrix();
    std::vector<List> lists;
    lists.push_back({root->sortingOrder, {}});
    Collect(root->gameObject(), 0, lists);
    // Stable, so lists of equal order keep the order in which the walk met them. With the root at
    // 0 and nested canvases at 5 and -1, the drawing order is -1, 0, 5.
    std::stable_sort(lists.begin(), lists.end(),
                     [](const List& a, const List& b) { return a.order < b.order; });
    for (const List& list : lists)
        for (ui::Graphic* graphic : list.graphics)
            DrawGraphic(graphic);
}

// Depth first, a parent's graphics before its children's, so children cover their parents. The
// list is passed as an index because push_back may move the lists; it is passed by value, so an
// overriding canvas redirects its own object and subtree but not its siblings.
void UiDrawer::Collect(GameObject* object, size_t list, std::vector<List>& lists) {
    if (!object->activeInHierarchy()) return;
    if (auto* canvas = object->GetComponent<ui::Canvas>(); canvas && !canvas->isRootCanvas()) {
        // A nested canvas that is switched off hides what is below it.
        if (!canvas->enabled()) return;
        if (canvas->overrideSorting) {
            lists.push_back({canvas->sortingOrder, {}});
            list = lists.size() - 1;
        }
    }
    for (const auto& component : object->components())
        if (auto* graphic = dynamic_cast<ui::Graphic*>(component.get());
            graphic && graphic->isActiveAndEnabled())
            lists[list].graphics.push_back(graphic);
    for (Transform* child : object->transform()->children())
        Collect(child->gameObject(), list, lists);
}

void UiDrawer::DrawGraphic(ui::Graphic* graphic) {
    GameObject* object = graphic->gameObject();
    if (graphic->canvasRenderer().cull) return;
    // A mask that hides its graphic skips just this drawing; the children were collected
    // separately and are still drawn.
    for (auto* mask : object->GetComponents<ui::Mask>())
        if (mask->isActiveAndEnabled() && !mask->showMaskGraphic) return;
    std::optional<Rect> clip;
    if (auto* maskable = dynamic_cast<ui::MaskableGraphic*>(graphic)) {
        if (maskable->IsCulled()) return;
        clip = maskable->ClipRect();
    }
    Color tint = graphic->canvasRenderer().color;
    // Group alpha multiplies the renderer's alpha: 0.5 in a group of 0.5 draws at 0.25. At or
    // below 0.001 the graphic is skipped before its mesh is asked for.
    tint.a *= ui::CanvasGroup::GroupAlpha(object);
    if (tint.a <= 0.001f) return;
    const Matrix4x4 toWorld = graphic->transform()->localToWorldMatrix();

    auto* image = dynamic_cast<ui::Image*>(graphic);
    Sprite* sprite = image ? image->activeSprite() : nullptr;
    if (sprite && !sprite->HasPicture() && image->type() != ui::Image::Type::Filled) {
        DrawGeneratedImage(*image, tint, toWorld, clip);
        return;
    }
    const ui::UIMesh& mesh = graphic->mesh();
    if (mesh.indices.empty()) return;
    GlTexture texture;
    Vector2 plainUv;
    bool useUv = true;
    if (sprite && sprite->HasPicture()) {
        texture = textures_.OfSprite(*sprite);
    } else if (sprite) {
        // A filled image of a generated picture: its fill in the picture's colour.
        texture = textures_.Plain(plainUv);
        useUv = false;
        tint = tint * GeneratedLookOf(sprite->name).fill;
    } else if (const Texture* own = image ? nullptr : graphic->mainTexture()) {
        texture = textures_.Of(*own);
    } else {
        texture = textures_.Plain(plainUv);
        useUv = false;
    }
    // Mesh indices start at 0 for each graphic, so base moves them to where its vertices land in
    // the batch. Nothing may reserve or flush between here and the last triangle.
    const std::uint32_t base = batch_.Reserve(texture, BlendMode::Alpha);
    const Vector4 clipRect = ClipVector(clip);
    for (const ui::UIVertex& v : mesh.vertices) {
        QuadVertex q;
        q.position = toWorld.MultiplyPoint3x4(v.position);
        const Vector3 local = rootFromWorld_.MultiplyPoint3x4(q.position);
        q.clipPosition = {local.x, local.y};
        q.clipRect = clipRect;
        q.uv = useUv ? v.uv0 : plainUv;
        q.color = Color32(static_cast<Color>(v.color) * tint);
        batch_.AddVertex(q);
    }
    // Whole triangles only: seven indices give two triangles and the last index is ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        batch_.AddTriangle(base + static_cast<std::uint32_t>(mesh.indices[i]),
                           base + static_cast<std::uint32_t>(mesh.indices[i + 1]),
                           base + static_cast<std::uint32_t>(mesh.indices[i + 2]));
}

// Builds the panel from two filled rounded rectangles, the border colour below and the fill inset
// on top, then lays the label over them. Positions are in the image's local space at z = 0, and
// each colour, the label's too, is multiplied by the image colour and the tint.
void UiDrawer::DrawGeneratedImage(ui::Image& image, const Color& tint, const Matrix4x4& toWorld,
                                  const std::optional<Rect>& clip) {
    const Rect rect = image.DrawingRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    const GeneratedLook look = GeneratedLookOf(image.activeSprite()->name);
    const Color multiply = image.color() * tint;
    const Vector4 clipRect = ClipVector(clip);
    auto vertex = [&](const Vector2& p, const Vector2& uv, const Color& c) {
        QuadVertex q;
        q.position = toWorld.MultiplyPoint3x4({p.x, p.y, 0});
        const Vector3 local = rootFromWorld_.MultiplyPoint3x4(q.position);
        q.clipPosition = {local.x, local.y};
        q.clipRect = clipRect;
        q.uv = uv;
        q.color = Color32(c * multiply);
        batch_.AddVertex(q);
    };
    // A fan around the centre: 4 corners of 7 points make a ring of 28, with the modulo joining
    // the last point to the first. The corners run counterclockwise from the top right, each arc
    // starting where the previous one ended in angle, so the straight sides come from joining
    // neighbouring arcs.
    auto rounded = [&](const Rect& r, float radius, const Color& color) {
        Vector2 uv;
        const GlTexture texture = textures_.Plain(uv);
        const std::uint32_t centre = batch_.Reserve(texture, BlendMode::Alpha);
        vertex(r.center(), uv, color);
        const Vector2 corners[4] = {{r.xMax() - radius, r.yMax() - radius},
                                    {r.xMin() + radius, r.yMax() - radius},
                                    {r.xMin() + radius, r.yMin() + radius},
                                    {r.xMax() - radius, r.yMin() + radius}};
        int count = 0;
        for (int k = 0; k < 4; ++k) {
            for (int s = 0; s <= kCornerSegments; ++s) {
                const float angle =
                    (static_cast<float>(k) + static_cast<float>(s) / kCornerSegments) * Mathf::PI / 2;
                vertex(corners[k] + Vector2(std::cos(angle), std::sin(angle)) * radius, uv, color);
                ++count;
            }
        }
        for (int i = 0; i < count; ++i)
            batch_.AddTriangle(centre, centre + 1 + static_cast<std::uint32_t>(i),
                               centre + 1 + static_cast<std::uint32_t>((i + 1) % count));
    };
    // Small panels shrink the corners so that arcs do not overlap. A 100 by 40 panel gets radius
    // min(24, 50, 20) = 20 and border 4, so the inner panel is 92 by 32 with radius 16.
    const float radius = std::min({kCornerRadius, rect.width / 2, rect.height / 2});
    const float border = std::min(kBorder, radius / 2);
    rounded(rect, radius, look.border);
    const Rect inner(rect.x + border, rect.y + border, rect.width - 2 * border, rect.height - 2 * border);
    rounded(inner, std::max(0.0f, radius - border), look.fill);

    if (!atlas_ || look.label.empty()) return;
    ui::TextSettings settings;
    settings.alignment = ui::TextAnchor::MiddleCenter;
    // A height of 100 gives 32; heights under 37.5 stay at 12 and those above 175 at 56. Best fit
    // may then go down to 8.
    settings.fontSize = static_cast<int>(std::clamp(rect.height * 0.32f, 12.0f, 56.0f));
    settings.bestFit = true;
    settings.bestFitMin = 8;
    settings.bestFitMax = settings.fontSize;
    const float inset = border + radius * 0.4f;
    const Rect labelRect(rect.x + inset, rect.y + border, rect.width - 2 * inset, rect.height - 2 * border);
    ui::Canvas* canvas = image.canvas();
    const float pixelScale = (canvas ? canvas->scaleFactor() : 1.0f) * atlas_->rasterScale;
    const auto layout = ui::LayoutText({{look.label, Color::white, settings.fontSize, true, false}},
                                       labelRect, settings, *atlas_, std::max(0.01f, pixelScale));
    // Asked for after the layout, so that glyphs the layout adds to the atlas are in the texture
    // handed back.
    const GlTexture texture = textures_.Of(*atlas_->atlas());
    const Color outline{0.05f, 0.07f, 0.12f, 0.9f};
    const float d = 2.0f;
    // Four diagonal copies form a dark outline and the centred copy comes last in white. Offsets
    // are the outer loop so that no glyph's outline covers a neighbour's white face.
    const Vector2 offsets[5] = {{d, d}, {d, -d}, {-d, d}, {-d, -d}, {0, 0}};
    for (const Vector2& offset : offsets) {
        const Color color = offset.x == 0 ? Color::white : outline;
        for (const ui::PlacedGlyph& g : layout.glyphs) {
            const std::uint32_t first = batch_.Reserve(texture, BlendMode::Alpha);
            const Rect& b = g.box;
            const Rect& uv = g.uv;
            vertex(Vector2(b.xMin(), b.yMin()) + offset, {uv.xMin(), uv.yMin()}, color);
            vertex(Vector2(b.xMin(), b.yMax()) + offset, {uv.xMin(), uv.yMax()}, color);
            vertex(Vector2(b.xMax(), b.yMax()) + offset, {uv.xMax(), uv.yMax()}, color);
            vertex(Vector2(b.xMax(), b.yMin()) + offset, {uv.xMax(), uv.yMin()}, color);
            batch_.AddQuad(first);
        }
    }
}

}  // namespace engine::gl
