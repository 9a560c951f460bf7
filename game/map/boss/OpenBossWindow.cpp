/*
 * Keeps the boss button in step with the player's unlock flag and opens the window on a click.
 * Start and OnEnable both count the finished nodes, redraw and, below the required stage, begin to
 * listen for stage wins. The win of exactly that stage sets the flag and ends the listening.
 */
#include "map/boss/OpenBossWindow.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "engine/core/Log.h"
#include "engine/ui/controls/Button.h"
#include "map/MapTools.h"
#include "map/boss/BossNewWindow.h"
#include "map/model/GameDataModel.h"
#include "map/model/nodes/NodesModel.h"
#include "ui/ItemArt.h"

namespace {

bool Unlocked() {
    const auto& player = UserDataMgr::PlayerData();
    return player && player->IsUnLockBoss;
}

}  // namespace

void OpenBossWindow::Start() {
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener(this, &OpenBossWindow::OpenWindow);
    CountFinishedNodes();
}

void OpenBossWindow::OnEnable() {
    // The map screen is enabled once before the progression model exists; its Start counts again.
    if (GameDataModel::Instance()) CountFinishedNodes();
}

void OpenBossWindow::CountFinishedNodes() {
    GameDataModel* model = GameDataModel::Instance();
    if (!model || !model->_nodesModel) {
        engine::Log::Error("BOSS关卡节点模型为空！！！！！！！！！！！");
        // Without a model the count is 0, so the button is still drawn and can still listen for
        // the win.
        finishedNodes = 0;
    } else {
        finishedNodes = static_cast<int>(model->_nodesModel->GetFinishedNodes(true).size());
    }
    Refresh();
    // Start and OnEnable both come here; the listening flag prevents a second registration, which
    // would handle each win twice.
    if (finishedNodes < LocalData_User::OpenBossNeedStageID && !listening) {
        EventMgr::Add(GameEvent::NormalStageWinReturnMap, this, &OpenBossWindow::OnNormalStageWinReturnMap);
        listening = true;
    }
}

void OpenBossWindow::OnDisable() {
    if (!listening) return;
    EventMgr::Remove(GameEvent::NormalStageWinReturnMap, this, &OpenBossWindow::OnNormalStageWinReturnMap);
    listening = false;
}

void OpenBossWindow::OnNormalStageWinReturnMap(const std::any& argument) {
    const auto* stage = std::any_cast<int>(&argument);
    if (stage && *stage == LocalData_User::OpenBossNeedStageID) {
        UserDataMgr::SetUnLockBoss();
        // Called for its effect of removing the listener; the button itself stays enabled.
        OnDisable();
    }
    Refresh();
}

void OpenBossWindow::Refresh() {
    const bool unlocked = Unlocked();
    if (label) label->SetActive(unlocked);
    if (icon) {
        icon->SetSprite(iconSprites[unlocked ? 1 : 0]);
        icon->SetNativeSize();
    }
    // Asked after the sprite is set, because the answer depends on the sprite that the icon now
    // has. If it has a picture, both drawings are switched off.
    const bool drawn = !icon || !ItemArt::ShowsOwnPicture(icon.Get());
    for (size_t i = 0; i < iconArt.size(); ++i)
        if (iconArt[i]) iconArt[i]->SetActive(drawn && i == (unlocked ? 1u : 0u));
}

void OpenBossWindow::OpenWindow() {
    MapTools::ClickSound();
    if (!Unlocked()) {
        MapTools::Tip("Unlocked");
        return;
    }
    if (BossNewWindow* window = BossNewWindow::Create()) window->Open(1);
}
