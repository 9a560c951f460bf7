/*
 * Looks up a stage's row in the level bonus table and turns two pairs of comma lists into reward
 * views. Init takes the stage from the popup argument and calls FillContainer twice, once for the
 * pass rewards and once for the all-combo rewards. FillContainer is static and uses no popup
 * state, so normalThreeStarStageWindow fills its containers with it too.
 */
#include "map/popups/PWNormalStage.h"

#include <algorithm>
#include <memory>

#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "core/framework/IOModule.h"
#include "data/config/GameConfigPath.h"
#include "economy/counters/BonusItemCtrl.h"
#include "engine/core/Log.h"
#include "map/MapAds.h"
#include "map/model/nodes/StageNode.h"
#include "map/popups/MapItemFactory.h"

void PWNormalStage::OnAwake() {
    MapAds::ShowBanner();
}

void PWNormalStage::OnDestroy() {
    MapAds::CloseBanner();
}

void PWNormalStage::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(arg, std::move(callBacks));
    auto node = std::any_cast<std::shared_ptr<StageNode>>(&_args);
    // The first test catches an argument of another type, the second a null node. any_cast matches
    // the exact type, so the caller must pass a shared_ptr<StageNode> and not a pointer to a base
    // or derived class.
    if (!node || !*node) {
        engine::Log::Error("PWNormalStage: the argument is no stage node");
        return;
    }
    const StageNode& stage = **node;
    if (_title) _title->SetText(stage.UID);
    if (into_text) into_text->SetText(LocalText("OK"));
    auto bonus = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_LEVELBONUS, "root",
                                                                  "bonus", "id");
    const std::string key = std::to_string(stage.StageID);
    auto cell = [&](const char* field) {
        // A missing cell reads as empty text, which FillContainer takes as no rewards.
        return bonus->GetValue<std::optional<std::string>>(key, field).value_or("");
    };
    FillContainer(bonusContainer.Get(), cell("itemID"), cell("itemAmount"), stage.Finished, stage.StageID);
    FillContainer(pellarContainer.Get(), cell("pellarItemId"), cell("pellarAmount"), stage.IsAllCombo,
                  stage.StageID);
}

void PWNormalStage::FillContainer(engine::Transform* container, const std::string& ids,
                                  const std::string& amounts, bool done, int stageID) {
    if (!container || ids.empty()) return;
    auto idList = SplitText(ids, ',');
    auto amountList = SplitText(amounts, ',');
    if (idList.size() != amountList.size())
        engine::Log::Errorf("{} row {}: {} item ids but {} amounts; the extra ones are left out",
                            GameConfigPath::JSONFILE_LEVELBONUS, stageID, idList.size(), amountList.size());
    // Ids and amounts pair up by position, up to the shorter list: ids "3,4,5" with amounts
    // "10,20" give two views, and 5 is dropped after the error above.
    for (size_t i = 0; i < std::min(idList.size(), amountList.size()); ++i) {
        auto amount = ParseInt32(amountList[i]);
        if (!amount) {
            engine::Log::Errorf("{} row {}: amount \"{}\" is no number", GameConfigPath::JSONFILE_LEVELBONUS,
                                stageID, amountList[i]);
            // One bad amount costs only its own view; the pairs after it are still made.
            continue;
        }
        if (BonusItemCtrl* view =
                MapItemFactory::CreateBonusItemCtrl(std::string(idList[i]), *amount, container))
            view->ShowComplete(done);
    }
}
