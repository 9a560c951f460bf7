/*
 * Keeps the record of completed guides and decides from it whether a guide may open. Init loads
 * the record or writes a fresh one, and must run before the queries, which work on the copy in
 * memory; changes made here go back to the file at once. ShowGuide checks the record and builds
 * the panel, and the FinishGuide event later marks the kind completed. The pointing hand is
 * managed alongside, since it must stay hidden while a guide is up.
 */
#include "tutorial/GuideTools.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/UserDataTools.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIMgr.h"

namespace {

// The hand stays with the player for the first stages.
constexpr int kHandLastStage = 20;

int NextStage() {
    // Without player data the next stage is 1.
    const auto& player = UserDataMgr::PlayerData();
    return (player ? player->NormalStageProgress : 0) + 1;
}

}  // namespace

// Maps a kind to its template name; a kind not listed gives an empty string, for which ShowGuide
// loads no panel. Go by this table and not by the names: SendGift uses StageTenGuide, while
// StageTen uses SendBeautyGiftGuide.
std::string GuideTemplateName(GuideType type) {
    switch (type) {
        case GuideType::Init:
            return "InitGuide";
        case GuideType::Control:
            return "ControlGuide";
        case GuideType::Aim:
            return "AimGuide";
        case GuideType::SevenDay:
            return "SevenDayGuide";
        case GuideType::Shop:
            return "ShopGuide";
        case GuideType::Diamond:
            return "DiamondGuide";
        case GuideType::Constellation:
            return "ConstellationGuide";
        case GuideType::Gambling:
            return "GamblingGuide";
        case GuideType::Meeting:
            return "MeetingBeautyGuide";
        case GuideType::Reward:
            return "StageFiveTextShow";
        case GuideType::SendGift:
            return "StageTenGuide";
        case GuideType::Challenge:
            return "ChallengeAIGuide";
        case GuideType::AIRule:
            return "AIRuleTextShow";
        case GuideType::Guess:
            return "GuessGuide";
        case GuideType::Box:
            return "BoxGuide";
        case GuideType::StageTen:
            return "SendBeautyGiftGuide";
        case GuideType::StageFive:
            return "StageFiveRewardShow";
        default:
            return {};
    }
}

UserGuideData GuideTools::DefaultGuideData() {
    UserGuideData data;
    // Walks the enum's numeric range with both ends included, so the order of the enumerators
    // decides which kinds a fresh file holds. A kind outside the range is added when it is first
    // asked for.
    for (int kind = static_cast<int>(GuideType::SelectCountry); kind <= static_cast<int>(GuideType::Gambling);
         ++kind)
        data.userGuideDataItems.push_back({static_cast<GuideType>(kind), false});
    return data;
}

void GuideTools::Init() {
    ControlShowGuide = true;
    if (auto saved = GetUserGuideData()) {
        userGuideData = std::move(*saved);
    } else {
        userGuideData = DefaultGuideData();
        SaveUserGuideData(userGuideData);
    }
    // Kept for the rest of the run under one key (a later instance replaces it); it reaches the
    // instance of the moment, so nothing has to be removed when the program ends.
    static const int kListener = 0;
    const engine::HandlerKey key{&kListener, "GuideTools.FinishGuide"};
    // Removing the key before adding it keeps a second Init from registering twice, which would
    // handle each finish twice. The static's address stays the same for every instance, so the old
    // entry is found.
    EventMgr::Remove(GameEvent::FinishGuide, key);
    EventMgr::Add(GameEvent::FinishGuide, key, [](const std::any& argument) {
        if (GuideTools::HasInstance()) GuideTools::Instance().OnFinishGuide(argument);
    });
}

std::optional<UserGuideData> GuideTools::GetUserGuideData() {
    return UserDataTools::Instance().LoadDataFromFile<UserGuideData>(GuidePaths::kGuideFile);
}

