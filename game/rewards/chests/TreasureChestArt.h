#pragma once
// The names and colours the chest slot's template and the slot share: its three buttons, found by
// name, and the colour each shows while enabled (grey while disabled).
#include <string_view>

#include "engine/core/math/Color.h"
#include "ui/UITheme.h"

namespace TreasureChestArt {

inline constexpr const char* kBtnGet = "BtnGet";
inline constexpr const char* kBtnVideo = "BtnVideo";
inline constexpr const char* kBtnCost = "BtnCost";

inline engine::Color ButtonColor(std::string_view button) {
    if (button == kBtnVideo) return {0.16f, 0.45f, 0.9f, 1};
    if (button == kBtnCost) return UITheme::GoldDark;
    return UITheme::ButtonGreen;
}

}  // namespace TreasureChestArt
