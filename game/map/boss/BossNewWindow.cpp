/*
 * Runs the boss window on state kept in the player record, which outlives the window. OnEnable
 * picks the boss to show, draws it and subscribes to events, Open fills the column, and delayed
 * calls then scroll the column, play new stars and move on to a newly unlocked boss. Later changes
 * of boss arrive through BossViewChange. A challenge closes the window once the match loads, and
 * its result records the stars and opens a fresh window.
 */
#include "map/boss/BossNewWindow.h"

#include <string>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "economy/counters/GameItemSlot.h"
#include "engine/core/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "map/MapTools.h"
#include "map/boss/BossChest.h"
#include "map/boss/BossNewSlot.h"
#include "map/screen/MapContainerCtrl.h"
#include "match/GameCtl.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsSDK.h"
#include "services/AnalyticsTools.h"
#include "stages/hero/BossResult.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace {

constexpr int kMaxStars = 3;
// Unlocked IDs up to the first bound keep the column at its top position, those up to the last
// scroll it one cell per boss, and higher ones use a fixed offset of kListMostSteps cells.
constexpr int kListFirstStep = 10006;
constexpr int kListLastStep = 10075;
constexpr int kListMostSteps = 75;

PlayerData* Player() {
    return UserDataMgr::PlayerData().get();
}

int UnlockedBoss() {
    const PlayerData* player = Player();
    return player ? player->UnlockBossStageID : 0;
}

void SetShowBird(bool shown) {
    if (MapContainerCtrl* map = MapContainerCtrl::Instance()) map->showBird = shown;
}

// The node map page and the scene container beneath the windows.
void ShowMap(bool shown) {
    MapTools::SetMapShown(shown);
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->SceneContainer) ui->SceneContainer->SetActive(shown);
}

void PlayMusic(BGM music) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(music);
}

// "\n" written as two characters in the language table breaks the line.
std::string WithLineBreaks(std::string text) {
    // Two characters become one, so the search resumes at the character right after the new line
    // break: in a\nb the match is at 1 and the next search starts at 2, on b.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

}  // namespace

BossNewWindow* BossNewWindow::Create() {
    WindowMgr* windows = WindowMgr::Instance();
    return windows ? windows->CreateWindow<BossNewWindow>() : nullptr;
}

void BossNewWindow::Awake() {
    if (PlayerData* player = Player()) player->IsOpenSpecialStage = false;
    if (btnChallenge) btnChallenge->onClick.AddListener(this, &BossNewWindow::OnChallengeEvent);
    if (btnClose) btnClose->onClick.AddListener(this, &BossNewWindow::OnBtn_Close);
}

void BossNewWindow::OnEnable() {
    IsCanChall = true;
    PlayerData* player = Player();
    // Read before UpdateUI runs, because StarPlay clears this flag.
    const bool unlockPending = player && player->isUnlockBossStage;
    // With an unlock pending the window first shows the boss already beaten, so the button stays
    // hidden until HeroChangeTableOver brings it back. It stays visible when the newest boss is
    // the first one.
    if (btnChallenge) btnChallenge->gameObject()->SetActive(!unlockPending || UnlockedBoss() == kFirstBoss);
    LocalData_Boss& bosses = LocalData_Boss::Instance();
    if (player && player->UnlockBossStageID == 0) {
        // A new save starts the chain; the next save of the player record keeps it.
        player->UnlockBossStageID = kFirstBoss;
        config = bosses.GetBossConfig(kFirstBoss);
    } else if (unlockPending) {
        // With 10005 just unlocked, 10004 is shown first so that its new stars can play, and
        // UpdateConfig switches to 10005 two seconds later.
        config = bosses.GetBossConfig(UnlockedBoss() - 1);
        Invoke(&BossNewWindow::UpdateConfig, kUnlockSwitchDelay);
    } else if (player && player->InToBossStageID != 0 && player->isIntoBossSTge) {
        // OnLoad stores this ID and flag when a match starts and both ways of closing clear the
        // flag, so coming back from a match shows the boss just played, while a later visit shows
        // the newest one.
        config = bosses.GetBossConfig(player->InToBossStageID);
    } else {
        config = bosses.GetBossConfig(UnlockedBoss());
    }
    UpdateTable();
    UpdateUI();
    // The delay lets an Open called right after Create fill the column first, since UpdateList
    // checks the number of rows.
    Invoke(&BossNewWindow::UpdateList, kListDelay);
    PlayMusic(BGM::bossWindow);
    SetShowBird(false);
    EventMgr::Add(GameEvent::BossViewChange, this, &BossNewWindow::OnBossViewChange);
    EventMgr::Add(GameEvent::HeroChangeTableOver, this, &BossNewWindow::OnHeroChangeTableOver);
    EventMgr::Add(GameEvent::HeroChangeTableBegin, this, &BossNewWindow::OnHeroChangeTableBegin);
}

