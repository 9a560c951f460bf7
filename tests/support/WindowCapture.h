#pragma once
// A real window under Xvfb (Mesa's software renderer) for the tests that look at what is drawn: one
// virtual display and glyph atlas per test program (started by the first suite that asks), one
// window per test attached to the test's runtime, with its frames captured.
//
//   static void SetUpTestSuite() { test::WindowCapture::StartSuite(); }
//   static void TearDownTestSuite() { test::WindowCapture::StopSuite(); }
//   void SetUp() override {
//       if (std::string why = test::WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
//       ASSERT_TRUE(capture.Open(*runtime));
//   }
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/gl/DesktopWindow.h"
#include "engine/render/text/GlyphAtlas.h"
#include "support/Xvfb.h"

namespace test {

class WindowCapture {
  public:
    static void StartSuite();
    static void StopSuite();
    // Why no window can be opened (no Xvfb, no CJK font); empty when one can.
    static std::string Unavailable();
    static const std::shared_ptr<engine::GlyphAtlas>& Atlas() { return atlas_; }

    WindowCapture() = default;
    WindowCapture(const WindowCapture&) = delete;
    WindowCapture& operator=(const WindowCapture&) = delete;
    // The glyph source goes with the window.
    ~WindowCapture();

    // Opens the window on the virtual display, attached to runtime and capturing; false when it
    // does not open.
    bool Open(engine::Runtime& runtime);
    engine::DesktopWindow* window() const { return window_.get(); }
    // The frame drawn last, also kept as <name>.png in the test output folder, to look at.
    Picture Shot(const std::string& name) const;

    // A screen point (as the UI camera and the input see it) in the window's pixels, rows from the
    // top: where to look in a shot and where the mouse goes.
    struct Pixel {
        int x;
        int y;
    };
    Pixel PixelOf(const engine::Vector2& screen) const;
    // The left button (the window's first finger) pressed, moved while held and let go at a screen
    // point: SDL events that the window reads in the next frame.
    void MouseDown(const engine::Vector2& screen) const;
    void MouseMove(const engine::Vector2& screen) const;
    void MouseUp(const engine::Vector2& screen) const;

  private:
    static inline std::unique_ptr<Xvfb> display_;
    static inline std::shared_ptr<engine::GlyphAtlas> atlas_;
    std::unique_ptr<engine::DesktopWindow> window_;
};

}  // namespace test
