/*
 * Keeps the screen's size, density and safe area for each Runtime. Every access goes through
 * State(), which gives null when no Runtime is current: getters then answer with the defaults and
 * setters do nothing. Accepted changes raise the version, which dependants compare with the one
 * they last saw.
 */
#include "engine/render/Screen.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/RuntimeLocal.h"

namespace engine {
namespace {

struct ScreenState {
    explicit ScreenState(Runtime&) {}
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    // Empty means the whole screen, worked out from the current size when read.
    std::optional<Rect> safeArea;
    std::uint64_t version = 1;
};

ScreenState* State() {
    if (!Runtime::HasCurrent()) return nullptr;
    return &RuntimeLocal<ScreenState>::Get();
}

}  // namespace

int Screen::width() {
    auto* s = State();
    return s ? s->width : kDefaultWidth;
}

int Screen::height() {
    auto* s = State();
    return s ? s->height : kDefaultHeight;
}

float Screen::dpi() {
    auto* s = State();
    return s ? s->dpi : kDefaultDpi;
}

Rect Screen::safeArea() {
    auto* s = State();
    if (!s) return {0, 0, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
    return s->safeArea.value_or(Rect(0, 0, static_cast<float>(s->width), static_cast<float>(s->height)));
}

void Screen::SetResolution(int width, int height) {
    auto* s = State();
    if (!s) return;
    if (width <= 0 || height <= 0) {
        Log::Errorf("Screen.SetResolution: {} x {} is not a valid size", width, height);
        return;
    }
    s->width = width;
    s->height = height;
    // The old area was measured against the old size, so it must be set again after a resize.
    s->safeArea.reset();
    ++s->version;
}

void Screen::SetDpi(float dpi) {
    if (auto* s = State()) {
        s->dpi = dpi;
        ++s->version;
    }
}

void Screen::SetSafeArea(const Rect& area) {
    if (auto* s = State()) {
        s->safeArea = area;
        ++s->version;
    }
}

std::uint64_t Screen::version() {
    auto* s = State();
    // Stored versions start at 1, so 0 occurs only without a Runtime.
    return s ? s->version : 0;
}

}  // namespace engine
