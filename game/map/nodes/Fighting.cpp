/*
 * Turns the ClickFighting event into a match for the level the player's progress points at. The
 * handler checks energy, looks up the level's row and branches on its type. A three-star level
 * waits in a popup whose start callback runs OnStageStart, and its result comes back to OnResult;
 * a reward level starts straight from the handler.
 */
#include "map/nodes/Fighting.h"

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "map/MapAds.h"
#include "map/MapTools.h"
#include "map/model/nodes/LevelTools.h"
#include "map/nodes/StageLaunch.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"

namespace {

// The same type numbers pick the node templates in NodesViewFactory: 4 is the reward stage, 6 the
// three-star node.
constexpr int kRewardLevel = 4;
constexpr int kThreeStarLevel = 6;

}  // namespace

void Fighting::OnEnable() {
    EventMgr::Add(GameEvent::ClickFighting, this, &Fighting::Event_ClickFighting);
}

void Fighting::OnDisable() {
    EventMgr::Remove(GameEvent::ClickFighting, this, &Fighting::Event_ClickFighting);
}

void Fighting::Event_ClickFighting(const std::any&) {
    const int progress = MapTools::PlayProgress();
    // Tested before the type is known, so a reward level also needs energy above 0, although
    // starting it takes none.
    if (MapTools::Energy() <= 0) {
        MapAds::OpenEnergyOffer();
        return;
    }
    auto row = LevelTools::FindLevelRow(progress);
    // A missing row becomes type 0 and ends in the error branch, so the reward branch can
    // dereference row without a test.
    const int type = row ? row->type : 0;
    if (type == kThreeStarLevel) {
        MapUIMgr* popups = MapUIMgr::Instance();
        if (!popups) {
            engine::Log::Error("Fighting: no popup spawner");
            return;
        }
        engine::Ref<Fighting> self = this;
        _popupWindow = popups->PopupWindow(MapTemplatePaths::NormalThreeStarStageWindow, progress,
                                           {[self] {
                                                if (self) self->OnStageStart();
                                            },
                                            [self] {
                                                if (self && self->_popupWindow)
                                                    self->_popupWindow->CloseWindow();
                                            }});
    } else if (type == kRewardLevel) {
        EventMgr::Tigger(GameEvent::HideMainScene);
        engine::Ref<Fighting> self = this;
        // StartGame rather than StartPaidGame: no energy was taken, so there is none to give back
        // when the start fails.
        StageLaunch::StartGame(
            StageType::RewardStage, ParseInt32(row->id).value_or(0),
            [self](std::shared_ptr<GameResult> result) {
                if (self) self->OnResults(result);
            },
            {}, 0, std::to_string(progress));
    } else {
        engine::Log::Error("错误的关卡类型，类型type为：" + std::to_string(type));
    }
}

void Fighting::OnStageStart() {
    const int progress = MapTools::PlayProgress();
    // Kept for OnResult, which must mark this level and not whatever the progress says by then.
    level_ = progress;
    // Taken before the start because StartPaidGame adds 1 back when no match begins: 5 goes to 4,
    // then to 5 again.
    UserDataMgr::AddPhy(-1);
    if (_popupWindow) _popupWindow->CloseWindow();
    EventMgr::Tigger(GameEvent::HideMainScene);
    engine::Ref<Fighting> self = this;
    StageLaunch::StartPaidGame(
        StageType::NormalThreeStar, progress,
        [self](std::shared_ptr<GameResult> result) {
            if (self) self->OnResult(result);
        },
        {}, 0, std::to_string(progress));
}

void Fighting::OnResult(const std::shared_ptr<GameResult>& o) {
    if (!o || !o->Complete) return;
    // Writes the mark on the first all-combo clear; later ones find it set and are just logged.
    if (!UserDataMgr::GetNormalStarStageIsAllcombo(level_) && o->IsAllCombo()) {
        DebugTools::Log(DebugLogType::NodeCtrl, "!node.IsAllCombo && result.AllCombo");
        UserDataMgr::SetNormalStarStageAllCombo(level_, true);
    }
    if (o->IsAllCombo()) DebugTools::Log(DebugLogType::NodeCtrl, "result.AllCombo");
}