bool GuideTools::SaveUserGuideData(const UserGuideData& data) {
    return UserDataTools::Instance().SaveData2File(data, GuidePaths::kGuideFile);
}

// A lookup can write: a kind not yet recorded is appended and saved. The reference points into the
// vector, so a later lookup that appends another kind may invalidate it; use it at once, as the
// callers here do.
UserGuideDataItem& GuideTools::GetUserGuideDataItem(GuideType type) {
    for (UserGuideDataItem& item : userGuideData.userGuideDataItems)
        if (item.guideType == type) return item;
    userGuideData.userGuideDataItems.push_back({type, false});
    SaveUserGuideData(userGuideData);
    return userGuideData.userGuideDataItems.back();
}

bool GuideTools::IsPassGuide(GuideType type) {
    // The saved isShow flag means completed, not currently visible; isShowGuide covers the latter.
    return GetUserGuideDataItem(type).isShow;
}

void GuideTools::SetGuideIsShow(GuideType type) {
    GetUserGuideDataItem(type).isShow = true;
    SaveUserGuideData(userGuideData);
}

bool GuideTools::ShowGuide(GuideType type) {
    // The switch is tested first, so with guides off no lookup takes place and no record is added.
    if (!ControlShowGuide || IsPassGuide(type)) return false;
    // Stays set until GuideMgr handles FinishGuide; ShowGuideHand reads it to hide the hand.
    isShowGuide = true;
    const std::string name = GuideTemplateName(type);
    if (type != GuideType::SelectCountry && !name.empty()) ShowGuidePanel(GuidePaths::kGuideFolder + name);
    return true;
}

engine::GameObject* GuideTools::ShowGuidePanel(const std::string& path) {
    UIMgr* ui = UIMgr::Instance();
    if (!ui || !ui->guideContainer) {
        engine::Log::Errorf("Guide panel {}: there is no guide container", path);
        return nullptr;
    }
    auto found = engine::Resources::Load<engine::GameObject>(path);
    if (!found) {
        engine::Log::Errorf("Guide panel {}: no such template", path);
        return nullptr;
    }
    engine::GameObject* panel = engine::Instantiate(found.get(), ui->guideContainer.Get());
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(panel->transform())) {
        // Anchors at opposite corners with zero offsets make the panel exactly as large as the
        // container and let it follow size changes.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    panel->transform()->SetLocalPosition({0, 0, 0});
    panel->transform()->SetLocalScale({1, 1, 1});
    return panel;
}

void GuideTools::ShowGuideHand(engine::Transform* parent) {
    // Progress 18 gives next stage 19 and keeps the hand; progress 19 gives 20 and removes it.
    if (NextStage() >= kHandLastStage) {
        if (handObj) engine::Destroy(handObj.Get());
        handObj = nullptr;
        return;
    }
    // The hand is created once and then reused, starting under the UI manager until a caller
    // supplies a parent.
    if (!handObj) {
        auto found = engine::Resources::Load<engine::GameObject>(GuidePaths::kHand);
        if (!found) return;
        UIMgr* ui = UIMgr::Instance();
        handObj = engine::Instantiate(found.get(), ui ? ui->transform() : nullptr);
        handObj->SetName("hands");
    }
    if (parent) {
        handObj->transform()->SetParent(parent, false);
        handObj->transform()->SetLocalPosition({0, 0, 0});
        handObj->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
        // Stays true from here on, so a later call with a null parent can show the hand at its
        // last place.
        handPlaced_ = true;
    }
    // A hand nobody has placed yet would point at the middle of whatever screen is up: it waits hidden.
    handObj->SetActive(!isShowGuide && handPlaced_);
}

void GuideTools::OnFinishGuide(const std::any& argument) {
    // The pointer form of any_cast yields null for an argument of another type, so such an event
    // is ignored instead of throwing.
    if (const auto* type = std::any_cast<GuideType>(&argument)) SetGuideIsShow(*type);
}
