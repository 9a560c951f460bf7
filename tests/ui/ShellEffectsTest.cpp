// The shell's visual components with behaviour of their own: the coin burst, the drawn disc and
// ring, the line between two elements, the page view, the sprite sheet and the scrolling texture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/graphics/RawImage.h"
#include "support/LogCapture.h"
#include "ui/ShellFixture.h"
#include "ui/effects/DrawSquald.h"
#include "ui/effects/ExplodeCollectComponent.h"
#include "ui/effects/MoveParticle.h"
#include "ui/effects/PageView.h"
#include "ui/effects/UILine.h"
#include "ui/effects/UVAnimation.h"
#include "ui/effects/UVCtl.h"

namespace {

using namespace shelltest;

class ShellEffectsTest : public ShellTest {
  protected:
    Transform* Canvas() const { return shell.canvas->transform(); }

    // A destroyed child may still hang in the hierarchy, so children that are no longer alive are
    // left out. The result is a snapshot of raw pointers: take it again after running frames.
    std::vector<GameObject*> Pieces(Transform* root) const {
        std::vector<GameObject*> pieces;
        for (int i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->gameObject()->IsAlive()) pieces.push_back(root->GetChild(i)->gameObject());
        return pieces;
    }
};

TEST_F(ShellEffectsTest, ACoinBurstSpreadsWithinItsRangeAndReachesTheTargetIn1_2Seconds) {
    GameObject* root = engine::ui::CreateStretchedUIObject("Bursts", Canvas());
    auto* burst = root->AddComponent<ExplodeCollectComponent>();
    burst->root = root;
    burst->range = 2;
    auto coin = Resources::Load<GameObject>(std::string(ShellTemplatePaths::GoldFly));
    ASSERT_TRUE(coin);
    const Vector3 start{1, 2, 0};
    const Vector3 target{-3, 8, 0};

    // A count of zero must leave the root without children, which also gives the next burst a
    // clean count.
    burst->Explode(coin.get(), 0, start, target);
    EXPECT_TRUE(Pieces(root->transform()).empty());

    burst->Explode(coin.get(), 5, start, target);
    ASSERT_EQ(Pieces(root->transform()).size(), 5u);
    // The flight is checked at 0.3 s, while the pieces are spread around the start: none may be
    // further away than the range, and z must stay flat.
    Seconds(0.3);
    std::vector<Vector3> spots;
    for (GameObject* piece : Pieces(root->transform())) {
        const Vector3 at = piece->transform()->position();
        EXPECT_LE(Vector3::Distance(at, start), burst->range + 0.01f);
        EXPECT_NEAR(at.z, 0, 0.01f);
        spots.push_back(at);
    }
    EXPECT_NE(spots[0], spots[1]) << "each piece draws its own point";

    // Seconds rounds to whole frames: 18 for 0.3 s and 53 for 0.88 s make 71 frames, about 1.18 s,
    // so the pieces are close to the target but still exist. The 6 frames that follow reach about
    // 1.28 s, past the end at 1.2 s.
    Seconds(0.88);
    for (GameObject* piece : Pieces(root->transform()))
        EXPECT_LT(Vector3::Distance(piece->transform()->position(), target), 0.1f) << "nearly there";
    EXPECT_EQ(Pieces(root->transform()).size(), 5u);
    Seconds(0.1);
    EXPECT_TRUE(Pieces(root->transform()).empty()) << "every piece vanishes at the target after 1.2 s";
}

TEST_F(ShellEffectsTest, TheDiscDrawsOneSectorPerSegmentAndTheRingTwoTriangles) {
    GameObject* go = engine::ui::CreateUIObject("Disc", Canvas(), {200, 200});
    auto* disc = go->AddComponent<DrawSquald>();
    struct Case {
        bool fill;
        float amount;
        size_t sectors;
    };
    // A whole circle has 360 sectors. The partial cases expect one less than their share: 0.5 x
    // 360 = 180 gives 179, and 0.25 x 360 = 90 gives 89.
    for (const Case& c : {Case{true, 0, 0}, Case{true, 1, 360}, Case{true, 0.5f, 179}, Case{false, 1, 360},
                          Case{false, 0.25f, 89}}) {
        disc->fill = c.fill;
        disc->SetFillAmount(c.amount);
        const engine::ui::UIMesh& mesh = disc->mesh();
        // A disc sector is one triangle with 3 vertices, a ring sector a quad of two triangles
        // with 4 vertices. Sectors share no vertices, so 89 ring sectors need 3 x 2 x 89 = 534
        // indices and 4 x 89 = 356 vertices.
        const size_t perSector = c.fill ? 1 : 2;
        EXPECT_EQ(mesh.indices.size(), 3 * perSector * c.sectors) << c.fill << " " << c.amount;
        EXPECT_EQ(mesh.vertices.size(), (c.fill ? 3 : 4) * c.sectors);
    }
    // The full ring starts on the left edge and keeps its width all the way round.
    disc->fill = false;
    disc->thickness = 20;
    disc->SetFillAmount(1);
    const engine::ui::UIMesh& mesh = disc->mesh();
    ASSERT_FALSE(mesh.vertices.empty());
    EXPECT_NEAR(mesh.vertices[0].position.x, -100, 0.01f);
    // The 200 x 200 element gives an outer radius of 100, and a thickness of 20 puts the inner
    // edge at 80. A vertex at any other distance means the ring changes width somewhere.
    for (const auto& vertex : mesh.vertices) {
        const float r = Vector2(vertex.position.x, vertex.position.y).magnitude();
        EXPECT_TRUE(std::abs(r - 100) < 0.05f || std::abs(r - 80) < 0.05f) << r;
    }
}

TEST_F(ShellEffectsTest, TheLineStretchesFromStartToEndAndScrollsItsTexture) {
    GameObject* from = engine::ui::CreateUIObject("From", Canvas(), {20, 20}, {-100, 0});
    GameObject* to = engine::ui::CreateUIObject("To", Canvas(), {20, 20}, {-100, 300});
    GameObject* go = engine::ui::CreateUIObject("Line", Canvas());
    // With the pivot at the middle of the left edge, the line's anchored position is its start,
    // and both its length and its rotation extend from there.
    RectOf(go)->SetPivot({0, 0.5f});
    go->AddComponent<engine::ui::RawImage>();
    auto* line = go->AddComponent<UILine>();
    line->width = 30;
    line->startPos = RectOf(from);
    line->endPos = RectOf(to);
    // One frame is enough for the line to place itself. From (-100, 0) to (-100, 300) the length
    // is 300 and the direction is straight up, hence 90 degrees.
    Frame();
    EXPECT_EQ(RectOf(go)->anchoredPosition(), Vector2(-100, 0));
    EXPECT_NEAR(RectOf(go)->sizeDelta().x, 300, 0.01f);
    EXPECT_NEAR(RectOf(go)->sizeDelta().y, 30, 0.01f);
    EXPECT_NEAR(RectOf(go)->localEulerAngles().z, 90, 0.01f) << "its x axis points up to the end";
    // The end element is turned along with the line, so whatever is used as the end must tolerate
    // having its rotation overwritten.
    EXPECT_NEAR(RectOf(to)->localEulerAngles().z, 90, 0.01f);
    const Rect uv = go->GetComponent<engine::ui::RawImage>()->uvRect();
    // The length of 300 divided by the width of 30 gives 10 tiles, which keeps the texture's
    // proportions however long the line is.
    EXPECT_NEAR(uv.width, 10, 0.01f) << "one tile per width of length";
    // After a single frame the offset equals the frame time with a minus sign, which is a scroll
    // of one tile a second.
    EXPECT_NEAR(uv.x, -kFrame, 1e-4);
}

class PageViewTest : public ShellEffectsTest {
  protected:
    // Builds a 1000 wide view over content of the given width. The scroll rect gets its content
    // and axes before InitPageView runs, because the page positions depend on how far the content
    // can travel.
    PageView* Make(float contentWidth, int pages) {
        GameObject* view = engine::ui::CreateUIObject("PageView", Canvas(), {1000, 600});
        GameObject* content = engine::ui::CreateUIObject("Content", view->transform());
        RectOf(content)->SetAnchorsAndSize({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {contentWidth, 600}, {});
        for (int i = 0; i < pages; ++i)
            engine::ui::CreateUIObject("Page" + std::to_string(i), content->transform(), {1000, 600},
                                       {500 + 1000.0f * static_cast<float>(i), 0});
        scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll->content = RectOf(content);
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
        auto* page = view->AddComponent<PageView>();
        page->InitPageView();
        return page;
    }
    // A drag that begins where the view is and ends at the normalised position `to`.
    void Drag(PageView* page, float to) {
        // The scroll position is set directly and no frame runs between begin and end, so the snap
        // is decided purely by where the view stood at the start and where it stands at the end.
        engine::ui::PointerEventData data(shell.eventSystem);
        page->OnBeginDrag(data);
        scroll->SetHorizontalNormalizedPosition(to);
        page->OnEndDrag(data);
    }
    // Points to the view that Make built last, so Drag needs a Make before it and the page that
    // came from that same call.
    engine::ui::ScrollRect* scroll = nullptr;
};

TEST_F(PageViewTest, PagesArePlacedEvenlyAndNarrowContentHasTwoEnds) {
    struct Case {
        float width;
        int pages;
        std::vector<float> positions;
    };
    // Positions are normalised over the travel, which is content width minus view width. For 4000
    // the travel is 3000, so four pages lie at 0, 1000/3000, 2000/3000 and 1. Content of 1000 has
    // no travel to divide by, and the expected result is the two ends 0 and 1 whatever the page
    // count.
    for (const Case& c : {Case{4000, 4, {0, 1.0f / 3, 2.0f / 3, 1}}, Case{2000, 2, {0, 1}},
                          Case{1000, 3, {0, 1}}, Case{1000, 1, {0, 1}}}) {
        PageView* page = Make(c.width, c.pages);
        ASSERT_EQ(page->posList.size(), c.positions.size()) << c.width << " " << c.pages;
        for (size_t i = 0; i < c.positions.size(); ++i)
            EXPECT_NEAR(page->posList[i], c.positions[i], 1e-5);
        Destroy(page->gameObject());
        Frame();
    }
}

TEST_F(PageViewTest, ADragSnapsToTheNearestPageButMovesAtMostOne) {
    PageView* page = Make(4000, 4);
    std::vector<int> changes;
    page->OnPageChanged = [&](int index) { changes.push_back(index); };
    // The jump reports its page too, which is why the list of changes checked below begins with 0.
    page->PageTo(0);
    EXPECT_TRUE(page->stopMove) << "a jump starts no snap";

    Drag(page, 0.95f);
    EXPECT_EQ(page->currentPageIndex, 1) << "one page, though the drag ends nearest the last";
    Seconds(0.3);
    EXPECT_TRUE(page->stopMove) << "the snap takes a quarter of a second";
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f / 3, 1e-3);

