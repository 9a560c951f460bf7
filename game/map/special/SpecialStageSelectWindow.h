#pragma once
// The list of the special stages that normal stages open ("GameWindow/SpecialStageSelectWindow"), one
// row per stage, each starting its stage directly.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/GameWindowBase.h"

class SpecialStageSlot : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text_stageID;
    engine::Ref<engine::ui::Button> btn_play;
    int specialStageID = 0;
    std::function<void(int)> onBtnEvent;

    void Awake() override;
    void Init(int id, std::function<void(int)> callback);
    void OnBtn_Play();
};

class SpecialStageSelectWindow : public GameWindowBase {
  public:
    static constexpr float kRowHeight = 210;

    engine::Ref<engine::GameObject> slotPrefab;
    engine::Ref<engine::ui::RectTransform> container;
    std::vector<engine::Ref<SpecialStageSlot>> slotList;
    engine::Ref<engine::ui::Button> btn_close;

    // A new window through the window manager, opened; null when it cannot be made.
    static SpecialStageSelectWindow* OpenNew();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBtn_Close();
    void OnBtnEvent(int specialStageID);
};
