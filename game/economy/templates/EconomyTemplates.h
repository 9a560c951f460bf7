#pragma once
// The object templates of the economy's widgets and windows, built in code, and the placing of the
// two pre-placed windows (the out-of-lives window and the regret-ball shop) under the canvas.
#include <string_view>

struct UIShell;

namespace EconomyPaths {
// Widgets that the map, the shop and the match screens place.
inline constexpr std::string_view GoldCtrl = "Widgets/GoldCtrl";
inline constexpr std::string_view DiamondCtrl = "Widgets/DiamondCtrl";
inline constexpr std::string_view TicketCtrl = "Widgets/TicketCtrl";
inline constexpr std::string_view GoldFrame = "Widgets/GoldFrame";
inline constexpr std::string_view DiamondsFrame = "Widgets/DiamondsFrame";
inline constexpr std::string_view PhyFrame = "Widgets/PhyFrame";
inline constexpr std::string_view ItemCountFrame = "Widgets/ItemCountFrame";
inline constexpr std::string_view Energy = "Widgets/Energy";
inline constexpr std::string_view PlayerProfile = "Widgets/PlayerProfile";
inline constexpr std::string_view GameItemSlot = "Widgets/GameItemSlot";
// Windows.
inline constexpr std::string_view BuyGoldWindow = "GameWindow/BuyGoldWindow";
inline constexpr std::string_view BuyRegretBallWindow = "GameWindow/BuyRegretBallWindow";
inline constexpr std::string_view HPNotEnoughWindow = "GameWindow/HPNotEnoughWindow";
}  // namespace EconomyPaths

void RegisterEconomyTemplates();

// Makes the out-of-lives window and the regret-ball shop, hidden, under the shell's canvas just below
// its window container in drawing order, and hands them to UIMgr (HPNotEnoughWindow,
// buyRegretBallWindow).
void PlaceEconomyWindows(const UIShell& shell);

// Builders of the two template halves (each file registers its own).
void RegisterWidgetTemplates();
void RegisterWindowTemplates();
