/*
 * Drives a real window for drawing tests: the display and atlas are static and shared, while each
 * object owns its window. StartSuite must run before Open, which attaches the window to the
 * runtime and turns capturing on. Shot and the mouse calls use window_ without a check, so they
 * need an Open that returned true. Mouse points pass through PixelOf and go into SDL's event
 * queue.
 */
#include "support/WindowCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/render/Screen.h"
#include "engine/ui/graphics/GlyphSource.h"

namespace test {

// One display for the whole test program: SDL keeps its connection to the first X server it used,
// so a second suite on a new server would find its windows on a dead connection.
void WindowCapture::StartSuite() {
    if (!display_) display_ = std::make_unique<Xvfb>();
    if (!atlas_) atlas_ = engine::GlyphAtlas::CreateDefault();
}

// The display and atlas stay alive here for the next suite and go with the program's static
// objects.
void WindowCapture::StopSuite() {}

std::string WindowCapture::Unavailable() {
    if (!display_ || !display_->running())
        return display_ ? display_->reason() : "no virtual display started";
    if (!atlas_) return "no CJK font installed (tools/install-deps installs fonts-wqy-microhei)";
    return "";
}

WindowCapture::~WindowCapture() {
    // Without a window this object never set the glyph source, so it leaves it alone.
    if (!window_) return;
    window_.reset();
    engine::ui::SetGlyphSource(nullptr);
}

bool WindowCapture::Open(engine::Runtime& runtime) {
    if (!Unavailable().empty()) return false;
    ::setenv("DISPLAY", display_->display().c_str(), 1);
    engine::WindowOptions options;
    options.vsync = false;
    window_ = engine::DesktopWindow::Open(options, atlas_);
    if (!window_) return false;
    engine::ui::SetGlyphSource(atlas_);
    window_->Attach(runtime);
    window_->SetCaptureFrames(true);
    return true;
}

Picture WindowCapture::Shot(const std::string& name) const {
    Picture shot{window_->drawableWidth(), window_->drawableHeight(), window_->capturedPixels()};
    shot.Save(std::filesystem::path(::testing::TempDir()) / (name + ".png"));
    return shot;
}

WindowCapture::Pixel WindowCapture::PixelOf(const engine::Vector2& screen) const {
    // The width ratio scales both axes, and y is flipped to count from the top. With a drawable of
    // 640 by 1000 and a screen width of 1280, k is 0.5 and (100, 200) becomes (50, 900).
    const float k =
        static_cast<float>(window_->drawableWidth()) / static_cast<float>(engine::Screen::width());
    return {static_cast<int>(screen.x * k), window_->drawableHeight() - static_cast<int>(screen.y * k)};
}

namespace {

void PushMouse(SDL_EventType type, WindowCapture::Pixel at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = at.x;
        event.motion.y = at.y;
        // The held-button mask marks the motion as a drag, not a hover.
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = at.x;
        event.button.y = at.y;
    }
    SDL_PushEvent(&event);
}

}  // namespace

void WindowCapture::MouseDown(const engine::Vector2& screen) const {
    PushMouse(SDL_MOUSEBUTTONDOWN, PixelOf(screen));
}

void WindowCapture::MouseMove(const engine::Vector2& screen) const {
    PushMouse(SDL_MOUSEMOTION, PixelOf(screen));
}

void WindowCapture::MouseUp(const engine::Vector2& screen) const {
    PushMouse(SDL_MOUSEBUTTONUP, PixelOf(screen));
}

}  // namespace test
