/*
 * Shows the result of a finished boss stage and carries out the player's choice. Open reads the
 * conditions and stars from HeroModeFunction, sets the buttons and the price, lists the rewards
 * and moves the boss unlock forward. The star count taken there is used again by the rewards, the
 * unlock and the repeat, so Open must run before them. Leaving and repeating both hand control to
 * GameCtl and then close the window.
 */
#include "stages/hero/HeroReportWindow.h"

#include <string>

#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "economy/counters/GameItemSlot.h"
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "stages/hero/BossResult.h"
#include "stages/hero/HeroCondSlot.h"
#include "stages/hero/HeroModeFunction.h"
#include "ui/AudioMgr.h"
#include "ui/WindowMgr.h"

namespace {

constexpr int kMaxStars = 3;
constexpr int kFirstChainBoss = 10000;

void ClickSound() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
}

void Show(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void HeroReportWindow::Awake() {
    // Quit, next and return share one handler; they differ only in when Open shows them.
    if (btnQuit) btnQuit->onClick.AddListener(this, &HeroReportWindow::OnBtn_Quit);
    if (btnNext) btnNext->onClick.AddListener(this, &HeroReportWindow::OnBtn_Quit);
    if (btnReturn) btnReturn->onClick.AddListener(this, &HeroReportWindow::OnBtn_Quit);
    if (btnRepeat) btnRepeat->onClick.AddListener(this, &HeroReportWindow::OnBtn_Repeat);
}

HeroReportWindow* HeroReportWindow::OpenNew(std::shared_ptr<BossConfig> config) {
    WindowMgr* windows = WindowMgr::Instance();
    auto* window = windows ? windows->CreateWindow<HeroReportWindow>() : nullptr;
    if (window) window->Open(std::move(config));
    return window;
}

void HeroReportWindow::Open(std::shared_ptr<BossConfig> config) {
    GameWindowBase::Open();
    bossConfig = std::move(config);
    const HeroModeFunction* hero = HeroModeFunction::Instance();
    const std::vector<HeroStageSingleCond> conditions =
        hero ? hero->NowCondList : std::vector<HeroStageSingleCond>{};
    rows.clear();
    for (HeroCondSlot* row : HeroCondSlot::FillRows(rowTemplate.Get(), rowContainer.Get(), conditions))
        rows.emplace_back(row);
    starCount = hero ? hero->GetStarCount() : 0;
    if (animator) animator->SetInteger("starCount", starCount);

    if (!bossConfig) {
        // A hero stage always comes with its boss; without one there is nothing to pay or unlock.
        engine::Log::Error("HeroReportWindow: the stage came without its boss configuration");
        for (const auto* button : {&btnRepeat, &btnNext, &btnReturn})
            Show(*button, false);
        Show(btnQuit, true);
        // Stopping here also protects ShowRewards and UnlockNextBoss, which use bossConfig without
        // testing it.
        return;
    }
    storedStars = UserDataMgr::GetBossStar(bossConfig->ID);
    const bool last = LocalData_Boss::Instance().BossIsLast(bossConfig->ID);
    // Exactly one way out is shown. On a boss that is not last it is next; on the last boss it is
    // quit with 0 to 2 stars and return with 3. Repeat joins it while a star is missing.
    Show(btnQuit, starCount < kMaxStars && last);
    Show(btnRepeat, starCount < kMaxStars);
    Show(btnNext, !last);
    Show(btnReturn, last && starCount >= kMaxStars);
    // The price follows the stored best, not this run: a boss stored with 3 stars shows as free
    // even if this run earned 1.
    if (price_text)
        price_text->SetText(storedStars >= kMaxStars ? LocalText("free")
                                                     : std::to_string(bossConfig->ChallengeNeedTicket));
    ShowRewards();
    UnlockNextBoss();
}

void HeroReportWindow::ShowRewards() {
    // Items from an earlier opening are destroyed first, so opening the same window again does not
    // stack them.
    for (auto& item : rewardItems)
        if (item) engine::DestroyImmediate(item.Get());
    rewardItems.clear();
    if (!rewardTemplate || !rewardContainer) return;
    for (const auto& pair : BossResult::UntakenStarRewards(*bossConfig, starCount)) {
        engine::GameObject* item = engine::Instantiate(rewardTemplate.Get(), rewardContainer.Get());
        // The template is kept inactive, so its copy has to be switched on.
        item->SetActive(true);
        if (auto* slot = item->GetComponent<GameItemSlot>()) slot->Init(pair.Key, pair.Value);
        rewardItems.emplace_back(item);
    }
}

void HeroReportWindow::UnlockNextBoss() {
    if (starCount <= 0) return;
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return;
    for (const auto& row : LocalData_Boss::Instance().bossConfigList) {
        if (row->StageType != StageType::Hero || row->StageID != bossConfig->StageID) continue;
        const int unlocked = player->UnlockBossStageID;
        // Only a boss at or beyond the unlock point moves it. With 10005 unlocked, a star on boss
        // 10005 writes 10006; replaying boss 10003 changes nothing.
        if (bossConfig->ID >= unlocked && unlocked > kFirstChainBoss) {
            UserDataMgr::SetBossUnlockStage(bossConfig->ID + 1);
            UserDataMgr::SetUnlockBossStageTrue();
        }
        return;
    }
}

void HeroReportWindow::OnBtn_Quit() {
    ClickSound();
    if (GameCtl* game = GameCtl::Instance()) game->QuitGame();
    Close();
}

void HeroReportWindow::OnBtn_Repeat() {
    ClickSound();
    if (bossConfig) {
        // A refused charge returns before anything is recorded or reset, leaving the window open
        // for another choice.
        if (!BossResult::Charge(*bossConfig, "gold not enough")) return;
        // The restart hands this run to no one: its stars and rewards are kept here.
        BossResult::Record(*bossConfig, starCount);
    }
    if (GameCtl* game = GameCtl::Instance()) game->ResetStage(false);
    Close();
}
