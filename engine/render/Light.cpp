/*
 * Keeps one ambient colour for each Runtime, falling back to the default grey when no Runtime is
 * current.
 */
#include "engine/render/Light.h"

#include "engine/core/RuntimeLocal.h"

namespace engine {
namespace {

constexpr Color kDefaultAmbient{0.36f, 0.37f, 0.40f, 1.0f};

struct AmbientState {
    explicit AmbientState(Runtime&) {}
    Color ambient = kDefaultAmbient;
};

}  // namespace

Color RenderSettings::ambientLight() {
    if (!Runtime::HasCurrent()) return kDefaultAmbient;
    return RuntimeLocal<AmbientState>::Get().ambient;
}

void RenderSettings::SetAmbientLight(const Color& color) {
    // With no current Runtime the colour is dropped, not kept for later.
    if (Runtime::HasCurrent()) RuntimeLocal<AmbientState>::Get().ambient = color;
}

}  // namespace engine
