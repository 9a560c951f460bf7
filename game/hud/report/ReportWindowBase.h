#pragma once
// What the normal report and the three-star report share: the reward rows of a level (merged by item,
// experience taken out), the reward slots, the window made inert while the all-combo overlay plays,
// and the player bar with its experience routine.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/WholeDefine.h"
#include "economy/counters/GameItemSlot.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "match/config/GameResult.h"
#include "ui/WindowBase.h"

class FrontReportWindow;

class ReportWindowBase : public WindowBase {
  public:
    using Rows = std::vector<WholeDefine::KeyValue>;

    static constexpr int kGoldItem = 100;
    static constexpr int kDiamondItem = 200;
    static constexpr int kExpItem = 400;
    static constexpr float kExpDelay = 1.2f;
    static constexpr float kBarTime = 0.5f;

    bool isAllCombo = false;
    engine::Ref<engine::GameObject> itemSlotPrefab;
    engine::Ref<engine::Transform> itemSlotContainer;
    std::vector<engine::Ref<GameItemSlot>> itemSlotList;
    engine::Ref<FrontReportWindow> frontReportWindow;
    engine::Ref<engine::Animator> animator_show;
    engine::Ref<engine::GameObject> go_first;
    engine::Ref<engine::GameObject> go_Allcombo;
    engine::Ref<engine::GameObject> doubleRewardGo;
    engine::Ref<engine::ui::Slider> slider_exp;
    engine::Ref<engine::ui::Text> text_exp;
    engine::Ref<engine::ui::Text> text_lv;
    engine::Ref<engine::ui::Text> text_addExp;
    engine::Ref<engine::ui::Image> img_title;
    engine::Ref<engine::Animator> animator_upLv;
    // The rewards granted in this showing.
    Rows getKvList;
    // Gold of the bonus balls of the match.
    int gold = 0;
    // The experience of this showing.
    int totalExp = 0;

    // The window is shown and hidden at once; its showing begins when it becomes active.
    void Show(bool isFade = true, float fadeTime = kFadeTime, std::function<void()> call = nullptr) override;
    void Hide(bool isFade = true, float fadeTime = kFadeTime, std::function<void()> call = nullptr) override;

    void AddGold(int value);

    // Adds each row's amount to the row of the same item in list, or appends it (first appearance
    // keeps its place).
    static void Merge(Rows& list, const Rows& rows);
    // Takes the first row of item 400 (experience) out of rows and returns its amount (0 without one).
    static int TakeExp(Rows& rows);
    // Rows without item 400.
    static Rows WithoutExp(Rows rows);

  protected:
    // A reward slot under parent, kept in itemSlotList; null when the template is missing.
    GameItemSlot* AddSlot(engine::Transform* parent);
    void CloseSlots();
    // Visible, interactable and hit by taps, or none of these.
    void SetRevealed(bool revealed);
    // Visible again, the entry animation on and the experience routine started.
    void Reveal();
    // The overlay of an all-combo win, whose continuation reveals the window; otherwise at once.
    void RevealAfterOverlay(bool allCombo);
    virtual void RefreshPlayerBar(bool isUpLv);
    // The player holds the stage's golden cup.
    static bool HasCup(int stageID);
    // The match's result record, or null.
    static std::shared_ptr<GameResult> MatchResult();
    // Grants a won stage's rewards whole: grant() runs with the preferences' saves held back and exp
    // is owed to the player's level in that same write, so that a kill at any instant leaves all of
    // them (pass flag, wallet, bag, experience, golden cups) or none, and then the stage still pays on
    // the next win. What is owed then goes to the level and the cup count (at the next start when a
    // kill came between); the
    // rises of level and title go to result, which the player bar animates 1.2 s after the showing.
    static void GrantWhole(const std::function<void()>& grant, int exp,
                           const std::shared_ptr<GameResult>& result);
    static void ClickSound();

  private:
    engine::Routine ExpRoutine();
};