// Every handler added in OnEnable is removed here; a new subscription there needs its match here.
void BossNewWindow::OnDisable() {
    PlayMusic(BGM::bgm_lobby);
    SetShowBird(true);
    EventMgr::Remove(GameEvent::BossViewChange, this, &BossNewWindow::OnBossViewChange);
    EventMgr::Remove(GameEvent::HeroChangeTableOver, this, &BossNewWindow::OnHeroChangeTableOver);
    EventMgr::Remove(GameEvent::HeroChangeTableBegin, this, &BossNewWindow::OnHeroChangeTableBegin);
}

void BossNewWindow::OnDestroy() {
    preview.Clear();
}

void BossNewWindow::Open(int id) {
    buildingID = id;
    GameWindowBase::Open();
    if (willGet_text) willGet_text->SetText(WithLineBreaks(LocalText("will get")));
    if (auto* rect = slotContainer ? slotContainer->GetComponent<engine::ui::RectTransform>() : nullptr)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    if (bossChest) {
        bossChest->previewNativeSize = true;
        bossChest->Refresh();
    }
    if (!slotTemplate || !slotContainer) return;
    bossNewSlot.clear();
    for (const auto& boss : LocalData_Boss::Instance().bossConfigList) {
        // The column holds IDs from 10000 up. ShowSelection and UpdateList work out a boss from
        // its row index, so the rows have to follow the chain in order and without gaps, starting
        // at kFirstBoss.
        if (boss->ID <= 9999) continue;
        engine::GameObject* go = engine::Instantiate(slotTemplate.Get(), slotContainer.Get());
        go->SetActive(true);
        if (auto* slot = go->GetComponent<BossNewSlot>()) {
            slot->Init(boss);
            bossNewSlot.emplace_back(slot);
        }
    }
    ShowSelection();
}

void BossNewWindow::ShowSelection() {
    // Row i stands for boss 10001 + i, so 10004 marks row 3. Without a config every mark goes off.
    for (size_t i = 0; i < bossNewSlot.size(); ++i)
        if (bossNewSlot[i] && bossNewSlot[i]->selection)
            bossNewSlot[i]->selection->SetActive(config && config->ID == kFirstBoss + static_cast<int>(i));
}

// Second half of the unlock switch that OnEnable schedules: it takes the newest boss, announces it
// and redraws the window for it.
void BossNewWindow::UpdateConfig() {
    config = LocalData_Boss::Instance().GetBossConfig(UnlockedBoss());
    EventMgr::Tigger(GameEvent::ClickHeroStage, config);
    UpdateUI();
    UpdateTable();
}

