#pragma once
// The title page of the quest window: the held title, the next one with its condition rows and
// rewards, and the claim button, usable once every condition holds. A claim opens the reward window
// with the new title.
#include <any>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/titles/TitleVO.h"

class TitleRewardWindowCtrl;

class TitleContainerCtrl : public engine::Behaviour {
  public:
    // Captions: held title, next title, conditions, rewards, the claim button, the reward window.
    engine::Ref<engine::ui::Text> _txtPreCaption;
    engine::Ref<engine::ui::Text> _txtCurCaption;
    engine::Ref<engine::ui::Text> _txtConditionCaption;
    engine::Ref<engine::ui::Text> _txtRewardCaption;
    engine::Ref<engine::ui::Text> _txtClaim;
    engine::Ref<engine::ui::Text> _txtRewardWindowCaption;
    engine::Ref<engine::ui::Image> _imgPreTitle;
    engine::Ref<engine::ui::Image> _imgCurTitle;
    // Shows "Nothing" once the highest title is held.
    engine::Ref<engine::ui::Text> _txtCondition;
    engine::Ref<engine::Transform> _conditionRoot;
    engine::Ref<engine::Transform> _rewardRoot;
    engine::Ref<engine::ui::Button> _btnClaim;
    engine::Ref<TitleRewardWindowCtrl> _rewardWindow;

    std::optional<TitleVO> vo;
    bool started = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateTilte(const TitleVO& title);
    void UpdateReward(const TitleVO& title);
    void OnClaim();

  private:
    void OnTitleUpdate(const std::any& argument);
};
