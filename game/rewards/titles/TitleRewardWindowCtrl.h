#pragma once
// The window inside the title page that shows a title just taken and its rewards; its close button
// hides it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "rewards/titles/TitleVO.h"

class TitleRewardWindowCtrl : public engine::Behaviour {
  public:
    static constexpr float kRewardScale = 1.1f;

    engine::Ref<engine::ui::Image> _imgTitle;
    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::Transform> _rewardRoot;

    void Awake() override;
    // The title's picture (its path in the title table).
    void SetTitle(const std::string& titlePath);
    // The reward lines of the record, replacing the earlier ones.
    void ShowRewards(const TitleVO& vo);
    void Close();
};
