/*
 * Opens an SDL window with an OpenGL 3.3 core context, draws a Runtime's frames into it and turns
 * its events into engine input. Open settles multisampling and creates the renderer; Attach then
 * hooks the window into the Runtime's Input and Render phases. In each Render phase the frame is
 * drawn, optionally read back and timed, then swapped, and only after that are waiting events
 * handled. UpdateLayout keeps the viewport and the Screen size in step with the drawable area, and
 * ToScreen relies on both to place the pointer.
 */
#include "engine/render/gl/DesktopWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/text/GlyphAtlas.h"

// Under LeakSanitizer (the sanitizer builds): what the system's graphics and desktop libraries keep
// until the process ends is theirs.
// The dynamic TLS that the drivers' libraries are given is not followed: LeakSanitizer read a bogus
// range of it at exit and crashed ("Tracer caught signal 11") after every test had passed.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// One "leak:" pattern to a line. Adjacent literals are joined, so the "leak:" that ends the first
// one belongs to "libgallium" in the next.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:_dri.so\nleak:libGLX_mesa\nleak:libEGL_mesa\nleak:libLLVM\nleak:"
           "libgallium\n"
           "leak:libX11.so\nleak:libxcb.so\n";
}

namespace engine {
namespace {

// SDL's video and its OpenGL library start once and stay up until the process ends: the graphics
// drivers they load then stay loaded (a window's end would otherwise unload them), so that what they
// leave behind at exit can be told apart.
bool StartVideo() {
    // A static local runs its initialiser once, so a failed start is remembered too and not tried
    // again.
    static const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    return started;
}

KeyCode ToKeyCode(SDL_Keycode key) {
    // SDL gives keys with a character that character's code and puts the others far above 127, so
    // this range can be cast directly. Capitals are folded first: 'A' (65) becomes 'a' (97).
    if (key >= 8 && key <= 127) {
        if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
        return static_cast<KeyCode>(key);
    }
    switch (key) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        default:
            break;
    }
    // Both F-key ranges must be contiguous and in the same order for the offset to hold: SDLK_F3
    // is 2 past SDLK_F1 and gives KeyCode::F1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + static_cast<int>(key - SDLK_KP_1));
    // SDL places keypad 0 after keypad 9, so it cannot share the offset from keypad 1.
    if (key == SDLK_KP_0) return KeyCode::Keypad0;
    return KeyCode::None;
}

// Mesa's rasterisers on the processor: multisampling there multiplies the cost of every pixel.
bool SoftwareRasteriser(std::string_view renderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(name) != std::string_view::npos) return true;
    return false;
}

}  // namespace

