#pragma once
// The result popup of a King of Ring stage ("Maps/PWKoRWin1Windows"), given the RingGameResult (as a
// shared pointer): the stars on its animator ("Star"), the buttons for the hits (retry, next or
// return), the price of a retry, the reward. Opening it unlocks the boss after the one played.
#include <any>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "match/config/GameResult.h"
#include "ui/PopupWindow.h"

class PWKoR1Window : public PopupWindow {
  public:
    // The face and the caption picture of a button look.
    struct BtnInfo {
        std::shared_ptr<engine::Sprite> _btnSprites;
        std::shared_ptr<engine::Sprite> _btnText;
    };
    static constexpr int kRetryLook = 0;
    static constexpr int kNextLook = 1;
    static constexpr int kReturnLook = 2;

    engine::Ref<engine::Animator> _animator;
    std::vector<BtnInfo> _btnInfo;
    engine::Ref<engine::ui::Image> _imgBonus;
    engine::Ref<engine::ui::Text> _txtBonus;
    engine::Ref<engine::ui::Text> _txtPrice;

    void Init(std::any arg, std::vector<CallBack> callBacks) override;

  private:
    void SetLook(int button, int look);
    static void UnlockNextBoss(int stageID);
};

// A second result popup kept for its record; it does nothing of its own.
class PWKoR2Window : public PopupWindow {
  public:
    std::shared_ptr<RingGameResult> _result;
};
