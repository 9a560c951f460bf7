#pragma once
// The object templates of the match HUD, built in code: the match panel "Prefabs/UI/GamePanel" and
// the interface effects under "Prefabs/UIeffect/", the pocket and power effects under "Effect/" and
// the miss feedback's chalk.
//
// The panel is laid out on the 1080 x 1920 portrait canvas around the table in the middle: the
// stage label, the lives and the settings button in the top bar, the combo frame and the combo
// gold bar below it, then the mode frames; at the bottom the aid buttons within thumb reach, the
// menu buttons and the spin pad above them, and the power slider's frame at the right edge.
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
