#pragma once
// The desktop window for in-process window tests: one virtual display (Xvfb with Mesa's software
// renderer) and the CJK glyph atlas per suite, a window per test, and pictures of what it drew.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/gl/DesktopWindow.h"
#include "engine/render/text/GlyphAtlas.h"
#include "support/Xvfb.h"

namespace test {

class TestWindow {
  public:
    // For SetUpTestSuite and TearDownTestSuite.
    static void StartDisplay();
    static void StopDisplay();
    // Why the window tests of the suite cannot run; empty when they can.
    static std::string SkipReason();
    // A window (vsync off) on the display, with the glyph atlas as the UI's glyph source.
    static std::unique_ptr<engine::DesktopWindow> Open();
    // Closes the window and drops the glyph source.
    static void Close(std::unique_ptr<engine::DesktopWindow>& window);
    static const std::shared_ptr<engine::GlyphAtlas>& Atlas() { return atlas; }
    // The frame the window captured last, also saved beside the other test output as name.png.
    static Picture Captured(const engine::DesktopWindow& window, const std::string& name);

  private:
    static inline std::unique_ptr<Xvfb> display;
    static inline std::shared_ptr<engine::GlyphAtlas> atlas;
};

}  // namespace test
