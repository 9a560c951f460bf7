#pragma once
// The end of a boss hero stage that was won, or lost with at least one star: the conditions with
// their stars, the star rewards about to be granted, the price of another try, and the buttons to
// leave (quit, next or return, by stars and by whether the boss ends a list) or to repeat. Opening
// it unlocks the next boss when the current one earned a star.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/LocalData_Boss.h"
#include "ui/GameWindowBase.h"

class HeroCondSlot;

class HeroReportWindow : public GameWindowBase {
  public:
    std::shared_ptr<BossConfig> bossConfig;
    // The stars of this run and the boss's best before it is recorded.
    int starCount = 0;
    int storedStars = 0;

    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::Transform> rowContainer;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ui::Text> price_text;
    engine::Ref<engine::GameObject> rewardTemplate;
    engine::Ref<engine::Transform> rewardContainer;
    engine::Ref<engine::ui::Button> btnQuit;
    engine::Ref<engine::ui::Button> btnRepeat;
    engine::Ref<engine::ui::Button> btnNext;
    engine::Ref<engine::ui::Button> btnReturn;
    std::vector<engine::Ref<HeroCondSlot>> rows;
    std::vector<engine::Ref<engine::GameObject>> rewardItems;

    void Awake() override;

    // A new window from its template, opened; null without the template.
    static HeroReportWindow* OpenNew(std::shared_ptr<BossConfig> config);
    void Open(std::shared_ptr<BossConfig> config);
    // Quit, next and return: the stage ends and its result goes to the caller.
    void OnBtn_Quit();
    // Another try at the price shown: this run's stars and rewards are recorded first.
    void OnBtn_Repeat();

  private:
    void ShowRewards();
    void UnlockNextBoss();
};
