/*
 * Prepares a three-star level's start popup and ties it to two global events. Init reads the level
 * number, stores it in stageID and then fills the rewards, box row and tasks from it. While the
 * window is enabled it listens for the start and close events, and it runs the caller's start
 * action only for its own level. The player data carries a flag that follows the same enable and
 * disable pair.
 */
#include "map/popups/normalThreeStarStageWindow.h"

#include <optional>

#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "core/framework/IOModule.h"
#include "data/UserDataMgr.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "map/MapAds.h"
#include "map/MapTools.h"
#include "map/popups/PWNormalStage.h"
#include "stages/config/LocalData_NormalStar.h"
#include "stages/windows/stageTaskSlot.h"

void normalThreeStarStageWindow::OnEnable() {
    if (const auto& player = UserDataMgr::PlayerData()) player->IsOpenStageInfoWindow = true;
    // Guards against registering the handlers twice, which could run the start action twice for
    // one event.
    if (listening_) return;
    listening_ = true;
    EventMgr::Add(GameEvent::ClickNodeStartGame, this, &normalThreeStarStageWindow::Event_ClickNodeStartGame);
    EventMgr::Add(GameEvent::CloseStageWindow, this, &normalThreeStarStageWindow::Event_CloseStageWindow);
}

void normalThreeStarStageWindow::OnDisable() {
    if (const auto& player = UserDataMgr::PlayerData()) player->IsOpenStageInfoWindow = false;
    if (!listening_) return;
    listening_ = false;
    EventMgr::Remove(GameEvent::ClickNodeStartGame, this,
                     &normalThreeStarStageWindow::Event_ClickNodeStartGame);
    EventMgr::Remove(GameEvent::CloseStageWindow, this, &normalThreeStarStageWindow::Event_CloseStageWindow);
}

void normalThreeStarStageWindow::OnDestroy() {
    // Called whether or not ShowBanner asked for a banner, since low levels never do.
    MapAds::CloseBanner();
}

// Text is tried first, then an int; any other type, or text that does not parse, gives no level.
// any_cast matches exactly, so a string literal stored as const char* is not taken as text.
std::optional<int> normalThreeStarStageWindow::LevelOf(const std::any& arg) {
    if (const auto* text = std::any_cast<std::string>(&arg)) return ParseInt32(*text);
    if (const auto* number = std::any_cast<int>(&arg)) return *number;
    return std::nullopt;
}

void normalThreeStarStageWindow::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(std::move(arg), std::move(callBacks));
    // The argument was moved into the base call, so it must be read from _args from here on.
    auto level = LevelOf(_args);
    if (!level) {
        engine::Log::Error("normalThreeStarStageWindow: the argument is no level number");
        return;
    }
    // Set before the rest, because IsFinished, IsAllcombo and ShowBanner all read it.
    stageID = *level;
    if (_title) _title->SetText(engine::text::Format(kTitle, stageID));

    auto bonus = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_LEVELBONUS, "root",
                                                                  "bonus", "id");
    const std::string key = std::to_string(stageID);
    auto cell = [&](const char* field) {
        return bonus->GetValue<std::optional<std::string>>(key, field).value_or("");
    };
    PWNormalStage::FillContainer(bonusContainer.Get(), cell("itemID"), cell("itemAmount"), IsFinished(),
                                 stageID);
    PWNormalStage::FillContainer(pellarContainer.Get(), cell("pellarItemId"), cell("pellarAmount"),
                                 IsAllcombo(), stageID);

    if (ShowBox_Anim) {
        // The position inside a group of five picks the animation: level 7 gives 7 % 5 = 2.
        ShowBox_Anim->SetInteger("Stage", stageID % 5);
        ShowBox_Anim->SetTrigger("Trigger");
    }
    // Integer division drops the remainder, giving the level before the group: for level 7 the
    // base is 5 and the row starts at level 6.
    const int base = stageID / 5 * 5;
    for (ContinuitySlot* slot : ContinuitySlot::CreateRow(BoxReward_Transform.Get(), base + 1, stageID))
        BoxSlotCtl.emplace_back(slot);
    BoxSlotIndex = 1;
    InitSlot(stageID);
    ShowBanner();
}

bool normalThreeStarStageWindow::IsFinished() const {
    // The progress level itself does not count as finished: with progress at 12, level 11 is
    // finished and level 12 is not.
    return stageID < MapTools::NormalStageProgress();
}

bool normalThreeStarStageWindow::IsAllcombo() const {
    return UserDataMgr::GetNormalStarStageIsAllcombo(stageID);
}

void normalThreeStarStageWindow::InitSlot(int level) {
    auto tasks = LocalData_NormalStar::Instance().GetNormalStarListConfig(level);
    if (!tasks) {
        engine::Log::Errorf("normalThreeStarStageWindow: level {} has no task row", level);
        return;
    }
    if (!stageTaskSlot || !TaskList) return;
    const int stars = UserDataMgr::GetNormalStar(level);
    int k = 0;
    for (const std::string* task : {&tasks->task1, &tasks->task2, &tasks->task3}) {
        engine::GameObject* row = engine::Instantiate(stageTaskSlot.Get(), TaskList.Get());
        row->SetActive(true);
        row->transform()->SetLocalScale(engine::Vector3::one * kTaskScale);
        // Stars are matched to tasks in order: with 2 stars the first two rows are marked and the
        // third is not. The leading :: is needed because the member stageTaskSlot hides the type
        // of that name.
        if (auto* slot = row->GetComponent<::stageTaskSlot>()) slot->UpdateUI(*task, stars > k);
        ++k;
    }
}

void normalThreeStarStageWindow::ShowBanner() {
    // The limit itself is excluded: level 10 shows no banner, level 11 does.
    if (stageID > kBannerAbove) MapAds::ShowBanner();
}

void normalThreeStarStageWindow::Event_ClickNodeStartGame(const std::any& o) {
    const auto* level = std::any_cast<int>(&o);
    // The event reaches every listener, so a payload that is no int or names another level is
    // ignored.
    if (!level || *level != stageID) return;
    if (!_callBacks.empty() && _callBacks[0]) _callBacks[0]();
}

void normalThreeStarStageWindow::Event_CloseStageWindow(const std::any&) {
    CloseWindow();
}
