/*
 * Scales the texture to one sheet cell in Awake, then steps its offset through the cells in a
 * coroutine that OnEnable starts and OnDisable stops.
 */
#include "ui/effects/UVAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

void UVAnimation::Awake() {
    _renderer = GetComponent<engine::Renderer>();
    if (!_renderer) _rawImage = GetComponent<engine::ui::RawImage>();
    if (u <= 0 || v <= 0) {
        engine::Log::Warningf("UVAnimation on '{}' has a sheet of {} x {} cells", gameObject()->name(), u, v);
        return;
    }
    const engine::Vector2 cell{1.0f / static_cast<float>(u), 1.0f / static_cast<float>(v)};
    if (_renderer) {
        if (auto material = _renderer->material()) material->SetMainTextureScale(cell);
    } else if (_rawImage) {
        engine::Rect uv = _rawImage->uvRect();
        uv.width = cell.x;
        uv.height = cell.y;
        _rawImage->SetUvRect(uv);
    }
}

void UVAnimation::OnEnable() {
    // Step divides by u, v and interval, so with a zero or negative one the animation does not
    // start.
    if (u > 0 && v > 0 && interval > 0) stepping = StartCoroutine(Step());
}

void UVAnimation::OnDisable() {
    StopCoroutine(stepping);
}

void UVAnimation::SetOffset(const engine::Vector2& offset) {
    if (_renderer) {
        if (auto material = _renderer->material()) material->SetMainTextureOffset(offset);
    } else if (_rawImage) {
        engine::Rect uv = _rawImage->uvRect();
        uv.x = offset.x;
        uv.y = offset.y;
        _rawImage->SetUvRect(uv);
    }
}

// Without loop it ends after one pass and leaves the last cell showing.
engine::Routine UVAnimation::Step() {
    do {
        for (int i = 0; i < v; ++i) {
            for (int j = 0; j < u; ++j) {
                // Texture v counts from the bottom, so the top row has the highest offset: with u
                // 4 and v 2, the second cell (i 0, j 1) sits at (0.25, 0.5).
                SetOffset({static_cast<float>(j) / static_cast<float>(u),
                           1 - static_cast<float>(i + 1) / static_cast<float>(v)});
                co_await engine::WaitForSeconds(1 / interval);
            }
        }
    } while (loop);
}
