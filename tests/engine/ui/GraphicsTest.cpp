/*
 * Tests what a canvas graphic shows, what a pointer can hit on it, and the mesh and text runs it
 * produces. Fixture tests build elements on the canvas, change a setting and read the result
 * without running a frame, so meshes, clipping and raycasts must be current when asked for. Hit
 * tests go through RaycastAll in screen pixels, with the canvas centre at (540, 960). Mesh checks
 * use local coordinates around the pivot. The rich text parser is static and is tested without a
 * canvas.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/Texture.h"
#include "engine/res/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Shadow.h"
#include "engine/ui/graphics/Text.h"

using namespace uitest;

namespace {

class GraphicsTest : public UITest {
  public:
    static Vector2 ScreenCenterOf(Component* c) { return ScreenCenter(c); }
    static Vector2 ScreenCenterOf(GameObject* go) { return ScreenCenter(go); }
};

// Searches the full raycast result, not just its first entry, so a target counts as hit even when
// something else lies in front of it.
bool Hits(EventSystem* system, Vector2 at, GameObject* target) {
    for (auto& r : system->RaycastAll(at))
        if (r.gameObject.Get() == target) return true;
    return false;
}

// The numbers assume a 200 x 200 mask, reaching 100 from its centre. `across` is 100 x 100 at
// (100, -80), so it spans x 50 to 150 and y -130 to -30 and straddles the mask's right and bottom
// edges.
template <typename MaskType>
void CheckMaskHidesAndBlocks(GraphicsTest& test, EventSystem* system, GameObject* maskObject, Image* inside,
                             Image* outside, Image* across) {
    EXPECT_FALSE(inside->IsCulled());
    EXPECT_TRUE(outside->IsCulled());
    // Partly visible is not culled; culling needs the whole rectangle outside the mask.
    EXPECT_FALSE(across->IsCulled());
    EXPECT_TRUE(Hits(system, GraphicsTest::ScreenCenterOf(inside), inside->gameObject()));
    EXPECT_FALSE(Hits(system, GraphicsTest::ScreenCenterOf(outside), outside->gameObject()));
    // The part of `across` outside the mask is not hit; the part inside is.
    Vector2 maskCenter = GraphicsTest::ScreenCenterOf(maskObject);
    EXPECT_TRUE(Hits(system, maskCenter + Vector2(90, -90), across->gameObject()));
    EXPECT_FALSE(Hits(system, maskCenter + Vector2(130, -90), across->gameObject()));
    // ASSERT returns from this helper here, because the check below dereferences the optional.
    ASSERT_TRUE(across->ClipRect().has_value());
    // In the canvas's own space, whose origin is the screen centre.
    EXPECT_EQ(*across->ClipRect(), Rect(-100, -100, 200, 200));
}

}  // namespace

namespace {

TEST_F(GraphicsTest, MaskHidesAndBlocksAChildOutsideIt) {
    Image* maskImage = ImageElement("Mask", nullptr, {200, 200});
    maskImage->gameObject()->AddComponent<Mask>();
    Image* inside = ImageElement("Inside", maskImage->transform(), {50, 50});
    Image* outside = ImageElement("Outside", maskImage->transform(), {50, 50}, {300, 0});
    Image* across = ImageElement("Across", maskImage->transform(), {100, 100}, {100, -80});
    CheckMaskHidesAndBlocks<Mask>(*this, eventSystem, maskImage->gameObject(), inside, outside, across);

    // Without the mask everything is visible and hit again.
    maskImage->gameObject()->GetComponent<Mask>()->SetEnabled(false);
    EXPECT_FALSE(outside->IsCulled());
    EXPECT_TRUE(Hits(eventSystem, ScreenCenterOf(outside), outside->gameObject()));
}

// The viewport has no Image, so clipping must come from its rectangle alone. The outside child
// lies along y this time, which covers the other axis.
TEST_F(GraphicsTest, RectMask2DClipsWithoutAGraphic) {
    GameObject* viewport = Element("Viewport", nullptr, {200, 200});
    viewport->AddComponent<RectMask2D>();
    Image* inside = ImageElement("Inside", viewport->transform(), {50, 50});
    Image* outside = ImageElement("Outside", viewport->transform(), {50, 50}, {0, 300});
    Image* across = ImageElement("Across", viewport->transform(), {100, 100}, {100, -80});
    CheckMaskHidesAndBlocks<RectMask2D>(*this, eventSystem, viewport, inside, outside, across);
}

TEST_F(GraphicsTest, RaycastTargetAndCustomFiltersDecideHits) {
    // A filter that catches clicks only outside a hole, like a tutorial highlight.
    struct HoleFilter : Behaviour, ICanvasRaycastFilter {
        // Compared with the screen point, so it is in pixels here: x 500 to 580 and y 900 to 1020.
        // The test probes 581, just past the right edge.
        Rect hole;
        bool IsRaycastLocationValid(const Vector2& p, Camera*) override { return !hole.Contains(p); }
    };
    Image* shade = ImageElement("Shade", nullptr, {1080, 1920});
    auto* filter = shade->gameObject()->AddComponent<HoleFilter>();
    filter->hole = Rect(500, 900, 80, 120);
    EXPECT_FALSE(Hits(eventSystem, {540, 960}, shade->gameObject()));
    EXPECT_TRUE(Hits(eventSystem, {581, 960}, shade->gameObject()));
    filter->SetEnabled(false);
    EXPECT_TRUE(Hits(eventSystem, {540, 960}, shade->gameObject()));
    // (100, 100) is outside the hole and the filter is already off, so raycastTarget alone
    // explains this miss.
    shade->raycastTarget = false;
    EXPECT_FALSE(Hits(eventSystem, {100, 100}, shade->gameObject()));
}

// Holds one alpha value per pixel, 16 in rows of four. The opaque block is centred, so reading
// rows from the top or the bottom gives the same answer.
std::shared_ptr<Sprite> RoundSprite() {
    // 4 x 4 pixels, opaque only in the middle four.
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Round";
    sprite->width = 4;
    sprite->height = 4;
    sprite->pivotX = 0.5f;
    sprite->pivotY = 0.25f;
    sprite->alpha = {0, 0, 0, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 0, 0, 0};
    return sprite;
}

// At 400 x 400 each sprite pixel covers 100 x 100 units. Offset (180, 180) is 380 in from the left
// and bottom, column 3 and row 3, where alpha is 0. Offset (50, -50) is 250 and 150 in, column 2
// and row 1, where alpha is 255.
TEST_F(GraphicsTest, AlphaThresholdIgnoresTransparentPixels) {
    Image* image = ImageElement("Round", nullptr, {400, 400});
    image->SetSprite(RoundSprite());
    Vector2 c = ScreenCenterOf(image);
    EXPECT_TRUE(Hits(eventSystem, c + Vector2(180, 180), image->gameObject()))
        << "no threshold: whole rectangle";
    image->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_FALSE(Hits(eventSystem, c + Vector2(180, 180), image->gameObject()));
    EXPECT_TRUE(Hits(eventSystem, c + Vector2(50, -50), image->gameObject()));
    // A sprite without alpha data cannot be tested: the rectangle counts.
    image->sprite()->alpha.clear();
    EXPECT_TRUE(Hits(eventSystem, c + Vector2(180, 180), image->gameObject()));
}

TEST_F(GraphicsTest, SetNativeSizeTakesTheSpritesPixelsAndPivot) {
    Image* image = ImageElement("Icon", nullptr, {10, 10});
    auto sprite = RoundSprite();
    sprite->width = 128;
    sprite->height = 64;
    image->SetSprite(sprite);
    RectTransform* rt = RectOf(image);
    // Separated anchors would add parent size to the size delta, so SetNativeSize has to bring
    // them together for 128 x 64 to be the real size.
    rt->SetAnchorMax({1, 1});
    image->SetNativeSize();
    EXPECT_EQ(rt->sizeDelta(), Vector2(128, 64));
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
    EXPECT_EQ(rt->pivot(), Vector2(0.5f, 0.25f));
    // Coordinates start from the pivot: x at -0.5 * 128 = -64, y at -0.25 * 64 = -16.
    EXPECT_EQ(rt->rect(), Rect(-64, -16, 128, 64));
}

TEST_F(GraphicsTest, FilledImageMeshFollowsTheFillAmount) {
    Image* image = ImageElement("Bar", nullptr, {200, 100});
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    const UIMesh& mesh = image->mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The bar starts at x -100, so a quarter fill ends at -100 + 0.25 * 200 = -50. The texture is
    // cut at the same fraction instead of being squeezed into the shorter quad.
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, -50);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv0.x, 0.25f);
    image->SetFillAmount(0);
    EXPECT_TRUE(image->mesh().vertices.empty());

    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillAmount(1);
    const UIMesh& full = image->mesh();
    // A full turn covers the whole rectangle: the fan's triangles add up to its area.
    float area = 0;
    // Half the absolute cross product of two edges is a triangle's area. fabs makes the winding
    // irrelevant; a gap lowers the sum and an overlap raises it.
    for (size_t i = 0; i + 2 < full.indices.size(); i += 3) {
        Vector3 a = full.vertices[static_cast<size_t>(full.indices[i])].position;
        Vector3 b = full.vertices[static_cast<size_t>(full.indices[i + 1])].position;
        Vector3 c = full.vertices[static_cast<size_t>(full.indices[i + 2])].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    EXPECT_NEAR(area, 200 * 100, 1);
    EXPECT_FLOAT_EQ(Image().fillAmount(), 1);
}

// A graphic that builds its own mesh: a triangle fan of `segments`.
class Fan : public MaskableGraphic {
  public:
    // Must be at least 1, since the angle divides by it. Change it through SetSegments, because a
    // direct write does not mark the mesh dirty.
    int segments = 3;
    void SetSegments(int n) {
        segments = n;
        SetVerticesDirty();
    }

  protected:
    // Sweeps half a circle, so n segments need n + 1 rim vertices plus the centre at index 0. Step
    // i adds the rim vertex with index i + 1, so triangles start at i = 1, when the previous rim
    // vertex exists. Three segments give 5 vertices and 9 indices.
    void OnPopulateMesh(VertexHelper& vh) override {
        vh.Clear();
        vh.AddVert({0, 0, 0}, color(), {0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            float a = static_cast<float>(i) / static_cast<float>(segments) * Mathf::PI;
            vh.AddVert({std::cos(a) * 50, std::sin(a) * 50, 0}, color(), {0, 0});
            if (i > 0) vh.AddTriangle(0, i, i + 1);
        }
    }
};

TEST_F(GraphicsTest, CustomGraphicMeshIsRebuiltOnlyWhenDirty) {
    auto* fan = Element("Fan", nullptr, {100, 100})->AddComponent<Fan>();
    EXPECT_EQ(fan->mesh().vertices.size(), 5u);
    EXPECT_EQ(fan->mesh().indices.size(), 9u);
    EXPECT_NEAR(fan->mesh().vertices[4].position.x, -50, 1e-3f);
    auto builds = fan->rebuildCount();
    fan->mesh();
    EXPECT_EQ(fan->rebuildCount(), builds);
    fan->SetSegments(6);
    EXPECT_EQ(fan->mesh().vertices.size(), 8u);
    // A resize also dirties the mesh, although Fan ignores its rectangle. One rebuild for the
    // segments and one for the size make builds + 2.
    RectOf(fan)->SetSizeDelta({300, 300});
    fan->mesh();
    EXPECT_EQ(fan->rebuildCount(), builds + 2);
}

TEST_F(GraphicsTest, ShadowAndOutlineAddCopiesUnderTheMesh) {
    Image* image = ImageElement("Badge", nullptr, {100, 100});
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({3, -3});
    const UIMesh& withShadow = image->mesh();
    ASSERT_EQ(withShadow.vertices.size(), 12u);  // two triangle streams of 6
    // The shadow copy comes first, moved by 3 from the left edge at -50 to -47.
    EXPECT_FLOAT_EQ(withShadow.vertices[0].position.x, -47);
    EXPECT_EQ(withShadow.vertices[0].color.a, 128);
    EXPECT_FLOAT_EQ(withShadow.vertices[6].position.x, -50) << "the original is drawn last";

    shadow->SetEnabled(false);
    EXPECT_EQ(image->mesh().vertices.size(), 4u);
    image->gameObject()->AddComponent<Outline>();
    // The outline adds four copies to the original, each quad taking 6 indices. The disabled
    // shadow adds nothing.
    EXPECT_EQ(image->mesh().indices.size(), 5u * 6u);
}

TEST_F(GraphicsTest, DrawColorCombinesTintAndGroupAlpha) {
    Image* panel = ImageElement("Panel", nullptr, {100, 100});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Image* child = ImageElement("Child", panel->transform(), {10, 10});
    child->SetColor({1, 0, 0, 0.5f});
    group->SetAlpha(0.5f);
    child->canvasRenderer().SetAlpha(0.5f);
    // Colour, renderer and the parent's group each contribute 0.5, and 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(child->drawColor().a, 0.125f);
    EXPECT_FLOAT_EQ(child->drawColor().r, 1);
    group->SetAlpha(3);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

struct RunCase {
    const char* markup;
    std::vector<std::string> texts;
};

class RichTextTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RichTextTest, SplitsIntoRuns) {
    auto runs = Text::ParseRichText(GetParam().markup, Color::white, 30, false, false);
    std::vector<std::string> texts;
    for (auto& r : runs)
        texts.push_back(r.text);
    EXPECT_EQ(texts, GetParam().texts);
}

// A tag is taken out when it is known, its value parses and it is closed; otherwise its characters
// stay in the text. Nested tags around the same text give one run, with no empty runs beside it.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(RunCase{"plain", {"plain"}}, RunCase{"37<size=20>%</size>", {"37", "%"}},
                      RunCase{"a<color=#FF0000>b</color>c", {"a", "b", "c"}},
                      RunCase{"<color=#00FF0080><b>x</b></color>", {"x"}},
                      RunCase{"open <color=#FF0000>never closed", {"open <color=#FF0000>never closed"}},
                      RunCase{"<size=abc>bad</size>", {"<size=abc>bad</size>"}},
                      RunCase{"<unknown>tag</unknown>", {"<unknown>tag</unknown>"}},
                      RunCase{"a < b > c", {"a < b > c"}}));

TEST(RichTextRunsTest, RunsCarryColourSizeAndStyle) {
    auto runs = Text::ParseRichText("<color=#00FF0080>G<size=12><i>s</i></size></color>", Color::white, 30,
                                    false, false);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, Color(0, 1, 0, 128.0f / 255.0f));
    EXPECT_EQ(runs[0].fontSize, 30);
    // An inner tag changes just what it names: this run gets size 12 and italic but keeps the
    // outer colour.
    EXPECT_EQ(runs[1].fontSize, 12);
    EXPECT_TRUE(runs[1].italic);
    EXPECT_EQ(runs[1].color, runs[0].color);
}

TEST_F(GraphicsTest, TextWithoutRichTextKeepsTags) {
    Text* text = Element("Label", nullptr, {100, 40})->AddComponent<Text>();
    text->SetText("<b>x</b>");
    EXPECT_EQ(text->PlainText(), "x");
    text->SetSupportRichText(false);
    EXPECT_EQ(text->PlainText(), "<b>x</b>");
    EXPECT_TRUE(text->mesh().vertices.empty());
}

TEST_F(GraphicsTest, RawImageNativeSizeUsesTheUvRect) {
    RawImage* raw = Element("Raw", nullptr, {10, 10})->AddComponent<RawImage>();
    auto texture = std::make_shared<Texture>();
    texture->width = 256;
    texture->height = 128;
    raw->SetTexture(texture);
    // Native size counts the shown part of the texture, so 256 * 0.5 = 128 wide by 128 high.
    raw->SetUvRect(Rect(0, 0, 0.5f, 1));
    raw->SetNativeSize();
    EXPECT_EQ(RectOf(raw)->sizeDelta(), Vector2(128, 128));
    EXPECT_FLOAT_EQ(raw->mesh().vertices[2].uv0.x, 0.5f);
}

}  // namespace
