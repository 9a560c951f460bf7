/*
 * Drives a building's view through its locked, open and finished states and runs the player's
 * actions in each. InitNode and UpdateState derive the visible parts from the node data, while
 * PlayActived and PlayFinished put a delay between an animation and what follows it. A tap on an
 * open building leads through PopupWindow to the dice gamble or the buy-out, and winning either
 * way sends BUILDINGKICKWIN. Levels and finished nodes are changed through the map container's
 * buildings model, and the view is refreshed from the node afterwards.
 */
#include "map/buildings/BuildingNodeCtrl.h"

#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "core/framework/GameMessages.h"
#include "data/UserDataMgr.h"
#include "data/config/GameConfigPath.h"
#include "economy/windows/BuyGoldWindow.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "map/MapTools.h"
#include "map/boss/BossWindow.h"
#include "map/buildings/BuildingArt.h"
#include "map/buildings/BuildingShowWindow.h"
#include "map/buildings/BuildingUpLvWindow.h"
#include "map/config/BuildingHooks.h"
#include "map/config/LocalData_WorldMap.h"
#include "map/model/TableRows.h"
#include "map/model/buildings/BuildingsModel.h"
#include "map/popups/MapUIMgr.h"
#include "map/screen/MapContainerCtrl.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIMgr.h"

using Velmora::GameModule::GameManager;
using Velmora::GameModule::StandardNode;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// The node map and the scene container of the UI root.
void ShowMap(bool shown) {
    MapTools::SetMapShown(shown);
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->SceneContainer) ui->SceneContainer->SetActive(shown);
}

}  // namespace

void BuildingNodeCtrl::Awake() {
    NodeCtrl::Awake();
    if (_btnLevelUp) _btnLevelUp->onClick.AddListener(this, &BuildingNodeCtrl::OpenLevelUpWindow);
}

// A uid that is no number gives a price of 0.
int BuildingNodeCtrl::GamblePrice(const std::string& uid, int failedCount) {
    const auto id = ParseInt32(uid);
    return id ? LocalData_WorldMap::Instance().GetChallengeConsume(*id, failedCount) : 0;
}

std::string BuildingNodeCtrl::UnlockHint(const std::string& uid) {
    auto table = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_BUILDINGUNLOCKLIST,
                                                                  "root", "buildings", "id");
    std::string node;
    TableRows::ForEach(*table, [&](const engine::Json& row) {
        // The first matching row wins: once node is filled, later rows are passed over. Without a
        // match the hint names no node.
        if (node.empty() && TableRows::Cell(row, "id") == uid) node = TableRows::Cell(row, "args");
    });
    return "完成第 " + node + " 后解锁";
}

BuildingsModel* BuildingNodeCtrl::Model() {
    MapContainerCtrl* map = MapContainerCtrl::Instance();
    return map ? map->_buildingsModel.get() : nullptr;
}

std::string BuildingNodeCtrl::IconName() const {
    auto building = Building();
    if (!building) return {};
    auto names = building->IconNames();
    if (names.empty()) return {};
    // Levels count from 1, and level 0 is raised to 1 so that the index cannot drop below 0. With
    // three names, levels 0 and 1 give the first, level 3 the third and level 5 again the third.
    const size_t level = static_cast<size_t>(std::max(1, building->CurLevel));
    return level <= names.size() ? names[level - 1] : names.back();
}

void BuildingNodeCtrl::ShowIcon() {
    auto sprite = LoadSpriteIfPresent(kTextureFolder + IconName());
    for (const auto& image : {_imgGray, _imgBright}) {
        if (!image) continue;
        image->SetSprite(sprite);
        // Without a sprite the image keeps the size from its template, to which the drawn shapes
        // were scaled.
        if (sprite) image->SetNativeSize();
    }
    // Only the bright picture takes the building's colour; the grey one keeps its locked look. A
    // uid that is no number is painted as id 0.
    BuildingArt::Paint(_imgBright.Get(), ParseInt32(uid).value_or(0));
    if (auto building = Building(); building && _txtLevel)
        _txtLevel->SetText("Lv." + std::to_string(building->CurLevel));
}

