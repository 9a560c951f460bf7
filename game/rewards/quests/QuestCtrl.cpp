/*
 * Shows one quest record and keeps it current. Initialize copies the record, fills the parts that
 * stay the same, wires the buttons and joins QuestUpdate; later events with the same QuestID
 * replace the copy, and UpdateQuest redraws from it. Claim leaves the redraw to the QuestUpdate
 * event that QuestService sends back. QuestUpdate is followed until OnDestroy, ClearTaskSlot only
 * while the slot is enabled.
 */
#include "rewards/quests/QuestCtrl.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "map/popups/MapItemFactory.h"
#include "rewards/quests/QuestService.h"
#include "services/AnalyticsTools.h"

// Meant to run once per slot: each run adds another reward item and registers the listeners again.
void QuestCtrl::Initialize(const QuestVO& quest) {
    vo = quest;
    init = true;
    if (_txtName) _txtName->SetText(quest.QuestName);
    if (_txtPoint) _txtPoint->SetText(LocalText("liveness") + engine::text::Format("+{0}", quest.QuestPoint));
    if (_rewardParent)
        MapItemFactory::CreateBonusItemCtrl(std::to_string(quest.BonusID), quest.BonusAmount,
                                            _rewardParent.Get());
    if (_arrButton.size() > 0 && _arrButton[0]) _arrButton[0]->onClick.AddListener(this, &QuestCtrl::Goto);
    if (_arrButton.size() > 1 && _arrButton[1]) _arrButton[1]->onClick.AddListener(this, &QuestCtrl::Claim);
    UpdateQuest();
    EventMgr::Add(GameEvent::QuestUpdate, this, &QuestCtrl::OnQuestUpdate);
}

void QuestCtrl::UpdateQuest() {
    UpdateButtons();
    UpdateTexts();
}

void QuestCtrl::OnEnable() {
    EventMgr::Add(GameEvent::ClearTaskSlot, this, &QuestCtrl::OnClearTaskSlot);
    // The factory activates a slot before it calls Initialize, so the first enable can come
    // without a record; init holds the drawing back until there is one.
    if (init) UpdateQuest();
}

void QuestCtrl::OnDisable() {
    EventMgr::Remove(GameEvent::ClearTaskSlot, this, &QuestCtrl::OnClearTaskSlot);
}

void QuestCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::QuestUpdate, this, &QuestCtrl::OnQuestUpdate);
    EventMgr::Remove(GameEvent::ClearTaskSlot, this, &QuestCtrl::OnClearTaskSlot);
}

void QuestCtrl::OnQuestUpdate(const std::any& argument) {
    const auto* quest = std::any_cast<QuestVO>(&argument);
    // The event reaches every slot, so records of other quests are dropped here, as is a payload
    // of another type.
    if (!quest || !vo || quest->QuestID != vo->QuestID) return;
    vo = *quest;
    UpdateQuest();
}

void QuestCtrl::OnClearTaskSlot(const std::any&) {
    engine::Destroy(gameObject(), kClearDelay);
}

void QuestCtrl::ShowButton(size_t index, bool shown) {
    if (index < _arrButton.size() && _arrButton[index]) _arrButton[index]->gameObject()->SetActive(shown);
}

void QuestCtrl::UpdateButtons() {
    // An empty button list also skips the slider, the count and the alpha below.
    if (_arrButton.empty() || !vo) return;
    // As a quest is claimed only after it is complete, one of the three shows at a time: 3 of 5
    // gives the go-to button, 5 of 5 the claim button, and a claimed quest the mark.
    ShowButton(0, !vo->Complete);
    ShowButton(1, vo->Complete && !vo->Claimed);
    ShowButton(2, vo->Claimed);
    if (_slider) _slider->gameObject()->SetActive(!vo->Claimed);
    if (_txtCount) _txtCount->gameObject()->SetActive(!vo->Claimed);
    if (_alpha) _alpha->SetAlpha(vo->Claimed ? kClaimedAlpha : 1.0f);
}

void QuestCtrl::UpdateTexts() {
    if (!vo) return;
    if (_txtDesc) _txtDesc->SetText(LocalText(vo->QuestDesc));
    if (_txtCount)
        _txtCount->SetText(engine::text::Format(LocalText("schedule"), vo->Process, vo->Condition));
    if (_slider)
        _slider->SetValue(vo->Condition > 0 ? static_cast<float>(vo->Process) / vo->Condition : 0.0f);
    // A count past the condition, such as 7 of 5, still takes the full look. A colour list too
    // short for the index leaves the image as it was.
    const size_t look = vo->Process >= vo->Condition ? 1 : 0;
    if (_sliderImage && look < _spSlider.size()) _sliderImage->SetColor(_spSlider[look]);
}

void QuestCtrl::Goto() {
    engine::Log::Info("tiaozhuan");
    if (vo && !onTransfer.empty()) onTransfer.Invoke(this, *vo);
}

void QuestCtrl::Claim() {
    engine::Log::Info("lingqu");
    if (!vo) return;
    QuestService().Claim(vo->QuestID);
    AnalyticsTools::Instance().GetTaskReward(vo->QuestID);
}