void BossNewWindow::UpdateUI() {
    const PlayerData* player = Player();
    // Entry 1 holds the stars before the match and entry 2 the stars after it, so the animation
    // runs just when the result improved. StarPlay empties the list, which sends the next UpdateUI
    // straight to StarsShow.
    if (player && player->BossStarList.size() == 3 && player->BossStarList[1] < player->BossStarList[2]) {
        StarPlay();
        Invoke(&BossNewWindow::StarsShow, kStarsDelay);
    } else {
        StarsShow();
    }
    ShowSelection();
    if (!config) return;
    if (stage_text) stage_text->SetText(config->StageShow);
    if (price_text) price_text->SetText(std::to_string(config->ChallengeNeedTicket));
    if (!rewardContainer) return;
    // Runs from the last child down, because DestroyImmediate removes a child at once and would
    // shift the indexes still to be visited.
    for (int i = rewardContainer->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(rewardContainer->GetChild(i)->gameObject());
    if (!rewardTemplate) return;
    const int best = UserDataMgr::GetBossStar(config->ID);
    for (size_t i = 0; i < config->StarRewardList.size(); ++i) {
        // Rewards are looked up by star count, which starts at 1, so index 0 asks for the first
        // star's reward. The slot shows just the first pair of that reward.
        const auto pair = config->GetBossStarReward(static_cast<int>(i) + 1);
        engine::GameObject* item = engine::Instantiate(rewardTemplate.Get(), rewardContainer.Get());
        item->SetActive(true);
        auto* slot = item->GetComponent<GameItemSlot>();
        if (!slot) continue;
        if (pair && !pair->empty()) slot->Init(pair->front().Key, static_cast<int64_t>(pair->front().Value));
        // With a best of 2, the rewards for stars 1 and 2 get the hook and the third does not.
        slot->SetHook(static_cast<int>(i) < best);
    }
}

void BossNewWindow::StarsShow() {
    const int best = config ? UserDataMgr::GetBossStar(config->ID) : 0;
    for (size_t i = 0; i < starObjects.size(); ++i)
        if (starObjects[i]) starObjects[i]->SetActive(static_cast<int>(i) < best);
}

void BossNewWindow::StarPlay() {
    PlayerData* player = Player();
    if (!player || player->BossStarList.size() != 3) return;
    // With 1 star before and 3 now, star 0 is lit at once and the gain objects 1 and 2 are
    // switched on; kMaxStars keeps the index inside the array.
    const int previous = player->BossStarList[1];
    const int gained = player->BossStarList[2];
    for (size_t i = 0; i < starObjects.size(); ++i)
        if (starObjects[i]) starObjects[i]->SetActive(static_cast<int>(i) < previous);
    for (int i = previous; i < gained && i < kMaxStars; ++i)
        if (starGainObjects[static_cast<size_t>(i)]) starGainObjects[static_cast<size_t>(i)]->SetActive(true);
    // Marks the result as shown, so opening the window again does not replay it. Both counts were
    // copied out above because the list is emptied here.
    player->isUnlockBossStage = false;
    player->BossStarList.clear();
    Invoke(&BossNewWindow::ClickStages, kStarsDelay);
}

void BossNewWindow::ClickStages() {
    EventMgr::Tigger(GameEvent::ClickHeroStage, LocalData_Boss::Instance().GetBossConfig(UnlockedBoss()));
}

// The preview has to be built first, since the sketch draws the stage that Build loads. If Build
// leaves no stage, the sketch gets null and shows a bare table.
void BossNewWindow::UpdateTable() {
    preview.Build(config.get(), previewRoot.Get());
    if (sketch) sketch->Show(preview.stage.get());
}

void BossNewWindow::UpdateTables() {
    preview.ClearPieces();
    UpdateUI();
    UpdateTable();
}

void BossNewWindow::UpdateList() {
    // When Open has not filled the list, the rows already standing in the container are collected
    // instead.
    if (bossNewSlot.empty() && slotContainer) {
        for (int i = 0; i < slotContainer->childCount(); ++i)
            if (auto* slot = slotContainer->GetChild(i)->GetComponent<BossNewSlot>())
                bossNewSlot.emplace_back(slot);
    }
    auto* rect = slotContainer ? slotContainer->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    const int u = UnlockedBoss();
    const float step = cellHeight + cellSpacing;
    engine::Vector2 at = rect->anchoredPosition();
    // With a cell height of 100 and spacing of 10, a step is 110: 10006 or lower gives 80, 10010
    // gives 4 steps or 440, and anything above 10075 gives 75 steps or 8250.
    if (u <= kListFirstStep) {
        at.y = cellHeight - 2 * cellSpacing;
    } else if (u <= kListLastStep) {
        // The ID is above 10006 here, so the subtraction cannot go negative before the cast. A
        // boss without a row leaves the column where it is.
        if (static_cast<size_t>(u - kFirstBoss) >= bossNewSlot.size()) return;
        at.y = step * static_cast<float>(u - kListFirstStep);
    } else {
        at.y = step * static_cast<float>(kListMostSteps);
    }
    rect->SetAnchoredPosition(at);
}

void BossNewWindow::OnBossViewChange(const std::any& argument) {
    // The pointer form of any_cast returns null on another type instead of throwing. The sender
    // has to pass exactly a shared_ptr<BossConfig>; with anything else config becomes null, and
    // the redraw clears the stars, selection and preview.
    const auto* boss = std::any_cast<std::shared_ptr<BossConfig>>(&argument);
    config = boss ? *boss : nullptr;
    Invoke(&BossNewWindow::UpdateTables, kTableDelay);
}

// From here until HeroChangeTableOver, OnChallengeEvent ignores taps.
void BossNewWindow::OnHeroChangeTableBegin(const std::any&) {
    IsCanChall = false;
}

void BossNewWindow::OnHeroChangeTableOver(const std::any&) {
    IsCanChall = true;
    Invoke(&BossNewWindow::ShowChallengeButton, kButtonDelay);
}

void BossNewWindow::ShowChallengeButton() {
    if (btnChallenge) btnChallenge->gameObject()->SetActive(true);
}

void BossNewWindow::OnChallengeEvent() {
    MapTools::ClickSound();
    // A challenge started in the middle of a change of boss would play the boss being replaced.
    if (!config || !IsCanChall) return;
    // When Charge returns false, nothing is counted in analytics and no match starts.
    if (!BossResult::Charge(*config, "gold not enough")) return;
    if (AnalyticsSDK* analytics = MapTools::Analytics())
        analytics->OnEvent("DiamondMuseum", {{"stageID", std::to_string(config->StageID)}});
    const std::string bossID = std::to_string(config->ID);
    AnalyticsTools::Instance().OnEventWithDistinct("n_firstdiamondmuseum", bossID);
    AnalyticsTools::Instance().OnEvent("n_totaldiamondmuseum", bossID);
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    // The match outlives this window. The load callback therefore tests a Ref to it, and the
    // result callback captures the boss and building by value and calls a static method.
    engine::Ref<BossNewWindow> self(this);
    std::shared_ptr<BossConfig> boss = config;
    const int building = buildingID;
    game->StartGame(
        config->StageType, config->StageID,
        [self] {
            if (self) self->OnLoad();
        },
        [boss, building](const std::shared_ptr<GameResult>& result) { OnResult(boss, building, result); },
        config, 0, "");
}

void BossNewWindow::OnLoad() {
    if (PlayerData* player = Player()) {
        // OnEnable of the window opened after the match reads these two fields to show the same
        // boss again.
        player->InToBossStageID = config ? config->ID : 0;
        player->isIntoBossSTge = true;
    }
    preview.Clear();
    Close();
    ShowMap(false);
}

void BossNewWindow::OnResult(std::shared_ptr<BossConfig> boss, int building,
                             const std::shared_ptr<GameResult>& result) {
    if (!boss) return;
    const int stars = BossResult::StarsOf(*boss, result.get());
    // The record is updated before Create, because the new window reads stars and unlocks from it
    // as it opens.
    BossResult::Record(*boss, stars);
    ShowMap(true);
    if (BossNewWindow* window = Create()) {
        window->needFullVideo = true;
        window->GetStars = stars;
        window->Open(building);
    }
}

void BossNewWindow::OnBtn_Close() {
    MapTools::ClickSound();
    // The next opening then starts at the newest boss instead of the one last played.
    if (PlayerData* player = Player()) player->isIntoBossSTge = false;
    if (needFullVideo) {
        needFullVideo = false;
        if (AdsMgr* ads = AdsMgr::Instance()) ads->ShowInterstitialAd(AdsType::FullVideo, [] {});
    }
    Close();
}

void BossNewWindow::CloseNow() {
    if (PlayerData* player = Player()) player->isIntoBossSTge = false;
    if (cg) {
        // Stops input during the fade, so no button can be pressed on a window about to be
        // destroyed. The callback holds a Ref because the window may be gone before the fade ends.
        cg->interactable = false;
        engine::Ref<BossNewWindow> self(this);
        engine::TweenFade(cg.Get(), 0, kFadeTime)->OnComplete([self] {
            if (self) engine::Destroy(self->gameObject());
        });
    } else {
        engine::Destroy(gameObject());
    }
}
