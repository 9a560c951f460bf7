// The OpenGL renderer in a real window under Xvfb (Mesa's software renderer): what it draws is read
// back from the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GeneratedPicture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/DesktopWindow.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/res/Sprite.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdStandInPanel.h"
#include "engine/sdk/RewardVideoAd.h"
#include "engine/ui/UI.h"
#include "engine/ui/Utf8.h"
#include "support/EngineFixture.h"
#include "support/WindowCapture.h"

namespace {

using namespace engine;

// A place in the window's drawable, counted from the top left with y downwards, as the captured
// pictures are indexed.
struct Pixel {
    int x;
    int y;
};

// The capture is started and stopped once for the suite, while each test opens a window on its own
// runtime. Tests build objects, call Shot, and probe the returned picture. The fixed pixel
// positions below assume a drawable of 540 x 960, half the 1080 x 1920 screen units.
class WindowRender : public test::EngineTest {
  protected:
    static void SetUpTestSuite() { test::WindowCapture::StartSuite(); }
    static void TearDownTestSuite() { test::WindowCapture::StopSuite(); }

    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so no test reaches `window`
        // while it is still null.
        if (std::string why = test::WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(capture.Open(*runtime));
        window = capture.window();
    }

    test::Picture Shot(const char* name) {
        // Frames run before the read-back, so that objects a test has just created are laid out
        // and drawn in the picture.
        Frames(2);
        return capture.Shot(name);
    }
    // A screen point (1080 units wide, from the bottom) in the window's pixels (from the top).
    Pixel ToWindow(const Vector3& screen) const {
        // One factor, taken from the width, serves both axes. In a 540 x 960 drawable it is 0.5,
        // so the screen point (540, 1200) becomes the pixel (270, 960 - 600) = (270, 360).
        const float k = static_cast<float>(window->drawableWidth()) / 1080.0f;
        return {static_cast<int>(screen.x * k), window->drawableHeight() - static_cast<int>(screen.y * k)};
    }

    static ui::Canvas* OverlayCanvas() {
        GameObject* go = ui::CreateUIObject("Canvas");
        auto* canvas = go->AddComponent<ui::Canvas>();
        canvas->SetRenderMode(ui::RenderMode::ScreenSpaceOverlay);
        go->AddComponent<ui::CanvasScaler>();
        return canvas;
    }

    test::WindowCapture capture;
    DesktopWindow* window = nullptr;
};

TEST_F(WindowRender, TextDrawsEveryChineseAndLatinGlyph) {
    // Checked first, so that a font without Chinese glyphs is reported as such and not as a
    // drawing error.
    ASSERT_TRUE(test::WindowCapture::Atlas()->font().HasGlyph(U'关'));
    ui::Canvas* canvas = OverlayCanvas();
    GameObject* go = ui::CreateUIObject("Title", canvas->transform(), {1000, 300}, {0, 0});
    auto* text = go->AddComponent<ui::Text>();
    text->SetText("关卡 Stage 12");
    text->SetFontSize(120);
    text->SetColor(Color::white);
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    test::Picture shot = Shot("text");

    const std::string plain = "关卡 Stage 12";
    // Boxes are kept per character, not per byte, and each Chinese character takes three bytes in
    // UTF-8. The text has to be decoded before it can be matched with them.
    const std::u32string characters = ui::DecodeUtf8(plain);
    const auto& boxes = text->characterBoxes();
    // An assertion that stops the test, because the loop uses the same index in both arrays.
    ASSERT_EQ(boxes.size(), characters.size());
    const Matrix4x4 toScreen = go->transform()->localToWorldMatrix();
    int drawn = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Spaces have a box but no ink. Leaving out the two spaces of the 11 characters gives the
        // 9 expected below.
        if (characters[i] == U' ') continue;
        const Rect& b = boxes[i];
        // The y axis flips on the way to the window, so the box's top, yMax, gives the smaller
        // pixel row. Pairing xMin with yMax keeps `lo` at the upper left corner, as Count is given
        // it.
        Pixel lo = ToWindow(toScreen.MultiplyPoint3x4({b.xMin(), b.yMax(), 0}));
        Pixel hi = ToWindow(toScreen.MultiplyPoint3x4({b.xMax(), b.yMin(), 0}));
        const int bright =
            shot.Count(lo.x, lo.y, hi.x, hi.y, [](const std::uint8_t* p) { return p[0] > 160; });
        EXPECT_GT(bright, 20) << "no glyph for character " << i;
        ++drawn;
    }
    EXPECT_EQ(drawn, 9);
    // Outside the text the screen stays clear.
    EXPECT_EQ(shot.Count(0, 0, 540, 300, [](const std::uint8_t* p) { return p[0] > 40; }), 0);
}

