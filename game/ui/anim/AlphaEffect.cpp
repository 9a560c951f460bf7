/*
 * Keeps no alpha of its own: each frame reads it from the first material, steps it by the frame
 * time and writes the result to all materials.
 */
#include "ui/anim/AlphaEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

void AlphaEffect::Start() {
    if (auto* renderer = GetComponent<engine::Renderer>()) _mat = renderer->materials();
}

void AlphaEffect::Update() {
    if (_mat.empty() || !_mat.front()) return;
    const float a = _mat.front()->color().a;
    const float dt = engine::Time::deltaTime();
    float b = a;
    if (fadeIn) {
        b = std::min(a + dt, 1.0f);
        if (b >= 1) {
            fadeIn = false;
            fadeOut = true;
        }
    }
    // Tested after the rise, so it wins when both flags are set. At alpha 0.99 with a step of 0.02
    // the rise flips the flags and this writes 0.97 in the same frame.
    if (fadeOut) {
        b = std::max(a - dt, 0.0f);
        if (b <= 0) {
            fadeIn = true;
            fadeOut = false;
        }
    }
    for (const auto& material : _mat) {
        if (!material) continue;
        engine::Color color = material->color();
        color.a = b;
        material->SetColor(color);
    }
}