// Looks at the environment only and opens nothing; a variable that is set but empty counts as no
// display.
bool DesktopWindow::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options,
                                                   std::shared_ptr<GlyphAtlas> atlas) {
    // Owned from the start, so each early return below lets the destructor free whatever window
    // and context exist by then.
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    if (!StartVideo()) {
        Log::Warningf("Window: SDL video does not start ({})", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before create runs.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Hidden until its multisampling is settled: that takes another window where it changes.
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    // Overwrites both handles without freeing them, so close must run before a second call. It
    // leaves context_ null when the window itself fails.
    auto create = [&](bool multisample) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
        window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        window->multisampled_ = multisample && window->window_;
        window->context_ = window->window_ ? SDL_GL_CreateContext(window->window_) : nullptr;
    };
    // The context goes before the window it was made for, and the nulls keep the destructor from
    // freeing either twice.
    auto close = [&] {
        if (window->context_) SDL_GL_DeleteContext(window->context_);
        if (window->window_) SDL_DestroyWindow(window->window_);
        window->context_ = nullptr;
        window->window_ = nullptr;
    };
    create(options.antialiasing != Antialiasing::Off);
    if (!window->context_) {
        // Without multisampling, then.
        close();
        create(false);
    }
    if (!window->window_) {
        Log::Warningf("Window: no window ({})", SDL_GetError());
        return nullptr;
    }
    if (!window->context_) {
        Log::Warningf("Window: no OpenGL 3.3 core context ({})", SDL_GetError());
        return nullptr;
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Copied into a string because close may delete the context that the driver's text belongs to,
    // and the log line below still uses it.
    const std::string renderer = name ? name : "";
    // Which rasteriser is in use is known only once a context exists, so Auto starts multisampled
    // and is opened again without it here. A setting that asks for multisampling outright keeps it
    // even on a software rasteriser.
    if (window->multisampled_ && options.antialiasing == Antialiasing::Auto && SoftwareRasteriser(renderer)) {
        close();
        create(false);
        if (!window->context_) {
            Log::Warningf("Window: no OpenGL 3.3 core context without multisampling ({})", SDL_GetError());
            return nullptr;
        }
    }
    // -1 asks for adaptive sync, which swaps at once when a frame is late; where the driver
    // refuses it, ordinary sync is used. The interval applies to the current context, so this
    // follows the last create.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    Log::Infof("Window: {} x {}, OpenGL {} ({}), {}", options.width, options.height,
               reinterpret_cast<const char*>(glGetString(GL_VERSION)), renderer,
               window->multisampled_ ? "4x multisampling" : "no multisampling");
    // Made only now because OpenGL objects belong to a context, and the ones before this may have
    // been thrown away.
    window->renderer_ = std::make_unique<gl::GlRenderer>(std::move(atlas));
    if (!window->renderer_->Init()) return nullptr;
    if (window->multisampled_) glEnable(GL_MULTISAMPLE);
    SDL_ShowWindow(window->window_);
    // No Runtime is attached yet, so this sets the viewport but leaves Screen alone until Attach
    // calls it again.
    window->UpdateLayout();
    return window;
}

DesktopWindow::~DesktopWindow() {
    // runtime_ is only dereferenced after it proves to be the current Runtime: one that ended
    // before the window would leave the pointer dangling. While it lives, the hooks must go, as
    // they hold this window's address.
    if (runtime_ && hook_ && Runtime::HasCurrent() && &Runtime::Current() == runtime_) {
        runtime_->RemoveHook(hook_);
        runtime_->RemoveHook(startHook_);
    }
    // The renderer goes first, while the context its OpenGL objects live in still exists.
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

// A window serves one Runtime for its whole life; later calls change nothing. The hooks capture
// this, so the window must not go away while they can still run.
void DesktopWindow::Attach(Runtime& runtime) {
    if (runtime_) return;
    runtime_ = &runtime;
    // Marks the start of the frame's work in the Input phase, for Frame to measure against.
    startHook_ =
        runtime.AddHook(FramePhase::Input, [this] { frameStart_ = std::chrono::steady_clock::now(); });
    hook_ = runtime.AddHook(FramePhase::Render, [this] { Frame(); });
    UpdateLayout();
}

void DesktopWindow::UpdateLayout() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // A minimised window may report a size of 0; at least 1 keeps the divisions below defined.
    const float w = static_cast<float>(std::max(1, drawableWidth_));
    const float h = static_cast<float>(std::max(1, drawableHeight_));
    const float reference = static_cast<float>(kReferenceWidth) / kReferenceHeight;
    int screenHeight = kReferenceHeight;
    // A drawable wider than the reference shape keeps the reference height and gets equal bars
    // left and right. A narrower one is filled completely and the screen grows taller: at twice as
    // tall as wide, its height becomes 2 * kReferenceWidth.
    if (w / h > reference) {
        const float width = h * reference;
        viewport_ = Rect(std::floor((w - width) / 2), 0, width, h);
    } else {
        viewport_ = Rect(0, 0, w, h);
        screenHeight = static_cast<int>(std::lround(kReferenceWidth * h / w));
    }
    // Setting an unchanged size would still raise Screen's version and reset its safe area, so it
    // is skipped.
    if (runtime_ && (Screen::width() != kReferenceWidth || Screen::height() != screenHeight))
        Screen::SetResolution(kReferenceWidth, screenHeight);
}

// SDL counts y from the top and the screen from the bottom. For a 400 x 800 window with an 800 x
// 1600 drawable and a 1080 wide screen, (100, 200) becomes pixel (200, 1200) and, scaled by 1.35,
// the screen point (270, 1620). Points over the side bars fall outside the screen and are not
// clamped.
Vector2 DesktopWindow::ToScreen(int x, int y) const {
    // Window points to drawable pixels (they differ on high-density displays), then into the screen.
    const float kx =
        windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1;
    const float ky =
        windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_) : 1;
    const float px = static_cast<float>(x) * kx;
    const float py = static_cast<float>(drawableHeight_) - static_cast<float>(y) * ky;
    // One scale serves both axes because the viewport has the screen's proportions.
    const float scale = viewport_.width > 0 ? static_cast<float>(Screen::width()) / viewport_.width : 1;
    return {(px - viewport_.x) * scale, (py - viewport_.y) * scale};
}

void DesktopWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (runtime_) runtime_->RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            // Sent for resizes by the user and by the program alike.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLayout();
            break;
        case SDL_MOUSEMOTION: {
            const Vector2 p = ToScreen(event.motion.x, event.motion.y);
            // While the left button is held the pointer is a finger, so its moves belong to touch
            // 0 rather than to the mouse.
            if (leftDown_) {
                InputInjector::TouchMove(0, p);
            } else {
                InputInjector::MouseMove(p);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const Vector2 p = ToScreen(event.button.x, event.button.y);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) {
                // The left button is the first finger, as on a phone.
                if (down && !leftDown_) InputInjector::TouchBegin(0, p);
                if (!down && leftDown_) InputInjector::TouchEnd(0, p);
                leftDown_ = down;
            } else {
                // Right is button 1; any other button that is not the left is passed on as 2.
                const int button = event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                // The position goes first, so that the press or release happens at the event's own
                // point.
                InputInjector::MouseMove(p);
                if (down) {
                    InputInjector::MouseDown(button);
                } else {
                    InputInjector::MouseUp(button);
                }
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            InputInjector::Scroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Key repeats sent while a key is held are dropped, so one press gives a single
            // KeyDown. Repeated characters still arrive through SDL_TEXTINPUT.
            if (event.key.repeat) break;
            const KeyCode key = ToKeyCode(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            if (event.type == SDL_KEYDOWN) {
                InputInjector::KeyDown(key);
            } else {
                InputInjector::KeyUp(key);
            }
            break;
        }
        case SDL_TEXTINPUT:
            InputInjector::TypeText(event.text.text);
            break;
        default:
            break;
    }
}

void DesktopWindow::Frame() {
    renderer_->Draw(drawableWidth_, drawableHeight_, viewport_);
    // Must come before the swap, after which the back buffer's content is undefined.
    if (capture_) {
        pixels_ = renderer_->ReadPixels(drawableWidth_, drawableHeight_);
        pixelsWidth_ = drawableWidth_;
        pixelsHeight_ = drawableHeight_;
    }
    // The frame's work ends with its picture drawn; the swap may wait for the display.
    double work = 0;
    if (printStats_ && frameStart_ != std::chrono::steady_clock::time_point{}) {
        // Waits until the GPU has finished, so that the measured time includes the drawing itself.
        // It stalls the pipeline and is therefore done only when stats are printed.
        glFinish();
        work = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart_).count();
        // Cleared so that a Render phase without a new Input phase counts no work instead of
        // measuring from an old start.
        frameStart_ = {};
    }
    SDL_GL_SwapWindow(window_);
    CountStats(work);
    SDL_Event event;
    // Drains the whole queue. A resize handled here changes the layout for the next Frame, after
    // this picture is already shown.
    while (SDL_PollEvent(&event))
        Handle(event);
}

void DesktopWindow::CountStats(double work) {
    if (!printStats_) return;
    const gl::FrameStats& stats = renderer_->lastFrame();
    statsMaxDrawCalls_ = std::max(statsMaxDrawCalls_, stats.drawCalls);
    statsWork_ += work;
    statsMostWork_ = std::max(statsMostWork_, work);
    ++statsFrames_;
    statsTime_ += Time::unscaledDeltaTime();
    // Sums are kept until a second of unscaled time has passed, then averaged: 60 frames over
    // 1.002 s print as 16.7 ms a frame. statsFrames_ is at least 1 here, so the divisions are
    // defined. The draw call and triangle counts are those of the latest frame, except for the one
    // marked as the most.
    if (statsTime_ < 1.0) return;
    std::printf(
        "stats: %d draw calls (most in a frame: %d), %d triangles; UI pass: %d draw calls, %d triangles; "
        "%.1f ms of work a frame (most %.1f), %.1f ms a frame, %d frames\n",
        stats.drawCalls, statsMaxDrawCalls_, stats.triangles, stats.uiDrawCalls, stats.uiTriangles,
        statsWork_ * 1000.0 / statsFrames_, statsMostWork_ * 1000.0, statsTime_ * 1000.0 / statsFrames_,
        statsFrames_);
    std::fflush(stdout);
    statsTime_ = 0;
    statsFrames_ = 0;
    statsMaxDrawCalls_ = 0;
    statsWork_ = 0;
    statsMostWork_ = 0;
}

const gl::FrameStats& DesktopWindow::lastFrame() const {
    return renderer_->lastFrame();
}

// Writes the picture from the latest Frame that ran with capture_ set, not what is on screen at
// the time of the call.
bool DesktopWindow::SaveScreenshot(const std::filesystem::path& file) const {
    if (pixels_.empty()) {
        Log::Error("Screenshot: no frame was drawn");
        return false;
    }
    // Opaque: the window has no background behind it.
    std::vector<std::uint8_t> opaque = pixels_;
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on; pixels_ itself stays as it
    // was read.
    for (size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    if (!stbi_write_png(file.c_str(), pixelsWidth_, pixelsHeight_, 4, opaque.data(), pixelsWidth_ * 4)) {
        Log::Errorf("Screenshot: {} cannot be written", file.string());
        return false;
    }
    Log::Infof("Screenshot: {}", file.string());
    return true;
}

}  // namespace engine
