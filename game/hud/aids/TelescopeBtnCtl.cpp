/*
 * Redraws the button from the player data on enabling and on each telescope event, with face,
 * number and colour all taken from one reading of the count.
 */
#include "hud/aids/TelescopeBtnCtl.h"

#include <algorithm>
#include <string>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"

const std::array<engine::Color, 6> TelescopeBtnCtl::kCountColors = {
    engine::Color{0.5f, 0.5f, 0.5f, 1}, engine::Color{1, 0, 0, 1},    engine::Color{1, 0.64f, 0, 1},
    engine::Color{1, 1, 0, 1},          engine::Color{0.6f, 1, 0, 1}, engine::Color{0, 1, 0.36f, 1}};

void TelescopeBtnCtl::OnEnable() {
    EventMgr::Add(GameEvent::PO_AddTelescope, this, &TelescopeBtnCtl::OnAddTelescope);
    Redraw();
}

void TelescopeBtnCtl::OnDisable() {
    EventMgr::Remove(GameEvent::PO_AddTelescope, this, &TelescopeBtnCtl::OnAddTelescope);
}

void TelescopeBtnCtl::Redraw() {
    const auto& player = UserDataMgr::PlayerData();
    const int count = player ? player->Telescope() : 0;
    // A count of 7 uses face 5 and a negative one face 0; a missing face leaves the image as it
    // is.
    const size_t face = static_cast<size_t>(std::clamp(count, 0, 5));
    if (img && face < spriteList.size()) img->SetSprite(spriteList[face]);
    if (!text_count) return;
    text_count->SetText(std::to_string(count));
    // The number is not clamped, so this test keeps the index within the six colours.
    if (count >= 0 && count <= 5) text_count->SetColor(kCountColors[static_cast<size_t>(count)]);
}
