/*
 * Keeps one display and one atlas in static members and hands out windows that use both.
 * StartDisplay comes first; Open reads display without a check, so it may be called only when
 * SkipReason is empty. Close each window before StopDisplay drops what it was opened with.
 */
#include "support/TestWindow.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/ui/UI.h"

namespace test {

void TestWindow::StartDisplay() {
    display = std::make_unique<Xvfb>();
    atlas = engine::GlyphAtlas::CreateDefault();
}

void TestWindow::StopDisplay() {
    atlas.reset();
    display.reset();
}

std::string TestWindow::SkipReason() {
    // A display that failed to start brings its own reason; a null one means StartDisplay has not
    // run.
    if (!display || !display->running()) return display ? display->reason() : "no virtual display";
    if (!atlas) return "no CJK font installed (tools/install-deps installs fonts-wqy-microhei)";
    return {};
}

std::unique_ptr<engine::DesktopWindow> TestWindow::Open() {
    ::setenv("DISPLAY", display->display().c_str(), 1);
    engine::WindowOptions options;
    options.vsync = false;
    auto window = engine::DesktopWindow::Open(options, atlas);
    if (window) engine::ui::SetGlyphSource(atlas);
    return window;
}

void TestWindow::Close(std::unique_ptr<engine::DesktopWindow>& window) {
    window.reset();
    engine::ui::SetGlyphSource(nullptr);
}

Picture TestWindow::Captured(const engine::DesktopWindow& window, const std::string& name) {
    Picture shot{window.drawableWidth(), window.drawableHeight(), window.capturedPixels()};
    shot.Save(std::filesystem::path(::testing::TempDir()) / (name + ".png"));
    return shot;
}

}  // namespace test
