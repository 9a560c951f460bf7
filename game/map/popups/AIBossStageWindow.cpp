/*
 * Fills the popup before an AI duel and stores the chosen opponent in the user data. Init works
 * from the stage number alone, through ChooseStage, which both finds the table row and records it.
 * The stars arrive separately through SetNode and are read again on each BossReturnMap event while
 * the popup is enabled. The banner follows the object's creation and destruction, the event
 * registration its enabling and disabling.
 */
#include "map/popups/AIBossStageWindow.h"

#include "ai/config/LocalData_AI.h"
#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "data/UserDataMgr.h"
#include "economy/counters/BonusItemCtrl.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "map/MapAds.h"
#include "map/nodes/AINodeCtl.h"
#include "map/popups/MapItemFactory.h"
#include "ui/ItemArt.h"
#include "ui/SpriteAtlas.h"

std::string AIBossStageWindow::Title(int stage) {
    return engine::text::Format("Stage    {0}", stage);
}

void AIBossStageWindow::OnAwake() {
    MapAds::ShowBanner();
}

void AIBossStageWindow::OnDestroy() {
    MapAds::CloseBanner();
}

void AIBossStageWindow::OnEnable() {
    EventMgr::Add(GameEvent::BossReturnMap, this, &AIBossStageWindow::OnBossReturnMap);
}

void AIBossStageWindow::OnDisable() {
    EventMgr::Remove(GameEvent::BossReturnMap, this, &AIBossStageWindow::OnBossReturnMap);
}

void AIBossStageWindow::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(arg, std::move(callBacks));
    // The pointer form of any_cast gives null instead of throwing, and it accepts exactly an int:
    // a number held as text or as a long is refused.
    const auto* stage = std::any_cast<int>(&_args);
    if (!stage) {
        engine::Log::Error("AIBossStageWindow: the argument is no AI stage number");
        return;
    }
    // Set before the row is looked up, so a stage without a row still shows its number while the
    // picture and name stay unchanged.
    if (_title) _title->SetText(Title(*stage));
    auto row = ChooseStage(*stage);
    if (!row) return;
    if (image_Icon) {
        auto sprite = LoadSpriteIfPresent(row->bossIcon);
        // A picture that cannot be loaded is replaced by a generated one of 300 by 300, so the
        // image is not left blank.
        image_Icon->SetSprite(sprite ? sprite : engine::Sprite::Generated(row->bossIcon, 300, 300));
        ItemArt::ShowPortrait(image_Icon.Get(), row->bossIcon);
    }
    if (text_Name) text_Name->SetText(row->bossName);
}

std::shared_ptr<AIConfig> AIBossStageWindow::ChooseStage(int stage) {
    auto row = LocalData_AI::Instance().GetAILevelListConfig(stage);
    if (!row) {
        engine::Log::Errorf("AIBossStageWindow: the AI stage table has no row {}", stage);
        return nullptr;
    }
    // Stored only once the row is found; an unknown stage leaves the previous choice in place.
    UserDataMgr::SetBOSSIcon(row->bossIcon);
    UserDataMgr::SetBOSSCue(row->CueID);
    UserDataMgr::SetAIStageUID(stage);
    return row;
}

void AIBossStageWindow::SetNode(AINodeCtl* node) {
    aiNode = node;
    ShowStar();
}

void AIBossStageWindow::ShowStar() {
    // Without a node the row shows no stars.
    AINodeCtl::ShowStars(starList, aiNode ? UserDataMgr::GetAIStar(aiNode->AIStageID) : 0);
}

void AIBossStageWindow::InitBonusItems(const std::vector<std::string>& ids,
                                       const std::vector<std::string>& amounts, engine::Transform* parent,
                                       bool isComplete) {
    // Stops at the shorter list: three ids with two amounts give two views. An amount that is no
    // number drops its own item only.
    for (size_t i = 0; i < ids.size() && i < amounts.size(); ++i) {
        const std::optional<int> amount = ParseInt32(amounts[i]);
        if (!amount) {
            engine::Log::Errorf("AIBossStageWindow: item amount \"{}\" is no number", amounts[i]);
            continue;
        }
        if (BonusItemCtrl* view = MapItemFactory::CreateBonusItemCtrl(ids[i], *amount, parent))
            view->ShowComplete(isComplete);
    }
}
