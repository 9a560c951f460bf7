/*
 * Runs every template registration of the table on the first call; the flag is set before the
 * registrations, so a call made during them returns at once.
 */
#include "table/templates/TableTemplates.h"

#include "engine/render/AssetLoaders.h"
#include "table/cue/CueTemplates.h"
#include "table/touch/TouchTemplates.h"

void RegisterTableTemplates() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RegisterRenderAssetLoaders();
    RegisterBallTemplates();
    RegisterTableModelTemplates();
    RegisterObstacleTemplates();
    RegisterCueTemplates();
    RegisterTouchTemplates();
}
