/*
 * Runs the boss list window from opening through a match and back. Open fills one list slot and
 * hands it a callback; a challenge from a row pays, starts the match and closes the window. The
 * result arrives when this window is gone, so a static method records it and opens a new window
 * for the same building. While enabled, the window has its own music and keeps the map's bird
 * hidden.
 */
#include "map/boss/BossWindow.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "map/MapTools.h"
#include "map/boss/BossChest.h"
#include "map/boss/BossListSlot.h"
#include "map/screen/MapContainerCtrl.h"
#include "match/GameCtl.h"
#include "stages/hero/BossResult.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace {

void ShowMap(bool shown) {
    MapTools::SetMapShown(shown);
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->SceneContainer) ui->SceneContainer->SetActive(shown);
}

void SetShowBird(bool shown) {
    if (MapContainerCtrl* map = MapContainerCtrl::Instance()) map->showBird = shown;
}

void PlayMusic(BGM music) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(music);
}

}  // namespace

BossWindow* BossWindow::Create() {
    WindowMgr* windows = WindowMgr::Instance();
    return windows ? windows->CreateWindow<BossWindow>() : nullptr;
}

void BossWindow::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &BossWindow::OnBtn_Close);
}

void BossWindow::OnEnable() {
    PlayMusic(BGM::bossWindow);
    SetShowBird(false);
    EventMgr::Add(GameEvent::BossSceneChange, this, &BossWindow::OnBossSceneChange);
}

// Undoes OnEnable step by step; the listener must go, or the event would reach a window that is no
// longer shown.
void BossWindow::OnDisable() {
    PlayMusic(BGM::bgm_lobby);
    SetShowBird(true);
    EventMgr::Remove(GameEvent::BossSceneChange, this, &BossWindow::OnBossSceneChange);
}

void BossWindow::Open(int id) {
    buildingID = id;
    GameWindowBase::Open();
    if (willGet_text) willGet_text->SetText(LocalText("will get"));
    if (quit_text) quit_text->SetText(LocalText("Quit"));
    if (auto* rect =
            listSlotContainer ? listSlotContainer->GetComponent<engine::ui::RectTransform>() : nullptr)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    if (bossChest) {
        bossChest->previewNativeSize = false;
        bossChest->Refresh();
    }
    blc = LocalData_Boss::Instance().GetAllBossListConfig();
    if (!listSlotTemplate || !listSlotContainer) return;
    // The callback is kept by the slot and may be called late. The Ref tests false once the window
    // is gone, where a plain this would dangle.
    engine::Ref<BossWindow> self(this);
    auto challenge = [self](std::shared_ptr<BossConfig> boss) {
        if (self) self->OnChallenge(std::move(boss));
    };
    for (const auto& list : blc) {
        engine::GameObject* go = engine::Instantiate(listSlotTemplate.Get(), listSlotContainer.Get());
        go->SetActive(true);
        slot = go->GetComponent<BossListSlot>();
        bossListSlot.push_back(slot);
        if (list->BossIDList.empty()) continue;
        const bool firstStarred = UserDataMgr::GetBossStar(list->BossIDList.front()) > 0;
        if (slot) slot->Init(firstStarred ? blc.front() : list, challenge);
        // The first list that has bosses ends the loop. Later changes of list refill this slot
        // instead of making another.
        break;
    }
}

void BossWindow::OnBossSceneChange(const std::any& argument) {
    // The event carries the ID of the list to show; another type of argument, or no slot yet,
    // leaves the view as it is.
    const auto* id = std::any_cast<int>(&argument);
    if (!id || !slot) return;
    engine::Ref<BossWindow> self(this);
    auto challenge = [self](std::shared_ptr<BossConfig> boss) {
        if (self) self->OnChallenge(std::move(boss));
    };
    for (const auto& list : blc)
        if (list->ID == *id) slot->Show(LocalData_Boss::Instance().GetBossListConfig(*id), challenge);
}

void BossWindow::OnChallenge(std::shared_ptr<BossConfig> boss) {
    if (!boss) return;
    // A failed payment ends here, before any match is started.
    if (!BossResult::Charge(*boss, "Boss Not enough")) return;
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    engine::Ref<BossWindow> self(this);
    // Copied because the window may be gone when the result comes; the result callback therefore
    // takes values and not this.
    const int building = buildingID;
    game->StartGame(
        boss->StageType, boss->StageID,
        [self] {
            if (self) self->Close();
            ShowMap(false);
        },
        [boss, building](const std::shared_ptr<GameResult>& result) { OnResult(boss, building, result); },
        boss, 0, "");
}

void BossWindow::OnResult(std::shared_ptr<BossConfig> boss, int building,
                          const std::shared_ptr<GameResult>& result) {
    // The stars are recorded before the new window is opened, so that it reads the new result when
    // it fills its rows.
    BossResult::Record(*boss, BossResult::StarsOf(*boss, result.get()));
    ShowMap(true);
    if (BossWindow* window = Create()) {
        window->needFullVideo = true;
        window->Open(building);
    }
}

void BossWindow::OnBtn_Close() {
    MapTools::ClickSound();
    needFullVideo = false;
    Close();
    // Sent on quitting to the map, but not when the window closes for a challenge.
    EventMgr::Tigger(GameEvent::BossReturnMap);
}
