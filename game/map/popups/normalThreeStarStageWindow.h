#pragma once
// The pre-stage popup of a three-star level ("Maps/normalThreeStarStageWindow"): the level number,
// its pass and all-combo rewards (each marked once received), the three star tasks with the stars
// earned, and the row of the group's four levels leading to the reward box. Buttons: 0 start (the
// caller's), 1 close. The argument is the level number, as text (a node's uid) or as an integer.
#include <any>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Text.h"
#include "stages/windows/ContinuitySlot.h"
#include "ui/PopupWindow.h"

class normalThreeStarStageWindow : public PopupWindow {
  public:
    static inline const std::string kTitle = "Stage    {0}";
    static constexpr float kTaskScale = 1.2f;
    // Levels above this one show the banner while the window is open.
    static constexpr int kBannerAbove = 10;

    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::Transform> bonusContainer;
    engine::Ref<engine::Transform> pellarContainer;
    engine::Ref<engine::Transform> BoxReward_Transform;
    engine::Ref<engine::Transform> TaskList;
    engine::Ref<engine::GameObject> stageTaskSlot;
    engine::Ref<engine::Animator> ShowBox_Anim;
    int stageID = 0;
    std::vector<engine::Ref<ContinuitySlot>> BoxSlotCtl;
    int BoxSlotIndex = 1;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init(std::any arg, std::vector<CallBack> callBacks) override;
    bool IsFinished() const;
    bool IsAllcombo() const;
    void InitSlot(int level);
    void ShowBanner();
    void InitBoxSlotAnim(int) {}
    void Event_ClickNodeStartGame(const std::any& o);
    void Event_CloseStageWindow(const std::any&);

    // The level number of the argument; none when it reads as none.
    static std::optional<int> LevelOf(const std::any& arg);

  private:
    bool listening_ = false;
};
