/*
 * Runs the towns panel. Awake builds the town rows and subscribes to the events that change
 * production; each opening brings the stores up to the current time, and the first one may offer
 * the waiting gold doubled. Production is summed from slot to town to panel and kept in
 * totalProduce, which the production ranking reads as the player's value. Taps on slots come up
 * through the rows' onOpenBlocks and end in the build list popup. Both popups share the field
 * _popupWindow, which holds the latest one.
 */
#include "towns/panel/TownsCtrl.h"

#include <memory>
#include <string>

#include "core/EventMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/text/NumberFormat.h"
#include "map/popups/MapUIMgr.h"
#include "map/screen/MapContainerCtrl.h"
#include "script/LuaTools.h"
#include "services/AdsMgr.h"
#include "towns/build/TownPopupArgs.h"
#include "towns/panel/TownSlotCtrl.h"
#include "towns/ranking/ProductionRankingWindow.h"
#include "towns/services/TownFactory.h"
#include "towns/services/TownManagerService.h"
#include "towns/templates/TownTemplatePaths.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace {

void SetMapBird(bool shown) {
    if (MapContainerCtrl* map = MapContainerCtrl::Instance()) map->showBird = shown;
}

void PlayMusic(BGM music) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(music);
}

// A popup of the global layer with its actions; the popup is kept in slot.
void Popup(std::string_view path, std::any args, std::vector<std::function<void(PopupWindow*)>> actions,
           engine::Ref<PopupWindow>& slot) {
    MapUIMgr* popups = MapUIMgr::Instance();
    // Without the popup layer nothing opens and slot keeps its former value.
    if (!popups) return;
    // The callbacks have to exist before the popup they act on. They share this holder, which is
    // filled once PopupWindowGlobal returns; a callback that ran earlier would find it empty and
    // do nothing.
    auto popup = std::make_shared<engine::Ref<PopupWindow>>();
    std::vector<PopupWindow::CallBack> callbacks;
    for (auto& action : actions)
        callbacks.push_back([popup, action] {
            if (*popup) action(popup->Get());
        });
    *popup = popups->PopupWindowGlobal(std::string(path), std::move(args), std::move(callbacks));
    slot = popup->Get();
}

}  // namespace

// Null as well when the object held by UIMgr is not a TownsCtrl.
TownsCtrl* TownsCtrl::Current() {
    UIMgr* ui = UIMgr::Instance();
    return ui ? dynamic_cast<TownsCtrl*>(ui->TownsCtrl.Get()) : nullptr;
}

void TownsCtrl::Awake() {
    if (_btnClose) _btnClose->onClick.AddListener(this, &TownsCtrl::OnClose);
    if (_btnClaimAll) _btnClaimAll->onClick.AddListener(this, &TownsCtrl::OnClaimAll);
    if (_btnOpenChart) _btnOpenChart->onClick.AddListener(this, &TownsCtrl::OnOpenChart);
    // The rows come first because the handlers added below sum over them; InitView sets the first
    // total itself.
    InitView();
    EventMgr::Add(GameEvent::BlockBuilded, this, &TownsCtrl::OnProduceUpdate);
    EventMgr::Add(GameEvent::BlockUpgrad, this, &TownsCtrl::OnProduceUpdate);
    EventMgr::Add(GameEvent::ExitCD, this, &TownsCtrl::OnProduceUpdate);
    EventMgr::Add(GameEvent::StoreClaimed, this, &TownsCtrl::OnStoreClaimed);
}

// Mirrors the Add calls of Awake, so that no event reaches a destroyed panel. An event added there
// needs its Remove here.
void TownsCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::BlockBuilded, this, &TownsCtrl::OnProduceUpdate);
    EventMgr::Remove(GameEvent::BlockUpgrad, this, &TownsCtrl::OnProduceUpdate);
    EventMgr::Remove(GameEvent::ExitCD, this, &TownsCtrl::OnProduceUpdate);
    EventMgr::Remove(GameEvent::StoreClaimed, this, &TownsCtrl::OnStoreClaimed);
}

