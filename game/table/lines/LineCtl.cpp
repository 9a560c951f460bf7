/*
 * Places a guide line, its ghost ball and the segment reflected from a cushion, and switches their
 * colours. Awake keeps the renderer's first widths and colours, which SetPoints needs to undo the
 * look it gives a reflecting second line. SetPoints activates the object and Clear deactivates it.
 */
#include "table/lines/LineCtl.h"

#include <algorithm>

#include "data/config/LocalData_Cue.h"
#include "engine/render/MeshRenderer.h"
#include "table/TableMatchState.h"
#include "table/lines/LineReflection.h"

using engine::Color;
using engine::Vector3;

void LineCtl::Awake() {
    if (!line) return;
    startWidth = line->startWidth;
    endWidth = line->endWidth;
    startColor = line->startColor;
    endColor = line->endColor;
}

void LineCtl::SetPoints(const Vector3& start, const Vector3& end, float cueLine) {
    gameObject()->SetActive(true);
    const Vector3 d = (end - start).normalized();
    if (line) line->SetPositions({start, start + d * ((end - start).magnitude() - kShort)});
    if (aimSphere) aimSphere->transform()->SetPosition(end);
    // An earlier call may have given the end the look of the start, so Awake's values are put back
    // before a new reflection is sought.
    if (!mainBallLine && line) {
        line->endColor = endColor;
        line->endWidth = endWidth;
    }
    if (!reflexLine) return;
    // Emptied first, so that no old segment stays when the cast finds no cushion.
    reflexLine->SetPositionCount(0);

    const ::Stage* stage = TableMatchState::Get().GetStage();
    const float m = cueLine + (stage && stage->StageID < 5 ? kEarlyStageBonus : 0.0f);
    const LocalData_Cue& cue = LocalData_Cue::Instance();
    const float telescope = cue.TargetBallInitLength() + cue.TargetBallExtraLength;
    // With cueLine 10, telescope 20 and stage 3, m is 100. The aim line's segment is then 120 long
    // at any distance, while a second line has 120 in total, leaving 90 after a cushion 30 away.
    const float castLength = mainBallLine ? 100.0f : telescope + m;
    auto reflection = LineReflection::Cast(start, d, castLength, [&](float h) {
        const float length = m + telescope;
        return mainBallLine ? length : std::max(length - h, 0.0f);
    });
    if (!reflection) return;
    if (mainBallLine || !line) {
        reflexLine->SetPositions({reflection->start, reflection->end});
        return;
    }
    // Starts at the line's own last point, which leaves no gap; the line's end then takes the look
    // of its start so that it does not fade before the bend.
    reflexLine->SetPositions({line->GetPosition(line->positionCount() - 1), reflection->end});
    line->endColor = line->startColor;
    line->endWidth = line->startWidth;
}

Vector3 LineCtl::GetDire() const {
    if (!line || line->positionCount() != 2) return Vector3::zero;
    return (line->GetPosition(1) - line->GetPosition(0)).normalized();
}

void LineCtl::Clear() {
    gameObject()->SetActive(false);
    if (line) line->SetPositionCount(0);
}

void LineCtl::SetGhostTint(const Color& color) {
    if (!aimSphere) return;
    auto* renderer = aimSphere->GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->material()) renderer->material()->SetColor("_TintColor", color);
}

void LineCtl::EnableLine() {
    if (mainBallLine && line) {
        line->startColor = Color(1, 1, 1, 1);
        line->endColor = Color(1, 1, 1, 0);
    }
    SetGhostTint(Color(1, 1, 1, 0.5f));
    if (reflexLine) {
        reflexLine->startColor = Color(1, 1, 1, 0.5f);
        reflexLine->endColor = Color(1, 1, 1, 0);
    }
}

void LineCtl::DisableLine() {
    if (mainBallLine && line) {
        line->startColor = Color(1, 0, 0, 1);
        line->endColor = Color(1, 0, 0, 0);
    }
    SetGhostTint(Color(1, 0, 0, 0.5f));
}

// Only the colours go: the points stay, so GetDire still works, and EnableLine brings the line
// back.
void LineCtl::HideLine() {
    if (!mainBallLine) return;
    const Color none(0, 0, 0, 0);
    if (line) {
        line->startColor = none;
        line->endColor = none;
    }
    SetGhostTint(none);
    if (reflexLine) {
        reflexLine->startColor = none;
        reflexLine->endColor = none;
    }
}