TEST_F(WindowRender, ImageWithoutPictureDrawsItsGeneratedPanel) {
    ui::Canvas* canvas = OverlayCanvas();
    GameObject* go = ui::CreateUIObject("Icon", canvas->transform(), {400, 400}, {0, 0});
    auto sprite = Sprite::Generated("GameItem/100");
    go->AddComponent<ui::Image>()->SetSprite(sprite);
    // 600 units above the centre is 300 pixels, so this image is centred on row 480 - 300 = 180,
    // clear of the icon, whose top is at row 380.
    GameObject* plain = ui::CreateUIObject("Plain", canvas->transform(), {200, 100}, {0, 600});
    plain->AddComponent<ui::Image>()->SetColor(Color(1, 0, 0, 1));
    test::Picture shot = Shot("generated");

    // The expected colour is asked from the same function, by the sprite's name, so the test holds
    // when the generated palette changes.
    const Color fill = GeneratedLookOf(sprite->name).fill;
    const Color32 f = fill;
    // The panel's fill at its side (the label is in the middle), nothing at its rounded corner.
    EXPECT_TRUE(test::Near(shot.At(270 - 80, 480 - 60), f.r, f.g, f.b, 12));
    // The icon's 400 units are 200 pixels, from 170 to 370 across and 380 to 580 down. This pixel
    // is one inside the square corner, so it is black only if the corner is really rounded.
    EXPECT_TRUE(test::Near(shot.At(270 - 99, 480 - 99), 0, 0, 0, 12));
    // The label's white glyphs.
    EXPECT_GT(shot.Count(170, 430, 370, 530, [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200; }),
              30);
    // An image without a sprite: a rectangle of its colour.
    EXPECT_TRUE(test::Near(shot.At(270, 480 - 300), 255, 0, 0, 4));
}