void TownsCtrl::InitView() {
    townList = TownFactory::CreateTownSlotsComponent(content.Get());
    for (auto& town : townList)
        if (town) town->onOpenBlocks.Add(this, &TownsCtrl::OnOpenBlocksList);
    // The empty payload is enough, since the handler ignores it and sums the rows anew.
    OnProduceUpdate({});
}

void TownsCtrl::OnEnable() {
    PlayMusic(BGM::BuildingList);
    TownManagerService service;
    // The stores are recalculated before the total is read, so that the offer counts the gold
    // grown up to now.
    service.CalculateAllStore(engine::Clock::Now());
    const int total = service.GetAllStoreValue();
    if (total > 0 && !hasOpened) {
        Popup(TownTemplatePaths::GetRewards, total,
              {[](PopupWindow* popup) { popup->CloseWindow(); },
               [this](PopupWindow* popup) {
                   // The gold is not granted here but in the callback given to the ad service.
                   WatchAdGetDoubleStore();
                   popup->CloseWindow();
               }},
              _popupWindow);
    }
    // Set even when no gold was waiting: a first opening with a total of 0 uses up the offer, and
    // later openings show none.
    hasOpened = true;
    SetMapBird(false);
    // The scripts' lobby buttons stand above the windows: they make way while the panel is open.
    LuaTools::Instance().HideMainPanel();
}

// Undoes what OnEnable changed outside the panel: music, map bird and the scripts' lobby buttons.
// Whatever OnEnable switches must be switched back here.
void TownsCtrl::OnDisable() {
    PlayMusic(BGM::bgm_lobby);
    SetMapBird(true);
    LuaTools::Instance().ShowMainPanel();
}

float TownsCtrl::GetProduce() const {
    float sum = 0;
    for (const auto& town : townList)
        if (town) sum += town->GetProduce();
    return sum;
}

// Sums all rows again instead of adding a difference, so the same handler serves building,
// upgrades and ended cooldowns.
void TownsCtrl::OnProduceUpdate(const std::any&) {
    totalProduce = GetProduce();
    if (_txtTotalProduce) _txtTotalProduce->SetText(engine::text::FormatFloat(totalProduce));
}

void TownsCtrl::OnStoreClaimed(const std::any&) {
    auto coin = engine::Resources::Load<engine::GameObject>(TownTemplatePaths::GoldFly);
    // Only the coin animation depends on these parts; no gold is credited in this handler.
    if (!_explode || !coin || !_goGold) return;
    _explode->Explode(coin.get(), kCoins, transform()->position(), _goGold->position());
}

void TownsCtrl::WatchAdGetDoubleStore() {
    AdsMgr::Instance()->Show(AdsType::DoubleStore, [] {
        // The factor 2 doubles the stores, where OnClaimAll passes 1. The lambda captures nothing
        // of the panel, so it does not depend on the panel still being there when the ad ends.
        const int granted = TownManagerService().ClaimAllStore(2);
        engine::Log::Info("实际收取 " + std::to_string(granted));
    });
}

void TownsCtrl::OpenBlockList(const std::string& townID, int slotPos) {
    // The town and position travel as one BlockSlotInfo, which tells the popup where to build.
    Popup(TownTemplatePaths::BuildList, BlockSlotInfo{townID, slotPos},
          {[](PopupWindow* popup) { popup->CloseWindow(); }}, _popupWindow);
}

void TownsCtrl::OnOpenBlocksList(SlotVO vo) {
    OpenBlockList(vo.townID, vo.slotPos);
}

void TownsCtrl::OnClose() {
    // The panel is only deactivated, not destroyed: its rows, subscriptions and hasOpened last
    // until the next opening.
    gameObject()->SetActive(false);
}

void TownsCtrl::OnClaimAll() {
    TownManagerService().ClaimAllStore(1);
}

void TownsCtrl::OnOpenChart() {
    WindowMgr* windows = WindowMgr::Instance();
    if (auto* window = windows ? windows->CreateWindow<ProductionRankingWindow>() : nullptr) window->Open();
}
