/*
 * Puts the match panel's builder and the effect templates into the engine's template registry.
 */
#include "hud/templates/HudTemplates.h"

#include "engine/res/Templates.h"

void RegisterHudTemplates() {
    engine::Templates::Register(HudTemplatePaths::GamePanel, HudTemplates::BuildGamePanel);
    HudTemplates::RegisterEffectTemplates();
}
