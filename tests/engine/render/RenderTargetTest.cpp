// Cameras drawing into a render texture instead of the screen, the read-back of its last frame, and
// pictures written as PNG files (drawn anew once written again).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/res/Sprite.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"
#include "support/TempDataFolder.h"
#include "support/WindowCapture.h"

namespace {

using namespace engine;

// Every pixel of the picture has the colour (within a little).
bool AllNear(const RgbPicture& picture, int r, int g, int b) {
    // A picture with no pixels passes, since neither loop runs, so a caller that cares checks
    // width and height as well.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (!test::Near(picture.At(x, y), r, g, b, 6)) return false;
    return true;
}

// A camera over the x-z plane with a 128 x 64 target: 8 x 4 units, x to the right, z up, blue
// behind a red square in the bottom right quarter.
class RenderTarget : public test::EngineTest {
  protected:
    // The texture's size fixes the scale. An orthographic size of 2 is half the height, so 4 units
    // fill 64 rows, and the 2:1 aspect makes 8 units fill 128 columns: 16 pixels a unit both ways.
    // The pixel positions in the tests below rest on these numbers.
    Camera* TargetCamera() {
        GameObject* go = GameObject::Create("TargetCamera");
        go->transform()->SetPosition({0, 10, 0});
        // Turned 90 degrees about x, the camera looks straight down from y = 10, so world z
        // becomes the picture's vertical axis.
        go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
        auto* camera = go->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 2;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0, 0, 1, 1);
        camera->targetTexture = std::make_shared<RenderTexture>(128, 64);

        GameObject* square = CreatePrimitive(PrimitiveType::Plane);
        // The square spans x 0 to 4 and z -2 to 0. At 16 pixels a unit around the picture's middle
        // (64, 32), that is columns 64 to 127 and rows 0 to 31 from the bottom.
        square->transform()->SetPosition({2, 0, -1});
        square->transform()->SetLocalScale({0.4f, 1, 0.2f});
        // An unlit material keeps the red at its full value, which the exact colour checks need;
        // no light is set up here.
        auto red = std::make_shared<Material>("Red", "Unlit/Color");
        red->SetColor(Color(1, 0, 0, 1));
        square->GetComponent<MeshRenderer>()->SetSharedMaterial(red);
        return camera;
    }
};

// Runs without opening a window. The camera can still work out its aspect, 128 / 64 = 2, but two
// frames leave nothing in the texture, and a read gives an empty result even for an area that fits
// exactly.
TEST_F(RenderTarget, HeadlessThereIsNoFrameToRead) {
    Camera* camera = TargetCamera();
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f) << "the texture's size, not the screen's";
    Frames(2);
    const RenderTexture& texture = *camera->targetTexture;
    EXPECT_FALSE(texture.HasFrame());
    EXPECT_FALSE(texture.ReadPixels({0, 0, 128, 64}));
}

// Same scene with a real window. Capturing starts and stops once for the suite, while each test
// opens its own capture on its own runtime. Skipping in SetUp keeps the test body from running on
// machines where no window can be had.
class RenderTargetWindow : public RenderTarget {
  protected:
    static void SetUpTestSuite() { test::WindowCapture::StartSuite(); }
    static void TearDownTestSuite() { test::WindowCapture::StopSuite(); }
    void SetUp() override {
        if (std::string why = test::WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(capture.Open(*runtime));
    }
    // Being a member of the derived class, it is destroyed before the base fixture is torn down.
    test::WindowCapture capture;
};

TEST_F(RenderTargetWindow, TheLastFrameReadsBackByAreaFromTheBottom) {
    Camera* camera = TargetCamera();
    Frames(2);
    // The camera's shared pointer keeps the texture alive. Further down the camera is only
    // deactivated, not destroyed, so this reference stays good to the end.
    const RenderTexture& texture = *camera->targetTexture;
    ASSERT_TRUE(texture.HasFrame());

    // Areas count rows from the bottom; pictures hold rows from the top.
    auto whole = texture.ReadPixels({0, 0, 128, 64});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, 128);
    EXPECT_EQ(whole->height, 64);
    EXPECT_EQ(whole->pixels.size(), 128u * 64u * 3u);
    // At() counts rows from the top: row 4 lies above the square, while row 60 is the fourth from
    // the bottom and so inside it.
    EXPECT_TRUE(test::Near(whole->At(100, 4), 0, 0, 255, 6)) << "top right";
    EXPECT_TRUE(test::Near(whole->At(100, 60), 255, 0, 0, 6)) << "bottom right";
    EXPECT_TRUE(test::Near(whole->At(20, 60), 0, 0, 255, 6)) << "bottom left";

