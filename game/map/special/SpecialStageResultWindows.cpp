/*
 * Closes a constellation match, won or lost, and sends the player on. Both windows are made
 * through the same helper and share BackToConstellations as their way out, which clears the match
 * before a new constellation window opens. The win window records the stage id and announces it to
 * that new window. The fail window weighs the challenges left against an ad, a top-up or a replay,
 * and it listens for BuyConTime while enabled, except around the moments when it triggers that
 * event itself.
 */
#include "map/special/SpecialStageResultWindows.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "economy/windows/BuyGoldWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/text/Format.h"
#include "map/MapTools.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/special/SpecialStageWindow.h"
#include "map/special/SpecialWindowTools.h"
#include "match/GameCtl.h"
#include "services/AdsMgr.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace {

template <typename T>
T* OpenWindow() {
    T* window = SpecialWindowTools::Make<T>();
    if (window) window->Open();
    return window;
}

// Gives 0 when there is no game or no stage in it, so callers need no null checks of their own.
int PlayedStageID() {
    GameCtl* game = GameCtl::Instance();
    return game && game->Stage ? game->Stage->StageID : 0;
}

}  // namespace

namespace SpecialStageResult {

// The match result is reported before the stage is cleared. The map and the scene container were
// switched off by SpecialStageWindow::OnChallengeEvent and are switched on again here, before the
// new window opens over them.
void BackToConstellations() {
    if (GameCtl* game = GameCtl::Instance()) {
        game->GameResultCall();
        game->ClearStage();
    }
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->GamePanel) ui->GamePanel->Hide(true, PanelBase::kFadeTime);
    if (MapContainerCtrl* map = MapContainerCtrl::Instance()) map->SetActive(true);
    if (ui && ui->SceneContainer) ui->SceneContainer->SetActive(true);
    SpecialStageWindow::OpenNew();
}

}  // namespace SpecialStageResult

SpecialStageWin* SpecialStageWin::OpenNew() {
    return OpenWindow<SpecialStageWin>();
}

void SpecialStageWin::Awake() {
    if (btn) btn->onClick.AddListener(this, &SpecialStageWin::OnBtn_Confirm);
}

void SpecialStageWin::OnEnable() {
    if (btn)
        if (auto* label = btn->GetComponentInChildren<engine::ui::Text>(true))
            label->SetText(LocalText("OK"));
    const int id = PlayedStageID();
    // The effect comes from the first config row with the played id. If no row matches or its
    // effect cannot be loaded, the window simply opens without one.
    for (const auto& row : LocalData_Constellation::Instance().GetAllConstellationListConfig()) {
        if (!row || row->id != id) continue;
        if (auto effect = engine::Resources::Load<engine::GameObject>(row->WinEffect))
            engine::Instantiate(effect.get(), transform_.Get());
        break;
    }
}

void SpecialStageWin::OnBtn_Confirm() {
    // The id is taken first because BackToConstellations clears the stage it is read from.
    const int id = PlayedStageID();
    if (const auto& player = UserDataMgr::PlayerData()) player->NowWinStageID = id;
    MapTools::ClickSound();
    engine::Destroy(gameObject());
    SpecialStageResult::BackToConstellations();
    // Sent last, because the listener is the constellation window that BackToConstellations has
    // just opened. Sent earlier, the event would miss that window, which answers by storing the
    // id, starting the lobby music and refreshing its progress.
    EventMgr::Tigger(GameEvent::SpecialStageReturnMap, id);
}

SpecialStageFail* SpecialStageFail::OpenNew() {
    return OpenWindow<SpecialStageFail>();
}

void SpecialStageFail::Awake() {
    if (btn_ads) btn_ads->onClick.AddListener(this, &SpecialStageFail::OnBtn_Ads);
    if (btn_replay) btn_replay->onClick.AddListener(this, &SpecialStageFail::OnBtn_Close);
    if (btn_return) btn_return->onClick.AddListener(this, &SpecialStageFail::OnBtn_Return);
}

void SpecialStageFail::OnEnable() {
    if (quit_text) quit_text->SetText(LocalText("Quit"));
    if (playagain_text) playagain_text->SetText(LocalText("Replay"));
    if (text_ads_hp) text_ads_hp->SetText(engine::text::Format("+ {0}", kAdsHp));
    if (text_availdableAdsRefreshHpCount)
        text_availdableAdsRefreshHpCount->SetText(
            engine::text::Format(LocalText("remaining times"), UserDataMgr::GetNowChallengeCount()));
    // Kept in step with OnDisable, so a hidden fail window does not react to a top-up.
    EventMgr::Add(GameEvent::BuyConTime, this, &SpecialStageFail::OnBuyConTime);
}