TEST_F(WindowRender, BallsShowTheirColourStripeAndNumberDisc) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 10, 0});
    cameraObject->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the view's height: 6 world units fill the 960 pixels, the basis of `unit` below.
    camera->orthographicSize = 3;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0, 1);

    GameObject* cloth = CreatePrimitive(PrimitiveType::Plane);
    auto clothMaterial = std::make_shared<Material>("Cloth");
    clothMaterial->SetColor(Color(0.055f, 0.42f, 0.227f, 1));
    cloth->GetComponent<MeshRenderer>()->SetSharedMaterial(clothMaterial);
    // Builds one ball with a material of its own, since its number and stripe are material
    // properties. Numbers from 9 up get the stripe. The sphere's radius is 0.5, so y = 0.5 rests
    // it on the cloth.
    auto ball = [](float x, Color color, int number) {
        GameObject* go = CreatePrimitive(PrimitiveType::Sphere);
        go->transform()->SetPosition({x, 0.5f, 0});
        auto material = std::make_shared<Material>("Ball");
        material->SetColor(color);
        material->SetFloat("_Number", static_cast<float>(number));
        material->SetFloat("_Stripe", number >= 9 ? 1.0f : 0.0f);
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    };
    // The centres are 1.1 apart and the balls 1 wide, which leaves gaps of 0.1 units, or 16
    // pixels, so a probe on one ball cannot hit its neighbour.
    ball(0, Color(0.98f, 0.78f, 0.05f, 1), 9);
    ball(1.1f, Color(0.8f, 0.1f, 0.1f, 1), 3);
    ball(-1.1f, Color(0.97f, 0.95f, 0.88f, 1), 0);
    // A guide line across the cloth, facing the camera.
    auto* line = GameObject::Create("Guide")->AddComponent<LineRenderer>();
    // At y = 0.6 the line lies above the cloth. Its width of 0.1 covers z from -1.25 to -1.15, so
    // the probe at -1.35 further down is clearly beside it.
    line->SetPositions({{-1.5f, 0.6f, -1.2f}, {1.5f, 0.6f, -1.2f}});
    line->startWidth = line->endWidth = 0.1f;
    line->startColor = line->endColor = Color(1, 1, 1, 1);
    test::Picture shot = Shot("balls");

    // The view is 6 units high over 960 pixels.
    const float unit = 960.0f / 6.0f;
    // Converts a place on the table to a pixel around the centre (270, 480). World z points up in
    // the picture and rows count down, hence the minus: (0.5, -1.2) is the pixel (350, 672).
    auto at = [&](float x, float z) {
        return shot.At(270 + static_cast<int>(x * unit), 480 - static_cast<int>(z * unit));
    };
    // This and the colour tests below compare channels loosely instead of asking for exact values,
    // which leaves room for shading across the surfaces.
    auto greenish = [](const std::uint8_t* p) { return p[1] > p[0] + 30 && p[1] > p[2] + 20; };
    EXPECT_TRUE(greenish(at(0, 1.5f))) << "the cloth";
    EXPECT_TRUE(test::Near(at(0.5f, -1.2f), 255, 255, 255, 8)) << "the line";
    EXPECT_TRUE(greenish(at(0.5f, -1.35f))) << "beside the line";
    // Ball 9: the disc in the middle (white with dark ink), the yellow band at its sides, white caps
    // above and below.
    auto white = [](const std::uint8_t* p) { return p[0] > 170 && p[1] > 165 && p[2] > 140; };
    auto yellow = [](const std::uint8_t* p) { return p[0] > 150 && p[1] > 110 && p[2] < 80; };
    EXPECT_TRUE(yellow(at(0.35f, 0))) << "the band";
    EXPECT_TRUE(white(at(0, 0.3f))) << "the cap";
    // Half the side of a square around the ball's centre: 0.18 x 160 gives 28 pixels. Requiring
    // more than 28 x 28 = 784 white ones asks for about a quarter of the square, leaving room for
    // the number's ink.
    const int px = static_cast<int>(0.18f * unit);
    EXPECT_GT(shot.Count(270 - px, 480 - px, 270 + px, 480 + px, white), px * px) << "the disc";
    EXPECT_GT(
        shot.Count(270 - px, 480 - px, 270 + px, 480 + px, [](const std::uint8_t* p) { return p[0] < 90; }),
        20)
        << "the number";
    // Ball 3: solid red around its disc; the cue ball: no disc, no ink.
    auto red = [](const std::uint8_t* p) { return p[0] > 120 && p[1] < 70 && p[2] < 70; };
    EXPECT_TRUE(red(at(1.1f + 0.3f, 0)));
    // The same place above the centre is a white cap on ball 9. Red here shows that ball 3 was
    // drawn without a stripe.
    EXPECT_TRUE(red(at(1.1f, 0.3f)));
    // The cue ball's centre column, 270 - 176 = 94. The square around it lies wholly on the ball,
    // so the black background cannot be counted as ink.
    const int cx = 270 - static_cast<int>(1.1f * unit);
    EXPECT_EQ(
        shot.Count(cx - px, 480 - px, cx + px, 480 + px, [](const std::uint8_t* p) { return p[0] < 90; }), 0);
}

// A frame's figures count both passes: the camera's meshes and the canvases over them (the UI
// pass, also counted on its own). The glyphs and panels of a canvas share one draw.
TEST_F(WindowRender, FrameStatsCountTheMeshPassAndTheUiPass) {
    GameObject* cameraObject = GameObject::Create("Camera");
    // The camera keeps its default direction, +z, so from z = -5 it faces the cube at the origin.
    cameraObject->transform()->SetPosition({0, 0, -5});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    CreatePrimitive(PrimitiveType::Cube);
    ui::Canvas* canvas = OverlayCanvas();
    ui::CreateUIObject("Panel", canvas->transform(), {400, 200}, {0, 0})->AddComponent<ui::Image>();
    GameObject* label = ui::CreateUIObject("Label", canvas->transform(), {600, 200}, {0, 400});
    auto* text = label->AddComponent<ui::Text>();
    text->SetText("关卡 12");
    text->SetFontSize(80);
    Frames(2);

    const gl::FrameStats& stats = window->lastFrame();
    EXPECT_EQ(stats.uiDrawCalls, 1);
    // Two triangles for the panel and two for each of the four glyphs, at least 10. The space
    // needs none.
    EXPECT_GE(stats.uiTriangles, 2 + 2 * 4) << "the panel and the four glyphs";
    // The totals include the UI pass, so the meshes' share is the difference. A cube has six faces
    // of two triangles, which gives the 12 below.
    EXPECT_EQ(stats.drawCalls - stats.uiDrawCalls, 1) << "the cube";
    EXPECT_EQ(stats.triangles - stats.uiTriangles, 12) << "the cube";

    // Nothing on the screen any more: nothing counted.
    Destroy(canvas->gameObject());
    // The cube still exists. Without an enabled camera there is no mesh pass to draw it, so the
    // count must fall to zero.
    camera->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(window->lastFrame().drawCalls, 0);
    EXPECT_EQ(window->lastFrame().uiTriangles, 0);
}

