#pragma once
// The object templates of the match HUD, built in code: the match panel "Prefabs/UI/GamePanel" and
// the interface effects under "Prefabs/UIeffect/", the pocket and power effects under "Effect/" and
// the miss feedback's chalk.
//
// The panel is laid out on the 1080 x 1920 portrait canvas around the upright table in the middle:
// above it the settings button, the stage label, the lives, the combo frame and the combo gold bar,
// the mode frames over the top rail; the menu buttons down the left edge; below the table the aid
// buttons and the spin pad within thumb reach, and the power slider beside the table's lower half
// at the right edge. What overlaps the table stands over its rails, not the cloth.
namespace HudTemplatePaths {
inline constexpr const char* GamePanel = "Prefabs/UI/GamePanel";
inline constexpr const char* ComboRewardSlot = "Prefabs/UI/ComboRewardSlot";
inline constexpr const char* Level = "Prefabs/UIeffect/Level";
inline constexpr const char* ChalkAnim = "Prefabs/pocketEffect/chalk_anim";
}  // namespace HudTemplatePaths

void RegisterHudTemplates();

namespace engine {
class GameObject;
}

namespace HudTemplates {
// The match panel (registered under HudTemplatePaths::GamePanel).
engine::GameObject* BuildGamePanel();
// The interface effects, the world effects and the chalk (RegisterHudTemplates registers them).
void RegisterEffectTemplates();
// The gold-combo effect that lives under the canvas's effect container.
engine::GameObject* BuildGoldComboEffect();
}  // namespace HudTemplates