void BuildingNodeCtrl::InitNode(std::shared_ptr<StandardNode> nodeData) {
    // The base call comes first, because Building() casts the node held in _nodeData.
    NodeCtrl::InitNode(std::move(nodeData));
    if (!Building()) {
        engine::Log::Errorf("Building view {}: the node is no building", uid);
        return;
    }
    ShowIcon();
    SetAcitve(_nodeData->GetActive());
    UpdateState();
    if (_textTip) _textTip->SetText(UnlockHint(uid));
}

// The animator's object is the whole locked look, so it is switched together with the hint and its
// backdrop. The bright picture is left on and is uncovered when the locked look goes.
void BuildingNodeCtrl::SetAcitve(bool active) {
    if (_anim) _anim->gameObject()->SetActive(!active);
    if (_textTip) _textTip->gameObject()->SetActive(!active);
    SetShown(_tipBack, !active);
}

// An active, unfinished building shows the stage mark, a finished one the finish mark and the
// level-up button, a locked one none of them. Without node data only the finish mark is touched.
void BuildingNodeCtrl::UpdateState() {
    SetShown(_finishFlag, false);
    if (!_nodeData) return;
    const bool finished = _nodeData->GetFinished();
    SetShown(_stageFlag, _nodeData->GetActive() && !finished);
    if (_btnLevelUp) _btnLevelUp->gameObject()->SetActive(finished);
    if (!finished) return;
    SetShown(_finishFlag, true);
    if (goldMachineCtr) goldMachineCtr->InitGoldMachine(uid, engine::Clock::Now());
}

void BuildingNodeCtrl::PlayActived() {
    if (_anim) _anim->SetTrigger("unlock");
    // The locked look has to stay switched on while it fades, so the switch to the active state
    // waits for kUnlockTime; doing it at once would cut the fade off.
    Invoke(
        "BuildingNodeCtrl.SetActiveTrue",
        [this] {
            SetAcitve(true);
            UpdateState();
        },
        kUnlockTime);
}

void BuildingNodeCtrl::PlayFinished() {
    // The finish mark appears at once, but listeners hear of the end only after kFinishTime.
    // BuildingContainerCtrl waits for that notice before it runs its callback.
    UpdateState();
    Invoke(
        "BuildingNodeCtrl.PlayFinishComplete",
        [this] {
            if (goldMachineCtr) goldMachineCtr->CheckGoldMachine();
            NotifyFinishAnimCompleted();
        },
        kFinishTime);
}

// Returns true when the tap was used up by the hint. Missing node data counts as locked, which is
// why OnValidClicked may use _nodeData without a check of its own.
bool BuildingNodeCtrl::TipWhileLocked() {
    if (_nodeData && _nodeData->GetActive()) return false;
    if (UIMgr* ui = UIMgr::Instance()) ui->Tips(UnlockHint(uid));
    return true;
}

void BuildingNodeCtrl::OnValidClicked() {
    if (TipWhileLocked()) return;
    if (_nodeData->GetFinished()) {
        UIMgr* ui = UIMgr::Instance();
        if (ui && ui->TownsCtrl) {
            ui->TownsCtrl->gameObject()->SetActive(true);
        } else {
            engine::Log::Info("Building " + uid + ": the towns screen is not placed");
        }
        return;
    }
    PopupWindow();
}

void BuildingNodeCtrl::PopupWindow() {
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups) return;
    // Each action tests this reference when it runs, so a popup that outlives the view does
    // nothing. The actions stand in the order of the close, gamble and buy buttons that
    // BuildGamblePopup puts in _btnList.
    engine::Ref<BuildingNodeCtrl> self(this);
    auto run = [self](void (BuildingNodeCtrl::*action)()) {
        return [self, action] {
            if (self) (self.Get()->*action)();
        };
    };
    _popupWindow =
        popups->PopupWindow(kGamblePopup, Building(),
                            {run(&BuildingNodeCtrl::ClosePopup), run(&BuildingNodeCtrl::OnGambleStart),
                             run(&BuildingNodeCtrl::OnBuyBuilding)});
}