// The left button is the first finger, in screen units (1080 wide, from the bottom); closing the
// window asks the runtime to quit.
TEST_F(WindowRender, MouseIsTheFirstTouchAndClosingQuits) {
    // SDL_Event is a union, and motion and button events keep their position in different members.
    // The type decides which one is filled; writing the wrong one would misplace the values.
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    };
    Frame();
    // Window pixels are half a screen unit's scale: (54, 96) from the top left is 108 units across
    // and 1920 - 192 = 1728 units up.
    push(SDL_MOUSEBUTTONDOWN, 54, 96);
    Frames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 108, 1);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 1920 - 192, 1);
    // A move while the button is down continues the same touch, so the count stays at 1 and just
    // the position changes.
    push(SDL_MOUSEMOTION, 270, 480);
    Frames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 540, 1);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 960, 1);
    push(SDL_MOUSEBUTTONUP, 270, 480);
    Frames(3);
    EXPECT_EQ(Input::touchCount(), 0);

    EXPECT_FALSE(runtime->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // One frame is enough to pass the event on. It sets a request that can be read back; the
    // runtime itself goes on running.
    Frame();
    EXPECT_TRUE(runtime->QuitRequested());
}

// The stand-in network's ad in the window: the panel covers the screen, counts down, and the mouse
// on "close" ends the ad with its reward.
TEST_F(WindowRender, TheStandInAdPanelCountsDownAndItsCloseButtonGrants) {
    // Plays the game's part on both interfaces: it keeps the loaded ad, which arrives through a
    // callback, and records the reward and the closing separately so the test can tell them apart.
    struct Viewer : RewardVideoAdListener, RewardAdInteractionListener {
        std::shared_ptr<RewardVideoAd> ad;
        bool verified = false;
        bool closed = false;
        void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> loaded) override { ad = std::move(loaded); }
        void OnRewardVerify(bool verify, int, const std::string&) override { verified = verify; }
        void OnAdClose() override { closed = true; }
    };
    // The UI needs an event system to turn the mouse input at the end into a click on the button.
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    AdStandInPanel::Install();
    auto viewer = std::make_shared<Viewer>();
    AdSlot slot;
    slot.codeId = "placeholder-rewarded-phy";
    AdNetwork::Instance().LoadRewardVideoAd(slot, viewer);
    // Loading answers through the listener while frames run. The assertion below stops the test if
    // no ad came, as the pointer is used right after it.
    Frames(60);
    ASSERT_TRUE(viewer->ad);
    viewer->ad->SetRewardAdInteractionListener(viewer);
    viewer->ad->ShowRewardVideoAd();
    test::Picture counting = Shot("ad-panel-counting");

    auto gold = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 140 && p[2] < 110; };
    EXPECT_TRUE(test::Near(counting.At(5, 5), 5, 8, 15, 12)) << "the backdrop covers the screen";
    EXPECT_GT(counting.Count(230, 450, 310, 550, gold), 100) << "the countdown";
    // Sampled 90 pixels to the left of the button's middle, so that the probe meets its fill and
    // not its label. The same offset is used for the other button.
    EXPECT_TRUE(test::Near(counting.At(155 - 90, 690), 0xE6, 0x39, 0x46)) << "close early";
    EXPECT_FALSE(test::Near(counting.At(385 - 90, 690), 26, 158, 77)) << "no close before the end";

    // Lets the countdown run out. The ad must then offer its close button but stay open, which is
    // why `closed` is still false afterwards.
    Frames(185);
    test::Picture ended = Shot("ad-panel-ended");
    EXPECT_TRUE(test::Near(ended.At(385 - 90, 690), 26, 158, 77)) << "close";
    EXPECT_FALSE(viewer->closed);

    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 385;
    event.button.y = 690;
    SDL_PushEvent(&event);
    // Frames between press and release let the UI see two separate changes. A click needs the
    // press to be registered on the button before the release arrives there.
    Frames(2);
    // The same event is sent again with just its type changed, so button and position match the
    // press.
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
    // Gives the click time to reach the listener and the panel's object time to be destroyed
    // before it is looked up.
    Frames(4);
    EXPECT_TRUE(viewer->verified);
    EXPECT_TRUE(viewer->closed);
    EXPECT_EQ(GameObject::Find(AdStandInPanel::kObjectName), nullptr);
    // The viewer holds the ad, and the ad was handed the viewer. Letting go here breaks any
    // ownership loop between them.
    viewer->ad.reset();
}

}  // namespace
