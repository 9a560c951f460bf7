/*
 * Keeps the quest page in step with the saved quest state. The slots are rebuilt on each enable,
 * while the points and their bar are set in Start and again on each QuestReward event. Go-to
 * requests of the slots come back here through onTransfer. The QuestReward listener lives from
 * Start to OnDestroy, so the points also follow while the page is hidden.
 */
#include "rewards/quests/QuestContainerCtrl.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "rewards/login/SevenDaysWindow.h"
#include "rewards/quests/QuestCtrl.h"
#include "rewards/quests/QuestFactory.h"
#include "rewards/quests/QuestService.h"
#include "ui/WindowMgr.h"

namespace {

// The quest type of the login-reward quests, whose go-to opens the seven-day window.
constexpr int kLoginRewardQuest = 2;

}  // namespace

void QuestContainerCtrl::Start() {
    UpdatePoint(QuestFactory::CreateQuestPointVO());
    EventMgr::Add(GameEvent::QuestReward, this, &QuestContainerCtrl::OnQuestReward);
    InitPointBonus();
}

void QuestContainerCtrl::OnEnable() {
    UpdateList();
}

void QuestContainerCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::QuestReward, this, &QuestContainerCtrl::OnQuestReward);
}

void QuestContainerCtrl::UpdatePoint(const QuestPointVO& vo) {
    if (_txtQuestPoint) _txtQuestPoint->SetText(std::to_string(vo.AllPoint));
    const int limit = QuestService().PointLimit();
    // The cast keeps the fraction: 30 points of a limit of 120 give 0.25. A limit of 0 gives an
    // empty bar instead of a division by zero.
    if (_sliderQuestPoint)
        _sliderQuestPoint->SetValue(limit > 0 ? static_cast<float>(vo.AllPoint) / limit : 0.0f);
}

void QuestContainerCtrl::UpdateList() {
    // Shown again through its tab while the window stays open, the page lists each quest once.
    for (const engine::Ref<QuestCtrl>& slot : list) {
        if (slot) engine::DestroyImmediate(slot->gameObject());
    }
    list.clear();
    if (!content) return;
    for (QuestCtrl* slot : QuestFactory::CreateQuestComponents(content.Get())) {
        slot->onTransfer.Add(this, &QuestContainerCtrl::Item_onTransfer);
        list.push_back(slot);
    }
}

void QuestContainerCtrl::InitPointBonus() {
    if (!bonusBoxContent) return;
    // Counts down because each removal shortens the child list; counting up would skip every
    // second child.
    for (int i = bonusBoxContent->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(bonusBoxContent->GetChild(i)->gameObject());
    QuestFactory::CreatePointBonus(bonusBoxContent.Get());
}

void QuestContainerCtrl::OnQuestReward(const std::any&) {
    UpdatePoint(QuestFactory::CreateQuestPointVO());
}

void QuestContainerCtrl::Item_onTransfer(QuestCtrl*, const QuestVO& vo) {
    // The parent is hidden for every quest type; only the login-reward type goes on to open a
    // window.
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
    if (vo.QuestType != kLoginRewardQuest) return;
    if (WindowMgr* windows = WindowMgr::Instance()) {
        if (auto* window = windows->CreateWindow<SevenDaysWindow>()) window->Open();
    }
}