    // From page 1 at 1/3, a drag to 0.6 ends nearest page 2 at 2/3 and is one step away, so the
    // limit does not come into play.
    Drag(page, 0.6f);
    EXPECT_EQ(page->currentPageIndex, 2);
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 2}));

    test::LogCapture log;
    // Four pages have the indexes 0 to 3, so 4 is the first one out of range. It must be logged
    // and leave the current page alone.
    page->PageTo(4);
    EXPECT_TRUE(log.Contains("页码不存在"));
    EXPECT_EQ(page->currentPageIndex, 2);
}

TEST_F(ShellEffectsTest, TheSpriteSheetStepsRowByRowFromTheTop) {
    GameObject* go = engine::ui::CreateUIObject("Sheet", Canvas(), {100, 100});
    // The object stays inactive until the column and row counts are set, so the component first
    // becomes active with the right grid.
    go->SetActive(false);
    auto* image = go->AddComponent<engine::ui::RawImage>();
    auto* sheet = go->AddComponent<UVAnimation>();
    sheet->u = 4;
    sheet->v = 2;
    go->SetActive(true);
    EXPECT_NEAR(image->uvRect().width, 0.25f, 1e-6);
    EXPECT_NEAR(image->uvRect().height, 0.5f, 1e-6);
    // Texture coordinates start at the bottom, so the top row of two has y = 0.5 and comes first.
    // With 4 columns, x moves on by 0.25.
    const std::vector<Vector2> cells{{0, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f},
                                     {0, 0},    {0.25f, 0},    {0.5f, 0},    {0.75f, 0}};
    // The first cell is recorded before any frame runs: activating the object must already show
    // it.
    std::vector<Vector2> shown{{image->uvRect().x, image->uvRect().y}};
    // Nine frames follow the first cell, two more than the seven steps needed to reach the eighth.
    // The surplus shows whether the sheet stops there or starts again.
    for (size_t i = 1; i < cells.size() + 2; ++i) {
        Frame(0.021);
        shown.emplace_back(image->uvRect().x, image->uvRect().y);
    }
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(shown[i], cells[i]) << i;
    EXPECT_EQ(shown.back(), cells.back()) << "without a loop the last cell stays";
}

