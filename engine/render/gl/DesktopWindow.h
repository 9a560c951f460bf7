#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context that joins a Runtime's frame.
// In the Render phase it draws the frame (GlRenderer), presents it and pumps the window's events:
// the mouse becomes the first touch (and the mouse for hovering and the other buttons), keys and
// typed text go through InputInjector, and closing the window asks the runtime to quit. The frame
// loop stays the engine's.
//
// The screen keeps the 1080-unit width of the reference canvas: a window taller than 9:16 gives
// a taller screen, a wider one shows the 9:16 screen in the middle with black bars. Mouse
// positions are mapped into that screen.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/render/gl/QuadBatch.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Runtime;
class GlyphAtlas;

namespace gl {
class GlRenderer;
}

// Multisampling (4x): on where a graphics card draws, off under a software rasteriser (where it
// costs most of a frame); or always on or off.
enum class Antialiasing { Auto, On, Off };

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Billiards";
    bool vsync = true;
    Antialiasing antialiasing = Antialiasing::Auto;
};

class DesktopWindow {
  public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // True when a display can be reached (X11 or Wayland).
    static bool DisplayAvailable();
    // Opens the window; null (logged) without a display or without OpenGL 3.3.
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options,
                                               std::shared_ptr<GlyphAtlas> atlas);

    // Joins the runtime's Render phase (once); sets the screen size for the window.
    void Attach(Runtime& runtime);
    // Keeps each frame's pixels (for a screenshot of the last frame).
    void SetCaptureFrames(bool capture) { capture_ = capture; }
    // Writes the last kept frame as a PNG; false (logged) when there is none or it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file) const;
    // Prints once a second to stdout: draw calls and triangles (in all and of the UI pass), the
    // work of a frame (from its input to the drawn picture, without the wait for the next frame)
    // and the time from frame to frame.
    void SetPrintStats(bool print) { printStats_ = print; }
    // Whether the window's frames are multisampled.
    bool multisampled() const { return multisampled_; }
    const gl::FrameStats& lastFrame() const;
    // The last kept frame: RGBA rows from the top.
    const std::vector<std::uint8_t>& capturedPixels() const { return pixels_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }

    // Draws, presents and handles events: what the Render hook does each frame.
    void Frame();

  private:
    DesktopWindow() = default;
    void UpdateLayout();
    void Handle(const SDL_Event& event);
    Vector2 ToScreen(int x, int y) const;
    void CountStats(double work);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<gl::GlRenderer> renderer_;
    Runtime* runtime_ = nullptr;
    int hook_ = 0;
    int startHook_ = 0;
    std::chrono::steady_clock::time_point frameStart_;
    bool multisampled_ = false;
    int windowWidth_ = 0, windowHeight_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    Rect viewport_;
    bool capture_ = false;
    bool printStats_ = false;
    bool leftDown_ = false;
    std::vector<std::uint8_t> pixels_;
    int pixelsWidth_ = 0, pixelsHeight_ = 0;
    double statsTime_ = 0;
    int statsFrames_ = 0;
    int statsMaxDrawCalls_ = 0;
    double statsWork_ = 0;
    double statsMostWork_ = 0;
};

}  // namespace engine
