#pragma once
// The desktop window of the window tests: Xvfb and the glyph atlas for a whole suite (StartSuite in
// SetUpTestSuite, StopSuite in TearDownTestSuite), and per test a window on the test's runtime that
// keeps its frames.
//
//   void SetUp() override {
//       if (auto why = test::TestWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
//       ASSERT_TRUE(screen.Open(*runtime));
//   }
#include <memory>
#include <string>

#include "engine/render/gl/DesktopWindow.h"
#include "engine/render/text/GlyphAtlas.h"
#include "support/Xvfb.h"

namespace engine {
class Runtime;
}

namespace test {

class TestWindow {
  public:
    static void StartSuite();
    static void StopSuite();
    // Why no window can open now; "" when one can.
    static std::string Unavailable();
    static const std::shared_ptr<engine::GlyphAtlas>& atlas();

    TestWindow() = default;
    ~TestWindow() { Close(); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // A 540 x 960 window on the display, drawing runtime's frames with the atlas's glyphs.
    bool Open(engine::Runtime& runtime);
    void Close();

    // The last frame drawn, also kept as <name>.png beside the test output to look at.
    Picture Capture(const std::string& name) const;

    std::unique_ptr<engine::DesktopWindow> window;
};

}  // namespace test
