/*
 * Shows one page of the boss list: its name, the arrows to the neighbouring pages and a row for
 * each boss. Init runs once for texts and listeners, then Show can be called again for each new
 * page; it rebuilds the rows and ends with ShowLock. Two locks work together: the whole page needs
 * a map level, and each boss after the first needs a star on the one before it. The arrows don't
 * change the page themselves but raise BossSceneChange with the wanted id.
 */
#include "map/boss/BossListSlot.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "data/UserDataMgr.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Shadow.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "map/MapTools.h"
#include "map/model/GameDataModel.h"
#include "map/model/nodes/NodesModel.h"

namespace {

const engine::Color kClosedName{0.63f, 0.63f, 0.63f, 1};
const engine::Color kClosedOutline{0.04f, 0.04f, 0.04f, 1};
const engine::Color kOpenOutline{0, 0.4f, 0.23f, 1};

// The map's current level as a number; 0 without the node model.
int CurLevel() {
    GameDataModel* model = GameDataModel::Instance();
    if (!model || !model->_nodesModel) return 0;
    // CurLevel is held as text; text that doesn't parse counts as level 0, which keeps any page
    // with a positive requirement closed.
    return ParseInt32(model->_nodesModel->CurLevel).value_or(0);
}

}  // namespace

void BossListSlot::FixedUpdate() {
    // The layout is rebuilt on every fixed step, so changes in the rows' size are picked up
    // without the rows having to report them.
    RebuildLayout();
}

void BossListSlot::RebuildLayout() {
    if (auto* rect = rowContainer ? rowContainer->GetComponent<engine::ui::RectTransform>() : nullptr)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void BossListSlot::Init(std::shared_ptr<BossListConfig> list, BossSlot::ChallengeEvent callback) {
    if (previous_text) previous_text->SetText(LocalText("125"));
    if (next_text) next_text->SetText(LocalText("126"));
    RebuildLayout();
    Show(std::move(list), std::move(callback));
    // The listeners are added here and not in Show, so showing another page doesn't add them
    // again.
    if (btnPrevious) btnPrevious->onClick.AddListener(this, &BossListSlot::GoToAgoBossScene);
    if (btnNext) btnNext->onClick.AddListener(this, &BossListSlot::GoToNextBossScene);
}

void BossListSlot::Show(std::shared_ptr<BossListConfig> list, BossSlot::ChallengeEvent callback) {
    config = std::move(list);
    // A null list is stored before returning, so afterwards ShowLock does nothing and the arrows
    // only play their click.
    if (!config) return;
    if (listName_text) listName_text->SetText(config->ListName);
    // The arrows are hidden at both ends, which keeps ID - 1 and ID + 1 within the known pages.
    if (btnPrevious) btnPrevious->gameObject()->SetActive(config->ID != kFirstList);
    if (btnNext) btnNext->gameObject()->SetActive(config->ID != kLastList);
    // The old rows are destroyed at once, so they no longer take up space in the container when
    // the new ones are added.
    for (auto& row : bossSlotList)
        if (row) engine::DestroyImmediate(row->gameObject());
    bossSlotList.clear();
    const LocalData_Boss& bosses = LocalData_Boss::Instance();
    const bool listOpen = CurLevel() >= config->NeedNormalStage;
    for (size_t i = 0; i < config->BossIDList.size(); ++i) {
        auto boss = bosses.GetBossConfig(config->BossIDList[i]);
        if (!boss || !rowTemplate || !rowContainer) continue;
        // The first boss has no predecessor and is never locked here. For i = 2 the star of the
        // boss at index 1 decides: 0 stars lock the row, 1 or more open it. The index runs over
        // the configured ids, not the rows made, so a boss skipped above still counts as
        // predecessor.
        const bool locked = i > 0 && UserDataMgr::GetBossStar(config->BossIDList[i - 1]) < 1;
        engine::GameObject* go = engine::Instantiate(rowTemplate.Get(), rowContainer.Get());
        go->SetActive(true);
        auto* row = go->GetComponent<BossSlot>();
        if (!row) continue;
        row->Init(boss, UserDataMgr::GetBossStar(boss->ID), !locked, callback);
        // Unlock needs both conditions, while Init was told only about the predecessor's star.
        if (!locked && listOpen) row->Unlock();
        bossSlotList.emplace_back(row);
    }
    ShowLock();
}

void BossListSlot::ShowLock() {
    if (!config) return;
    // The exact complement of listOpen in Show: with 20 needed, level 19 is closed and level 20 is
    // open.
    const bool closed = CurLevel() < config->NeedNormalStage;
    if (lockMask) lockMask->SetActive(closed);
    if (closed && needStage_text)
        needStage_text->SetText(
            engine::text::Format(LocalText("Need pass to unlock"), config->NeedNormalStage));
    for (auto& row : bossSlotList)
        if (row) row->SetActive(!closed);
    if (!listName_text) return;
    listName_text->SetColor(closed ? kClosedName : engine::Color::white);
    if (auto* outline = listName_text->GetComponent<engine::ui::Outline>())
        outline->SetEffectColor(closed ? kClosedOutline : kOpenOutline);
}

void BossListSlot::GoToNextBossScene() {
    MapTools::ClickSound();
    if (!config) return;
    auto next = LocalData_Boss::Instance().GetBossListConfig(config->ID + 1);
    if (!next) return;
    // The next page is checked against the progress in the player record, not the node model's
    // level that CurLevel reads, and a refusal shows a tip instead of raising the event.
    if (MapTools::NormalStageProgress() < next->NeedNormalStage) {
        MapTools::Tip("Unlocked");
        return;
    }
    EventMgr::Tigger(GameEvent::BossSceneChange, config->ID + 1);
}

void BossListSlot::GoToAgoBossScene() {
    MapTools::ClickSound();
    // Going back needs no progress check, unlike going forward.
    if (config) EventMgr::Tigger(GameEvent::BossSceneChange, config->ID - 1);
}