void SpecialStageFail::OnDisable() {
    EventMgr::Remove(GameEvent::BuyConTime, this, &SpecialStageFail::OnBuyConTime);
}

// With a challenge left, this shows an ad whose reward costs one challenge, gives five lives and
// removes the window so that the match goes on. With none left it leads to the top-up window
// instead, and this window stays open.
void SpecialStageFail::OnBtn_Ads() {
    if (UserDataMgr::GetNowChallengeCount() <= 0) {
        // The top-up window's own BuyConTime must not reach this window's continue.
        EventMgr::Remove(GameEvent::BuyConTime, this, &SpecialStageFail::OnBuyConTime);
        if (BuyGoldWindow::OpenNew()) EventMgr::Tigger(GameEvent::BuyConTime);
        // Subscribed again after the trigger above has returned, so this window hears later
        // top-ups but not its own event.
        EventMgr::Add(GameEvent::BuyConTime, this, &SpecialStageFail::OnBuyConTime);
        UserDataMgr::SetIsSpecialStageFailTrue();
        return;
    }
    MapTools::ClickSound();
    // The reward may arrive after this window is gone. The counters are changed without touching
    // the window, and the reference is tested before the object is destroyed.
    engine::Ref<SpecialStageFail> self(this);
    // The challenge and the lives are the ad's reward: nothing is spent or given without it.
    AdsMgr::Instance()->Show(AdsType::AddConTime, [self] {
        UserDataMgr::AddChallengeTime(-1);
        UserDataMgr::AddHP(kAdsHp);
        UserDataMgr::UpdateAdsRefreshCount(ConAdsRefreshType::refresh_challenge);
        UserDataMgr::AdsAddTime(1);
        if (self) engine::Destroy(self->gameObject());
    });
}

// Unlike the reward in OnBtn_Ads, this one takes no challenge, and it leaves through Close instead
// of destroying the object directly.
void SpecialStageFail::OnBuyConTime(const std::any&) {
    // Challenges bought in the top-up window: the window is closed and the match goes on.
    engine::Ref<SpecialStageFail> self(this);
    AdsMgr::Instance()->Show(AdsType::AddConTime, [self] {
        UserDataMgr::AddHP(kAdsHp);
        UserDataMgr::UpdateAdsRefreshCount(ConAdsRefreshType::refresh_challenge);
        UserDataMgr::AdsAddTime(1);
        if (self) self->Close();
    });
}

// Despite its name this is the replay button's handler, as wired in Awake. It has two gates: with
// no ad refreshes available it shows a tip and keeps the window, and with no challenges left it
// opens the top-up window. Past both, it spends one challenge and resets the stage.
void SpecialStageFail::OnBtn_Close() {
    MapTools::ClickSound();
    if (UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType::refresh_challenge) <= 0) {
        MapTools::Tip("surplus time not enough");
        return;
    }
    if (UserDataMgr::GetNowChallengeCount() <= 0) {
        UserDataMgr::SetIsSpecialStageFailTrue();
        EventMgr::Remove(GameEvent::BuyConTime, this, &SpecialStageFail::OnBuyConTime);
        if (BuyGoldWindow::OpenNew()) EventMgr::Tigger(GameEvent::BuyConTime);
        EventMgr::Add(GameEvent::BuyConTime, this, &SpecialStageFail::OnBuyConTime);
    } else {
        UserDataMgr::UpdateAdsRefreshCount(ConAdsRefreshType::refresh_restart);
        UserDataMgr::AddChallengeTime(-1);
        UserDataMgr::AdsAddTime(-1);
        if (GameCtl* game = GameCtl::Instance()) game->ResetStage(false);
    }
    // Reached from the top-up branch as well as the replay branch, so the window goes away 0.3
    // seconds later in either case. The early return above skips it.
    Invoke(
        "close", [this] { close(); }, kCloseDelay);
}

// Leaving changes no challenge or life counters here. The constellation window is opened before
// this one is destroyed.
void SpecialStageFail::OnBtn_Return() {
    MapTools::ClickSound();
    SpecialStageResult::BackToConstellations();
    engine::Destroy(gameObject());
}

void SpecialStageFail::close() {
    engine::Destroy(gameObject());
}
