/*
 * Opens and clears guide panels in answer to game events, listening only while enabled. Handlers
 * for starting events ask GuideTools, which holds the completion record and builds the panel; the
 * finish handler destroys the panel and then updates the pointing hand.
 */
#include "tutorial/GuideMgr.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "map/model/nodes/LevelTools.h"
#include "tutorial/GuideTools.h"
#include "ui/UIMgr.h"

void GuideMgr::OnEnable() {
    EventMgr::Add(GameEvent::PlayerInfoInitFinish, this, &GuideMgr::OnPlayerInfoInitFinish);
    EventMgr::Add(GameEvent::StageLoadComplete, this, &GuideMgr::OnStageLoadComplete);
    EventMgr::Add(GameEvent::StageFiveBoxRewardShow, this, &GuideMgr::OnStageFiveBoxRewardShow);
    EventMgr::Add(GameEvent::FinishGuide, this, &GuideMgr::OnFinishGuide);
    EventMgr::Add(GameEvent::GuideSageFiveOpenBox, this, &GuideMgr::OnGuideSageFiveOpenBox);
}

void GuideMgr::OnDisable() {
    // Each removal must match an Add in OnEnable, event and method alike, or a disabled manager
    // would still be called.
    EventMgr::Remove(GameEvent::PlayerInfoInitFinish, this, &GuideMgr::OnPlayerInfoInitFinish);
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &GuideMgr::OnStageLoadComplete);
    EventMgr::Remove(GameEvent::StageFiveBoxRewardShow, this, &GuideMgr::OnStageFiveBoxRewardShow);
    EventMgr::Remove(GameEvent::FinishGuide, this, &GuideMgr::OnFinishGuide);
    EventMgr::Remove(GameEvent::GuideSageFiveOpenBox, this, &GuideMgr::OnGuideSageFiveOpenBox);
}

void GuideMgr::OnPlayerInfoInitFinish(const std::any&) {
    GuideTools& guides = GuideTools::Instance();
    const auto& player = UserDataMgr::PlayerData();
    // Missing player data counts as progress 0, so the first-run guide can still show; progress 1
    // also shows it, 2 does not.
    const int progress = player ? player->NormalStageProgress : 0;
    if (!guides.IsPassGuide(GuideType::Init) && progress <= kInitGuideLastProgress)
        guides.ShowGuide(GuideType::Init);
}

void GuideMgr::OnStageLoadComplete(const std::any&) {
    // No completion test is needed here, since ShowGuide itself refuses a completed kind.
    if (LevelTools::Instance().GetCurrentOpenLevel() == -1)
        GuideTools::Instance().ShowGuide(GuideType::Control);
}

void GuideMgr::OnStageFiveBoxRewardShow(const std::any&) {
    GuideTools& guides = GuideTools::Instance();
    if (!guides.IsPassGuide(GuideType::StageFive)) guides.ShowGuide(GuideType::StageFive);
}

void GuideMgr::OnFinishGuide(const std::any&) {
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->guideContainer && ui->guideContainer->childCount() > 0)
        engine::Destroy(ui->guideContainer->GetChild(0)->gameObject());
    GuideTools& guides = GuideTools::Instance();
    // The flag must be cleared before the next call, which keeps the hand hidden while it is set.
    // The null parent leaves the hand where it was last placed.
    guides.isShowGuide = false;
    guides.ShowGuideHand(nullptr);
}