    // Areas are x, y, width, height. The third stops at column 61, two short of the square's left
    // edge at 64, and the last is a narrow strip inside the square, columns 66 to 69 and rows 2 to
    // 29, so both offsets and both sizes have to be honoured.
    const struct {
        RenderTexture::Area area;
        int r, g, b;
    } cases[] = {
        {{64, 0, 64, 32}, 255, 0, 0},  // the square
        {{64, 32, 64, 32}, 0, 0, 255},
        {{0, 0, 62, 64}, 0, 0, 255},
        {{66, 2, 4, 28}, 255, 0, 0},
    };
    for (const auto& c : cases) {
        auto part = texture.ReadPixels(c.area);
        ASSERT_TRUE(part);
        // The size is checked before the colours because AllNear would accept an empty picture.
        EXPECT_EQ(part->width, c.area.width);
        EXPECT_EQ(part->height, c.area.height);
        EXPECT_TRUE(AllNear(*part, c.r, c.g, c.b)) << c.area.x << "," << c.area.y;
    }
    // Not inside the texture.
    EXPECT_FALSE(texture.ReadPixels({0, 32, 128, 33}));
    // The area before this one ends one row too high, 32 + 33 = 65 of 64, and this one starts left
    // of column 0. Neither is clipped to the part that fits; both give no picture.
    EXPECT_FALSE(texture.ReadPixels({-1, 0, 10, 10}));

    // Drawn into the texture, not on the screen.
    test::Picture shot = capture.Shot("render_target_screen");
    // Counts screen pixels with noticeable red or blue, the two colours of the scene. The
    // threshold of 40 leaves room for a dark screen background.
    EXPECT_EQ(shot.Count(0, 0, shot.width, shot.height,
                         [](const std::uint8_t* p) { return p[0] > 40 || p[2] > 40; }),
              0);

    // The texture keeps its last frame after its camera stops drawing.
    camera->gameObject()->SetActive(false);
    Frames(2);
    auto kept = texture.ReadPixels({64, 0, 64, 32});
    ASSERT_TRUE(kept);
    EXPECT_TRUE(AllNear(*kept, 255, 0, 0));
}

// One path goes through three states, missing, red, then green, while the sprite object stays the
// same, so a change on screen can only come from the file being read again.
TEST_F(RenderTargetWindow, APictureFileWrittenAgainIsDrawnAnew) {
    test::TempDataFolder folder;
    const auto file = folder.File("preview.png");
    GameObject* canvasObject = ui::CreateUIObject("Canvas");
    canvasObject->AddComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::ScreenSpaceOverlay);
    canvasObject->AddComponent<ui::CanvasScaler>();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Preview";
    sprite->width = sprite->height = 4;
    sprite->picturePath = file.string();
    // At 600 by 600 the image covers the middle of the screen, so one pixel there is enough to
    // tell its colour.
    ui::CreateUIObject("Image", canvasObject->transform(), {600, 600}, {})
        ->AddComponent<ui::Image>()
        ->SetSprite(sprite);
    // The middle pixel of the next frame.
    auto centre = [&] {
        // Frames have to run after a write before the shot can show it. The colour is returned as
        // a copy, because the pointer into the local shot would dangle.
        Frames(2);
        test::Picture shot = capture.Shot("picture_file");
        const std::uint8_t* p = shot.At(shot.width / 2, shot.height / 2);
        return std::array<std::uint8_t, 3>{p[0], p[1], p[2]};
    };
    // A 4 x 4 picture of one colour: 16 pixels of 3 bytes, 48 bytes in all, matching the sprite's
    // size.
    auto plain = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        RgbPicture p{4, 4, {}};
        for (int i = 0; i < 16; ++i)
            p.pixels.insert(p.pixels.end(), {r, g, b});
        return p;
    };
    // Not there yet: a generated picture stands in.
    EXPECT_FALSE(test::Near(centre().data(), 255, 0, 0, 30));
    ASSERT_TRUE(WritePng(file, plain(255, 0, 0)));
    EXPECT_TRUE(test::Near(centre().data(), 255, 0, 0, 8));
    ASSERT_TRUE(WritePng(file, plain(0, 255, 0)));
    EXPECT_TRUE(test::Near(centre().data(), 0, 255, 0, 8));
}

TEST_F(RenderTarget, PngIsRgbEightBitsAndReadsBack) {
    test::TempDataFolder folder;
    RgbPicture picture{5, 3, {}};
    // Red climbs from 0 to 140, so pixels or rows out of order show up, and the differing green
    // and blue give away swapped channels.
    for (int i = 0; i < 5 * 3; ++i)
        picture.pixels.insert(picture.pixels.end(), {static_cast<std::uint8_t>(i * 10), 7, 200});
    const auto file = folder.File("p.png");
    ASSERT_TRUE(WritePng(file, picture));
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(file.c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(channels, 3);
    // Asking for 3 channels gives 5 * 3 * 3 = 45 bytes, just as many as the comparison reads. The
    // buffer belongs to the caller; the check before the free is an EXPECT, so a mismatch still
    // reaches it.
    stbi_uc* read = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), read));
    stbi_image_free(read);

    // Nothing to write, or nowhere to write it.
    EXPECT_FALSE(WritePng(folder.File("empty.png"), RgbPicture{}));
    // Missing parent folders are not made on the way; the write just returns false.
    EXPECT_FALSE(WritePng(folder.File("no/such/folder/p.png"), picture));
}

}  // namespace
