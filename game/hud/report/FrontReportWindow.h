#pragma once
// The all-combo overlay over a report: its effect plays while the report underneath becomes visible
// (the continuation runs as soon as the overlay opens, at most once per opening). The three-star
// stages show an extra "in one shot" banner.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "ui/WindowBase.h"

class FrontReportWindow : public WindowBase {
  public:
    static inline const std::string kComboEffect = "Prefabs/UIeffect/AllComboEffect";

    engine::Ref<engine::GameObject> viewIn;
    engine::Ref<engine::Transform> container;
    std::function<void()> onBtnEvent;
    engine::Ref<engine::GameObject> comboEffect;
    bool isGoto = false;
    float time = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Keeps the continuation and shows the overlay with a 0.2 s fade.
    void Show(std::function<void()> onBtnEvent);
    void OnBtn();

  private:
    void Open();
};
