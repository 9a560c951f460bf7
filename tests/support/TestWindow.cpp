#include "support/TestWindow.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/ui/UI.h"

namespace test {

namespace {

std::unique_ptr<Xvfb>& Display() {
    static std::unique_ptr<Xvfb> display;
    return display;
}

std::shared_ptr<engine::GlyphAtlas>& Atlas() {
    static std::shared_ptr<engine::GlyphAtlas> atlas;
    return atlas;
}

}  // namespace

void TestWindow::StartSuite() {
    Display() = std::make_unique<Xvfb>();
    Atlas() = engine::GlyphAtlas::CreateDefault();
}

void TestWindow::StopSuite() {
    Atlas().reset();
    Display().reset();
}

std::string TestWindow::Unavailable() {
    if (!Display()) return "the suite did not start the display";
    if (!Display()->running()) return Display()->reason();
    if (!Atlas()) return "no CJK font installed (tools/install-deps installs fonts-wqy-microhei)";
    return {};
}

const std::shared_ptr<engine::GlyphAtlas>& TestWindow::atlas() {
    return Atlas();
}

bool TestWindow::Open(engine::Runtime& runtime) {
    if (!Unavailable().empty()) return false;
    ::setenv("DISPLAY", Display()->display().c_str(), 1);
    engine::WindowOptions options;
    options.vsync = false;
    window = engine::DesktopWindow::Open(options, Atlas());
    if (!window) return false;
    engine::ui::SetGlyphSource(Atlas());
    window->Attach(runtime);
    window->SetCaptureFrames(true);
    return true;
}

void TestWindow::Close() {
    if (!window) return;
    window.reset();
    engine::ui::SetGlyphSource(nullptr);
}

Picture TestWindow::Capture(const std::string& name) const {
    Picture shot{window->drawableWidth(), window->drawableHeight(), window->capturedPixels()};
    shot.Save(std::filesystem::path(::testing::TempDir()) / (name + ".png"));
    return shot;
}

}  // namespace test
