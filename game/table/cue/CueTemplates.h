#pragma once
// The templates of the cue, the guide lines and the power slider, and the cue's scene objects.
#include "engine/core/Transform.h"

class CueCtl;
class LineCtl;
class TargetBallineCtl;
class MainBallLineCtl;
class TouchCtl;

namespace CueTemplatePaths {
inline constexpr const char* AimLine = "Prefabs/Line/AimLine";
inline constexpr const char* TargetLine = "Prefabs/Line/TargetLine";
inline constexpr const char* TangentLine = "Prefabs/Line/TangentLine";
// The power slider the match panel puts under its "CommonFrame".
inline constexpr const char* PowerSlot = "Prefabs/UI/PowerSlotCtl";
}  // namespace CueTemplatePaths

// The cue models "Prefabs/Cue/1" to "8", the lines and the slider (RegisterTableTemplates calls it).
void RegisterCueTemplates();

// The match's cue (inactive until shown), its guide lines (hidden until drawn) and touch aiming,
// built under parent and wired to each other: the cue's line materials and textures, the tangent
// line's lines. Touch aiming needs the picking of the main camera too (TouchCtl::InstallPicking).
struct CueSceneObjects {
    CueCtl* cue = nullptr;
    LineCtl* aimLine = nullptr;
    TargetBallineCtl* targetLine = nullptr;
    MainBallLineCtl* tangentLine = nullptr;
    TouchCtl* touch = nullptr;
};
CueSceneObjects BuildCueScene(engine::Transform* parent);
