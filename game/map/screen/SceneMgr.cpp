/*
 * Builds the stack of map pages and scrolls it to the player's stage. Start and a reward stage's
 * return both go through BuildPages, which adds pages one by one with GotoScene; each added page
 * triggers a new layout. A normal stage's return only moves the scroll position. Pages also call
 * GotoScene themselves when a scene change reaches them.
 */
#include "map/screen/SceneMgr.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/RectTransform.h"
#include "map/MapTools.h"
#include "map/model/GameDataModel.h"
#include "map/screen/MapFactory.h"
#include "map/templates/MapTemplatePaths.h"

void SceneMgr::Start() {
    if (const auto& player = UserDataMgr::PlayerData()) {
        if (player->UnlockSceneId == 0) player->UnlockSceneId = 1;
        if (player->NowSceneId == 0) player->NowSceneId = 1;
        // The map opens at the newest unlocked scene: with scene 4 unlocked and scene 2 last
        // shown, NowSceneId becomes 4.
        player->NowSceneId = player->UnlockSceneId;
    }
    BuildPages();
}

void SceneMgr::OnEnable() {
    EventMgr::Add(GameEvent::PlayerInfoInitFinish, this, &SceneMgr::OnPlayerInfoInitFinish);
    EventMgr::Add(GameEvent::RewardStageWinReturnMap, this, &SceneMgr::OnRewardStageWinReturnMap);
    EventMgr::Add(GameEvent::NormalStageWinReturnMap, this, &SceneMgr::OnNormalStageWinReturnMap);
}

void SceneMgr::OnDisable() {
    EventMgr::Remove(GameEvent::PlayerInfoInitFinish, this, &SceneMgr::OnPlayerInfoInitFinish);
    EventMgr::Remove(GameEvent::RewardStageWinReturnMap, this, &SceneMgr::OnRewardStageWinReturnMap);
    EventMgr::Remove(GameEvent::NormalStageWinReturnMap, this, &SceneMgr::OnNormalStageWinReturnMap);
}

void SceneMgr::BuildPages() {
    const int progress = MapTools::NormalStageProgress();
    const int pages = PageCount(progress);
    // Counts down because GotoScene adds below, which leaves page 1 at the bottom. Progress 23
    // gives 23 / 10 + 2 = 4 pages, added as 4, 3, 2, 1, and a scroll value of 23 / 40 = 0.575.
    for (int page = pages; page >= 1; --page)
        GotoScene(std::to_string(page));
    SetScroll(static_cast<float>(progress) / static_cast<float>(pages * kStagesPerPage));
}

void SceneMgr::GotoScene(const std::string& v) {
    if (!parent) {
        engine::Log::Error("SceneMgr: no page parent");
        return;
    }
    auto data = MapFactory::CreateMapData(v);
    // Row and template are both checked before anything is instantiated, so a failure leaves the
    // stack unchanged.
    if (!data) return;
    auto found = engine::Resources::Load<engine::GameObject>(MapTemplatePaths::Map);
    if (!found) return;
    engine::GameObject* page = engine::Instantiate(found.get(), parent.Get());
    page->SetName("Map_" + v);
    mc = page->GetComponent<MapCtrl>();
    LayOut();
    if (mc) mc->Init(*data);
}

void SceneMgr::ClearAllChild() {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* page = parent->GetChild(i)->gameObject();
        // Unsubscribed first, so that a page on its way out no longer answers a scene change with
        // a new page.
        if (auto* map = page->GetComponent<MapCtrl>()) map->RemoveUnlockSceneEvent();
        engine::Destroy(page);
    }
    // The loop above counts by index and needs the children to stay in place. Detaching them
    // afterwards keeps the old pages out of the layout when BuildPages adds new ones.
    while (parent->childCount() > 0)
        parent->GetChild(0)->SetParent(nullptr, false);
    LayOut();
}

void SceneMgr::LayOut() {
    auto* content = dynamic_cast<engine::ui::RectTransform*>(parent.Get());
    if (!content) return;
    float top = 0;
    for (int i = 0; i < content->childCount(); ++i) {
        auto* page = dynamic_cast<engine::ui::RectTransform*>(content->GetChild(i));
        if (!page) continue;
        const float height = page->sizeDelta().y;
        // Anchors and pivot sit at the top centre, so the offset is minus the heights above. Two
        // pages 1000 high land at 0 and -1000, and the content becomes 2000 high.
        page->SetAnchorsAndSize({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, page->sizeDelta(), {0, -top});
        top += height;
    }
    content->SetSizeDelta({content->sizeDelta().x, top});
}

void SceneMgr::SetScroll(float value) {
    if (mapScrollRect) mapScrollRect->SetVerticalNormalizedPosition(value);
}

void SceneMgr::OnPlayerInfoInitFinish(const std::any&) {
    // An existing model is left alone; InitInfo is called only while there is no instance.
    if (GameDataModel::Instance()) return;
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas")) {
        if (auto* model = canvas->GetComponent<GameDataModel>()) model->InitInfo();
    }
}

void SceneMgr::OnRewardStageWinReturnMap(const std::any&) {
    ClearAllChild();
    BuildPages();
}

void SceneMgr::OnNormalStageWinReturnMap(const std::any&) {
    const int progress = MapTools::NormalStageProgress();
    // The integer division drops the stages of the current page, which gives the same divisor as
    // BuildPages: progress 23 gives 20 + 20 = 40.
    SetScroll(static_cast<float>(progress) /
              static_cast<float>(progress / kStagesPerPage * kStagesPerPage + 2 * kStagesPerPage));
}