TEST_F(ShellEffectsTest, TheScrollingTextureWrapsInsideItsWindow) {
    GameObject* go = engine::ui::CreateUIObject("Scroll", Canvas());
    auto* scroll = go->AddComponent<UVCtl>();
    scroll->material = std::make_shared<engine::Material>();
    scroll->material->SetMainTextureOffset({1, 1});
    // Steps of 0.03 s: one unit a second, so 1 - 66 x 0.03 = -0.98, and the next step passes -1.
    Frames(33, 0.03);
    EXPECT_NEAR(scroll->material->mainTextureOffset().x, 0.01f, 1e-3);
    Frames(33, 0.03);
    EXPECT_NEAR(scroll->material->mainTextureOffset().x, -0.98f, 1e-3);
    Frame(0.03);
    EXPECT_NEAR(scroll->material->mainTextureOffset().x, 1, 1e-6) << "back to the maximum";
    EXPECT_NEAR(scroll->material->mainTextureOffset().y, 1, 1e-3);
}

TEST_F(ShellEffectsTest, ParticlesCoverAFixedShareOfTheirWayToTheTargetEachFrame) {
    GameObject* go = GameObject::Create("Pull");
    auto* system = go->AddComponent<engine::ParticleSystem>();
    // With no emission of its own and a start speed of 0, the system holds just the particles
    // emitted by hand, and any movement comes from the pull.
    system->main.playOnAwake = false;
    system->main.startSpeed = 0;
    system->main.maxParticles = 8;
    system->emission.enabled = false;
    auto* pull = go->AddComponent<MoveParticle>();
    // Starting without a target is allowed, and the frame that follows must pass without one.
    pull->Init(nullptr);
    Frame();
    EXPECT_FALSE(pull->targetTransform) << "no target, nothing to pull to";

    GameObject* target = engine::ui::CreateUIObject("Target", Canvas(), {100, 100}, {200, 300});
    pull->Init(target->transform());
    // The particle buffer is sized to the system's maximum of 8, not to the number alive, which is
    // still 0 here.
    EXPECT_EQ(pull->particles.size(), 8u);
    system->Emit(3);
    std::vector<engine::ParticleSystem::Particle> before;
    ASSERT_EQ(system->GetParticles(before), 3);
    Frame();
    std::vector<engine::ParticleSystem::Particle> after;
    ASSERT_EQ(system->GetParticles(after), 3);
    for (size_t i = 0; i < after.size(); ++i) {
        // The speed is the share of the remaining way covered in one frame, not a distance per
        // second. Particles therefore slow down as they near the target. The comparison relies on
        // both snapshots listing the particles in the same order.
        const Vector3 expected = Vector3::Lerp(before[i].position, pull->targetPosition, pull->speed);
        EXPECT_LT(Vector3::Distance(after[i].position, expected), 1e-4) << i;
    }
}

}  // namespace