void BuildingNodeCtrl::ClosePopup() {
    if (_popupWindow) _popupWindow->CloseWindow();
}

void BuildingNodeCtrl::OnGambleStart() {
    auto building = Building();
    if (!building || !building->GetActive()) return;
    const auto* hooks = &BuildingHooks::Instance();
    // Tested before the price is taken, so no gold is spent when there is no game to open.
    if (!hooks->OpenGuessDice) {
        engine::Log::Warning("Building " + uid + ": the dice gamble is not available");
        return;
    }
    const int price = GamblePrice(uid, building->FailedCount);
    if (UserDataMgr::GetGold() < price) {
        BuyGoldWindow::OpenNew();
        return;
    }
    UserDataMgr::AddGold(-price);
    // The count goes up with each gamble, won or lost, and after the price was worked out: the
    // first gamble is priced with 0, the second with 1.
    building->FailedCount += 1;
    if (BuildingsModel* model = Model()) model->Save();
    ShowMap(false);
    // The result callback captures a copy of the uid and not the view, so it does not depend on
    // the view still existing when the game ends. The map comes back after a loss too.
    const std::string id = uid;
    hooks->OpenGuessDice(ParseInt32(uid).value_or(0), [id](bool isWin) {
        ShowMap(true);
        if (!isWin) return;
        GameManager::GetInstance()->SendNotification(GameMessages::BUILDINGKICKWIN, id);
        EventMgr::Tigger(GameEvent::KickWinReturnMap, id);
    });
    Notify();
    ClosePopup();
}

// With 29 diamonds the ad window opens and the popup stays; with 30 the purchase goes through and
// leaves 0. The buy-out finishes the node through the model before it notifies, whereas a won
// gamble sends only the notification and the event.
void BuildingNodeCtrl::OnBuyBuilding() {
    if (!Building() || !Building()->GetActive()) return;
    if (UserDataMgr::GetDiamonds() < kBuyPrice) {
        AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Diamonds));
        return;
    }
    if (BuildingsModel* model = Model()) model->FinishNode(uid);
    GameManager::GetInstance()->SendNotification(GameMessages::BUILDINGKICKWIN, uid);
    ClosePopup();
    UserDataMgr::AddDiamonds(-kBuyPrice);
    if (BuildingShowWindow* window = BuildingShowWindow::Create()) window->Open(ParseInt32(uid).value_or(0));
}

void BuildingNodeCtrl::OpenLevelUpWindow() {
    auto building = Building();
    BuildingUpLvWindow* window = building ? BuildingUpLvWindow::Create() : nullptr;
    if (!window) return;
    engine::Ref<BuildingNodeCtrl> self(this);
    // The first callback passes the new level to the model while the window is open; the second
    // refreshes the picture once it has closed.
    window->Open(
        ParseInt32(uid).value_or(0), building->CurLevel,
        [self](int level) {
            if (self) self->OnLevelup(level);
        },
        [self](bool upLv) {
            if (self) self->OnLevelupClosed(upLv);
        });
}

void BuildingNodeCtrl::OnLevelup(int curLevel) {
    if (BuildingsModel* model = Model()) model->Levelup(uid, curLevel);
    Notify();
}

// The burst and the new icon wait until the window is closed, so they are not played behind it.
// Closing without a level-up changes nothing.
void BuildingNodeCtrl::OnLevelupClosed(bool arg) {
    if (!arg) return;
    if (auto effect = engine::Resources::Load<engine::GameObject>(kLevelUpEffect))
        engine::Instantiate(effect.get(), transform());
    if (_imgHolder) _imgHolder->SetSprite(LoadSpriteIfPresent(kTextureFolder + IconName()));
    ShowIcon();
}

// Unlike a plain building, a finished boss building does not lead to the towns screen but opens
// its boss list again.
void BuildingBossNodeCtrl::OnValidClicked() {
    if (TipWhileLocked()) return;
    PopupWindow();
}

void BuildingBossNodeCtrl::PopupWindow() {
    if (BossWindow* window = BossWindow::Create()) window->Open(ParseInt32(uid).value_or(0));
}
