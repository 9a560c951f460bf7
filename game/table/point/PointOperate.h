#pragma once
// The hit-point window: a large cue ball (rect_sprite, w x h) with a red marker (rect_redPoint,
// anchored at the picture's centre). The marker at (mx, my) means the hit point (mx / w, my / h);
// every change is confirmed at once into CueCtl::SetPoint. The pad behind the picture (PointBGCtl)
// and the joystick of the match panel (AimingPointCtl) move the marker. Power confirms and closes.
#include <any>

#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "ui/WindowBase.h"

class PointOperate : public WindowBase {
  public:
    // The joystick reaches this fraction of the picture's half-size.
    static constexpr float kMaxPoint = 0.65f;
    static constexpr float kFade = 0.2f;

    engine::Ref<engine::ui::RectTransform> rect_sprite;
    engine::Ref<engine::ui::RectTransform> rect_redPoint;
    // The close button works.
    bool CanClose = true;

    // Places the marker from the cue's hit point and listens for Power.
    void OnEnable() override;
    // Puts the marker back to the centre and reports the chosen point.
    void OnDisable() override;

    // The marker's place as the cue's hit point (the argument has no further effect).
    void Confirm(bool isSimulatePath);
    // A point of the picture's half-size (longer than 0.65 is shortened to 0.65): the marker goes
    // there and is confirmed.
    void SetPoint(const engine::Vector2& point, bool isUsePhysicsSimulate);
    void OnBtn_Close();

  private:
    void OnPower(const std::any&);
    engine::Vector2 PictureSize() const;
};
