#pragma once
// The aim line (the match's aimLineCtl): from the cue ball to 0.5 short of the ghost ball (the cue
// ball's centre at its first contact), the ghost ball itself, and a reflected segment when the first
// contact is a cushion. Its three looks: enabled (white), disabled (red) and hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/render/LineRenderer.h"

class LineCtl : public engine::Behaviour {
  public:
    // How far short of the ghost ball's centre the line stops.
    static constexpr float kShort = 0.5f;
    // The aim line's reflected segment is this much longer in the first stages (ids below 5).
    static constexpr float kEarlyStageBonus = 90.0f;

    float startWidth = 0;
    float endWidth = 0;
    engine::Color startColor;
    engine::Color endColor;
    // The cue ball's aim line (not a second line drawn with this component).
    bool mainBallLine = false;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::GameObject> aimSphere;
    engine::Ref<engine::LineRenderer> reflexLine;
    // The aim point the locking-ball aid stores.
    static inline engine::Vector3 vector;

    void Awake() override;

    // cueLine: the equipped cue's guide-line length (CueStats::Line), read once by the caller.
    void SetPoints(const engine::Vector3& start, const engine::Vector3& end, float cueLine);
    // From point 0 to point 1, normalised, when the line has exactly two points; else zero.
    engine::Vector3 GetDire() const;
    static engine::Vector3 GetPoints() { return vector; }
    // Hides the line and removes its points.
    void Clear();
    void EnableLine();
    void DisableLine();
    void HideLine();

  private:
    void SetGhostTint(const engine::Color& color);
};
