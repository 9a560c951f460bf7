/*
 * Draws one chest from its record and hands a click on to the service. Show derives state from vo,
 * and Claim relies on that state, so any change of vo must be followed by Show, as both handlers
 * do. QuestReward makes every chest look at the points again, while QuestPointBonusUpdate carries
 * the new record of a single chest.
 */
#include "rewards/quests/QuestPointBonusCtrl.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "rewards/quests/QuestFactory.h"
#include "rewards/quests/QuestService.h"

void QuestPointBonusCtrl::Initialize(const QuestPointBonusVO& chest) {
    vo = chest;
    Show();
    EventMgr::Add(GameEvent::QuestReward, this, &QuestPointBonusCtrl::OnQuestReward);
    EventMgr::Add(GameEvent::QuestPointBonusUpdate, this, &QuestPointBonusCtrl::OnQuestPointBonusUpdate);
    if (_button) _button->onClick.AddListener(this, &QuestPointBonusCtrl::Claim);
}

void QuestPointBonusCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::QuestReward, this, &QuestPointBonusCtrl::OnQuestReward);
    EventMgr::Remove(GameEvent::QuestPointBonusUpdate, this, &QuestPointBonusCtrl::OnQuestPointBonusUpdate);
}

void QuestPointBonusCtrl::Show() {
    if (!vo) return;
    // Only an exact match takes the second look: 100 gives index 1, 120 would give 0.
    const size_t variant = vo->QuestPoint == kBigChestPoints ? 1 : 0;
    auto look = [&](const std::vector<engine::Color>& colors) {
        if (_buttonImage && variant < colors.size()) _buttonImage->SetColor(colors[variant]);
    };
    // Claimed is tested first, because a claimed chest is normally complete too and would
    // otherwise show as claimable.
    if (vo->Claimed) {
        look(_spOpen);
        state = Opened;
    } else if (vo->Complete) {
        look(_spComplete);
        state = Claimable;
    } else {
        look(_spNormal);
        state = Locked;
    }
    if (_lightBox) _lightBox->SetActive(state == Claimable);
    if (_lid) _lid->SetActive(state != Opened);
    if (_txtPoint) _txtPoint->SetText(std::to_string(vo->QuestPoint));
}

void QuestPointBonusCtrl::OnQuestReward(const std::any&) {
    if (!vo) return;
    // The event's payload holds rewards, not points, so the record is built again from the table
    // and the store.
    vo = QuestFactory::CreatePointBonusVO(vo->PointBonusID);
    Show();
}

void QuestPointBonusCtrl::OnQuestPointBonusUpdate(const std::any& argument) {
    const auto* chest = std::any_cast<QuestPointBonusVO>(&argument);
    if (!chest || !vo || chest->PointBonusID != vo->PointBonusID) return;
    vo = *chest;
    Show();
}

void QuestPointBonusCtrl::Claim() {
    // Clicks on a locked or opened chest end here; the service checks the saved state once more
    // before it pays.
    if (state != Claimable || !vo) return;
    QuestService().ClaimPointBonus(vo->PointBonusID);
}
