/*
 * Draws the object ball's path as a main line, adds a second segment when LineReflection::Cast
 * returns a reflection, and hands the same path to the cue. Awake stores the line's template
 * style, which SetPoints needs to undo its own width change on the next call. GetDire reads the
 * direction back from the points last drawn.
 */
#include "table/lines/TargetBallineCtl.h"

#include <algorithm>

#include "data/config/LocalData_Cue.h"
#include "engine/core/GameObject.h"
#include "table/TableMatchState.h"
#include "table/cue/CueCtl.h"
#include "table/lines/LineCtl.h"
#include "table/lines/LineReflection.h"

using engine::Vector3;

void TargetBallineCtl::Awake() {
    if (!line) return;
    startWidth = line->startWidth;
    endWidth = line->endWidth;
    startColor = line->startColor;
    endColor = line->endColor;
}

void TargetBallineCtl::SetPoints(const Vector3& start, const Vector3& end, float cueLine,
                                 const engine::RaycastHit& aimHit) {
    if (hideLine) return;
    gameObject()->SetActive(true);
    const Vector3 d = (end - start).normalized();
    if (line) line->SetPositions({start, start + d * ((end - start).magnitude() - LineCtl::kShort)});
    if (CueCtl* cue = TableMatchState::Get().GetCueCtl()) cue->RayCastBag(start, d, aimHit);
    if (line) {
        // An earlier call may have left the end as wide as the start, so the end style is restored
        // before the reflection is tried.
        line->endColor = endColor;
        line->endWidth = endWidth;
    }
    if (!reflexLine) return;
    reflexLine->SetPositionCount(0);
    const float length = cueLine + LocalData_Cue::Instance().TargetBallLineLength();
    // With length 10, h = 4 leaves 6 for the reflected part, and h = 12 leaves 0 instead of a
    // negative length.
    auto reflection =
        LineReflection::Cast(start, d, length, [length](float h) { return std::max(length - h, 0.0f); });
    if (!reflection || !line) return;
    reflexLine->SetPositions({line->GetPosition(line->positionCount() - 1), reflection->end});
    line->endWidth = line->startWidth;
}

Vector3 TargetBallineCtl::GetDire() const {
    // After Clear there are no points, so the result is zero and not a unit vector.
    if (!line || line->positionCount() != 2) return Vector3::zero;
    return (line->GetPosition(1) - line->GetPosition(0)).normalized();
}

void TargetBallineCtl::Clear() {
    gameObject()->SetActive(false);
    if (line) line->SetPositionCount(0);
    if (reflexLine) reflexLine->SetPositionCount(0);
}
