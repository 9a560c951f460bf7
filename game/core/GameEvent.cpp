/*
 * Translates game events to their names and numbers and back, all from one constant table. Queries
 * by value or number go through Lookup, which computes a row's index from the number and so
 * depends on the row order. Queries by name go through ByName, a hash map built from the same
 * table on first use, and depend only on what each row pairs. AllGameEvents hands out the values
 * alone, copied once into an array in table order. An input without a row gives an empty view or
 * nullopt.
 */
#include "core/GameEvent.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace {
// One row pairs a value with its text. The name is a view of a string literal, which lives for the
// whole run, so names handed out from the table need no copy and do not dangle.
struct Entry {
    GameEvent value;
    std::string_view name;
};
// Row order is part of the logic: Lookup finds a row by position and does not compare the row's
// value with the number asked for. Rows 0 to 240 serve the numbers 0 to 240, and the seven after
// them, from Animation_GlassBroken at index 241 to GetOrdersSuccess at 247, serve 1000 to 1006.
// Were Start (index 5) and Power (index 6) swapped, GameEventFromNumber(5) would give Power, while
// GameEventFromName would still be right. A new row needs both its place here and matching bounds
// in Lookup.
constexpr Entry kEntries[] = {
    {GameEvent::None, "None"},
    {GameEvent::StageLoadComplete, "StageLoadComplete"},
    {GameEvent::ClearStage, "ClearStage"},
    {GameEvent::Reset, "Reset"},
    {GameEvent::QuitStage, "QuitStage"},
    {GameEvent::Start, "Start"},
    {GameEvent::Power, "Power"},
    {GameEvent::LastBallPower, "LastBallPower"},
    {GameEvent::AllBallStop, "AllBallStop"},
    {GameEvent::PowerEnd, "PowerEnd"},
    {GameEvent::ConPowerEnd, "ConPowerEnd"},
    {GameEvent::RegretBall, "RegretBall"},
    {GameEvent::Telescope, "Telescope"},
    {GameEvent::RegretBallEnd, "RegretBallEnd"},
    {GameEvent::CreateBout, "CreateBout"},
    {GameEvent::DragPowSlot, "DragPowSlot"},
    {GameEvent::DragPowSlotEnd, "DragPowSlotEnd"},
    {GameEvent::SetPowerDire, "SetPowerDire"},
    {GameEvent::SetIntoBag, "SetIntoBag"},
    {GameEvent::MainBallIntoBag, "MainBallIntoBag"},
    {GameEvent::TargetBallIntoBag, "TargetBallIntoBag"},
    {GameEvent::RingsBallIntoBag, "RingsBallIntoBag"},
    {GameEvent::ObstacleBallIntoBag, "ObstacleBallIntoBag"},
    {GameEvent::ShowIntoBagPosition, "ShowIntoBagPosition"},
    {GameEvent::HollowBall, "HollowBall"},
    {GameEvent::BarbBall, "BarbBall"},
    {GameEvent::TurnOverBall, "TurnOverBall"},
    {GameEvent::RelayBall, "RelayBall"},
    {GameEvent::ManyBall, "ManyBall"},
    {GameEvent::PlayVideo, "PlayVideo"},
    {GameEvent::CloseVideo, "CloseVideo"},
    {GameEvent::Combo, "Combo"},
    {GameEvent::HitBallAnError, "HitBallAnError"},
    {GameEvent::ChangeLine, "ChangeLine"},
    {GameEvent::MainBallHitFirstBall, "MainBallHitFirstBall"},
    {GameEvent::MainBallCrashFirstBall, "MainBallCrashFirstBall"},
    {GameEvent::OpenSlowBall, "OpenSlowBall"},
    {GameEvent::GetBagReward, "GetBagReward"},
    {GameEvent::StageWin, "StageWin"},
    {GameEvent::SceneChange, "SceneChange"},
    {GameEvent::UnlockScene, "UnlockScene"},
    {GameEvent::BossSceneChange, "BossSceneChange"},
    {GameEvent::SpecialStageWin, "SpecialStageWin"},
    {GameEvent::SpecialStageFailed, "SpecialStageFailed"},
    {GameEvent::ConstellationWin, "ConstellationWin"},
    {GameEvent::ConstellationFailed, "ConstellationFailed"},
    {GameEvent::RingStageOver, "RingStageOver"},
    {GameEvent::QuitSpecialStage, "QuitSpecialStage"},
    {GameEvent::AddCup, "AddCup"},
    {GameEvent::HeroCloseDesc, "HeroCloseDesc"},
    {GameEvent::HeroChangeTableBegin, "HeroChangeTableBegin"},
    {GameEvent::HeroChangeTableOver, "HeroChangeTableOver"},
    {GameEvent::BossViewChange, "BossViewChange"},
    {GameEvent::GuideGetGamblingNum, "GuideGetGamblingNum"},
    {GameEvent::CloseStageWindow, "CloseStageWindow"},
    {GameEvent::GuideInitStageOnePower, "GuideInitStageOnePower"},
    {GameEvent::SelectCityOver, "SelectCityOver"},
    {GameEvent::SelectFirstTrail, "SelectFirstTrail"},
    {GameEvent::StageFiveBoxRewardShow, "StageFiveBoxRewardShow"},
    {GameEvent::PlaySceneChangeAnimatorOver, "PlaySceneChangeAnimatorOver"},
    {GameEvent::BossBallsPreview, "BossBallsPreview"},
    {GameEvent::DragFreeBall, "DragFreeBall"},
    {GameEvent::Switch2DCamera, "Switch2DCamera"},
    {GameEvent::Switch3DCamera, "Switch3DCamera"},
    {GameEvent::HeroCondComplete, "HeroCondComplete"},
    {GameEvent::HeroCondFail, "HeroCondFail"},
    {GameEvent::HeroCondStarFinish, "HeroCondStarFinish"},
    {GameEvent::ClickHeroStage, "ClickHeroStage"},
    {GameEvent::ClearTaskSlot, "ClearTaskSlot"},
    {GameEvent::BallCollisionEdge, "BallCollisionEdge"},
    {GameEvent::FirstBallCollisionEdge, "FirstBallCollisionEdge"},
    {GameEvent::CollisionEdgePosition, "CollisionEdgePosition"},
    {GameEvent::BallCollisionObstacle, "BallCollisionObstacle"},
    {GameEvent::UIOperateSwitch, "UIOperateSwitch"},
    {GameEvent::SetTimeScale, "SetTimeScale"},
    {GameEvent::ConPlayAgain, "ConPlayAgain"},
    {GameEvent::BuyConTime, "BuyConTime"},
    {GameEvent::ChangeCityPlay, "ChangeCityPlay"},
    {GameEvent::AfterAdsAddHpy, "AfterAdsAddHpy"},
    {GameEvent::AfterAdsAddDiamonds, "AfterAdsAddDiamonds"},
    {GameEvent::SetCamera2Dor3D, "SetCamera2Dor3D"},
    {GameEvent::KnapsackAddItem, "KnapsackAddItem"},
    {GameEvent::KnapsackRemoveItem, "KnapsackRemoveItem"},
    {GameEvent::KnapsackAddItem2, "KnapsackAddItem2"},
    {GameEvent::PO_AddHP, "PO_AddHP"},
    {GameEvent::PO_AddPhy, "PO_AddPhy"},
    {GameEvent::PO_SetHP, "PO_SetHP"},
    {GameEvent::PO_SetNormalStageProgress, "PO_SetNormalStageProgress"},
    {GameEvent::PO_AddRegretBall, "PO_AddRegretBall"},
    {GameEvent::PO_AddRegretBallFull, "PO_AddRegretBallFull"},
    {GameEvent::PO_AddRegretBallNotFull, "PO_AddRegretBallNotFull"},
    {GameEvent::PO_AddDiamonds, "PO_AddDiamonds"},
    {GameEvent::PO_AddGold, "PO_AddGold"},
    {GameEvent::PO_AddBossTicket, "PO_AddBossTicket"},
    {GameEvent::PO_AdsAddTime, "PO_AdsAddTime"},
    {GameEvent::PO_AddTelescope, "PO_AddTelescope"},
    {GameEvent::PO_AddMainBallTelescope, "PO_AddMainBallTelescope"},
    {GameEvent::PO_AddFreeBall, "PO_AddFreeBall"},
    {GameEvent::PO_AddFreeBallFull, "PO_AddFreeBallFull"},
    {GameEvent::PO_AddFreeBallNotFull, "PO_AddFreeBallNotFull"},
    {GameEvent::PO_UseFreeBall, "PO_UseFreeBall"},
    {GameEvent::PO_UpLv_Telescope, "PO_UpLv_Telescope"},
    {GameEvent::PO_UpLv_MainBallTelescope, "PO_UpLv_MainBallTelescope"},
    {GameEvent::PO_UpLv_HP, "PO_UpLv_HP"},
    {GameEvent::PO_UpLv_RegretBall, "PO_UpLv_RegretBall"},
    {GameEvent::PO_UpLv_FreeBall, "PO_UpLv_FreeBall"},
    {GameEvent::PO_AddCue, "PO_AddCue"},
    {GameEvent::PO_SetCue, "PO_SetCue"},
    {GameEvent::PO_UnloadCue, "PO_UnloadCue"},
    {GameEvent::PO_AddTable, "PO_AddTable"},
    {GameEvent::PO_SetTable, "PO_SetTable"},
    {GameEvent::PO_BuyTable, "PO_BuyTable"},
    {GameEvent::PO_UnloadTable, "PO_UnloadTable"},
    {GameEvent::PO_AddField, "PO_AddField"},
    {GameEvent::PO_SetField, "PO_SetField"},
    {GameEvent::PO_UnloadField, "PO_UnloadField"},
    {GameEvent::PO_AddTrailing, "PO_AddTrailing"},
    {GameEvent::PO_SetTrailing, "PO_SetTrailing"},
    {GameEvent::PO_UnloadTrailing, "PO_UnloadTrailing"},
    {GameEvent::PO_AddTaini, "PO_AddTaini"},
    {GameEvent::PO_SetTaini, "PO_SetTaini"},
    {GameEvent::PO_SetXingZuoTaini, "PO_SetXingZuoTaini"},
    {GameEvent::PO_UnloadTaini, "PO_UnloadTaini"},
    {GameEvent::PO_AddOpenUI, "PO_AddOpenUI"},
    {GameEvent::Edit_DeleteVideoData, "Edit_DeleteVideoData"},
    {GameEvent::Guide_OpenCueWindow, "Guide_OpenCueWindow"},
    {GameEvent::Guide_OpenCountryPanel, "Guide_OpenCountryPanel"},
    {GameEvent::Guide_OpenVideoWindow, "Guide_OpenVideoWindow"},
    {GameEvent::Guide_CloseStageInfoWindow, "Guide_CloseStageInfoWindow"},
    {GameEvent::Guide_GetChest, "Guide_GetChest"},
    {GameEvent::ReceiveWeekLoginReward, "ReceiveWeekLoginReward"},
    {GameEvent::ClickNewNode, "ClickNewNode"},
    {GameEvent::InitNewNodeOK, "InitNewNodeOK"},
    {GameEvent::SceneTouchMove, "SceneTouchMove"},
    {GameEvent::ClickBeautyIcon, "ClickBeautyIcon"},
    {GameEvent::ClickBeautyGift, "ClickBeautyGift"},
    {GameEvent::PlayerNextGiftEffect, "PlayerNextGiftEffect"},
    {GameEvent::ClickBeautyCard, "ClickBeautyCard"},
    {GameEvent::UpdateTitle, "UpdateTitle"},
    {GameEvent::GetNewBeautyFragment, "GetNewBeautyFragment"},
    {GameEvent::ChallengeNewBeauty, "ChallengeNewBeauty"},
    {GameEvent::ShowMainScene, "ShowMainScene"},
    {GameEvent::HideMainScene, "HideMainScene"},
    {GameEvent::ClickFighting, "ClickFighting"},
    {GameEvent::BlockBuilded, "BlockBuilded"},
    {GameEvent::BlockUpgrad, "BlockUpgrad"},
    {GameEvent::SlotUnlocked, "SlotUnlocked"},
    {GameEvent::EnterCD, "EnterCD"},
    {GameEvent::ExitCD, "ExitCD"},
    {GameEvent::UpdateCD, "UpdateCD"},
    {GameEvent::BlockUnlocked, "BlockUnlocked"},
    {GameEvent::StoreClaimed, "StoreClaimed"},
    {GameEvent::StoreGrow, "StoreGrow"},
    {GameEvent::TownUnlocked, "TownUnlocked"},
    {GameEvent::GetSelectCity, "GetSelectCity"},
    {GameEvent::BeautyMeeting, "BeautyMeeting"},
    {GameEvent::BeautyChallengeTime, "BeautyChallengeTime"},
    {GameEvent::GiftEffectPlayOver, "GiftEffectPlayOver"},
    {GameEvent::GuessOver, "GuessOver"},
    {GameEvent::BeautyUpdateMeetingTime, "BeautyUpdateMeetingTime"},
    {GameEvent::NormalStageWinReturnMap, "NormalStageWinReturnMap"},
    {GameEvent::RewardStageWinReturnMap, "RewardStageWinReturnMap"},
    {GameEvent::KickWinReturnMap, "KickWinReturnMap"},
    {GameEvent::BossReturnMap, "BossReturnMap"},
    {GameEvent::StageBossReturnMap, "StageBossReturnMap"},
    {GameEvent::StageBoxReturnMap, "StageBoxReturnMap"},
    {GameEvent::SpecialStageReturnMap, "SpecialStageReturnMap"},
    {GameEvent::SelectSpecialStage, "SelectSpecialStage"},
    {GameEvent::OnClickCub, "OnClickCub"},
    {GameEvent::BoughtShopItem, "BoughtShopItem"},
    {GameEvent::SelectShopCue, "SelectShopCue"},
    {GameEvent::OpenSpecialStageWindow, "OpenSpecialStageWindow"},
    {GameEvent::PlayerInfoInitFinish, "PlayerInfoInitFinish"},
    {GameEvent::ItemDiceCount, "ItemDiceCount"},
    {GameEvent::IsConHpNotEnough, "IsConHpNotEnough"},
    {GameEvent::OnlineBonusUpdate, "OnlineBonusUpdate"},
    {GameEvent::OnlineBonusComplete, "OnlineBonusComplete"},
    {GameEvent::QuestUpdate, "QuestUpdate"},
    {GameEvent::QuestReward, "QuestReward"},
    {GameEvent::QuestPointBonusUpdate, "QuestPointBonusUpdate"},
    {GameEvent::TitleUpdate, "TitleUpdate"},
    {GameEvent::OnlineBonusExtraAdded, "OnlineBonusExtraAdded"},
    {GameEvent::OnlineBonusExtraExpired, "OnlineBonusExtraExpired"},
    {GameEvent::OnlineBonusExtraClaimed, "OnlineBonusExtraClaimed"},
    {GameEvent::ReportWindowLoadOK, "ReportWindowLoadOK"},
    {GameEvent::GuideSageFiveOpenBox, "GuideSageFiveOpenBox"},
    {GameEvent::ReportOpenBox, "ReportOpenBox"},
    {GameEvent::ReportGetReward, "ReportGetReward"},
    {GameEvent::SelctFirstBeauty, "SelctFirstBeauty"},
    {GameEvent::GetFirstGift, "GetFirstGift"},
    {GameEvent::GetFirstBeauty, "GetFirstBeauty"},
    {GameEvent::CloseBoxWindow, "CloseBoxWindow"},
    {GameEvent::SelectGuess, "SelectGuess"},
    {GameEvent::MeetingOver, "MeetingOver"},
    {GameEvent::ClickRedBag, "ClickRedBag"},
    {GameEvent::BeginSendFirstGift, "BeginSendFirstGift"},
    {GameEvent::SendGiftCloseHand, "SendGiftCloseHand"},
    {GameEvent::IsCanGetNewBeauty, "IsCanGetNewBeauty"},
    {GameEvent::ShowBoxHand, "ShowBoxHand"},
    {GameEvent::ShowPlayHand, "ShowPlayHand"},
    {GameEvent::ShowCloseBeautyWindow, "ShowCloseBeautyWindow"},
    {GameEvent::ShowStageTenGuide, "ShowStageTenGuide"},
    {GameEvent::CueHitLineChange, "CueHitLineChange"},
    {GameEvent::IsTurnAIHit, "IsTurnAIHit"},
    {GameEvent::AIStageLoadOK, "AIStageLoadOK"},
    {GameEvent::AIGameOver, "AIGameOver"},
    {GameEvent::AIStarChange, "AIStarChange"},
    {GameEvent::AIStageTurnPlayer, "AIStageTurnPlayer"},
    {GameEvent::AIstageTargetBallIntoBag, "AIstageTargetBallIntoBag"},
    {GameEvent::AIFreeBall, "AIFreeBall"},
    {GameEvent::AIBoosChangeCue, "AIBoosChangeCue"},
    {GameEvent::AIAimTargetBall, "AIAimTargetBall"},
    {GameEvent::AITurnPlayerAimPpplayerOver, "AITurnPlayerAimPpplayerOver"},
    {GameEvent::AIReportLoadOK, "AIReportLoadOK"},
    {GameEvent::FreeBallTouchDown, "FreeBallTouchDown"},
    {GameEvent::FreeBallTouchMove, "FreeBallTouchMove"},
    {GameEvent::FreeBallTouchUp, "FreeBallTouchUp"},
    {GameEvent::TouchDown, "TouchDown"},
    {GameEvent::TouchMove, "TouchMove"},
    {GameEvent::TouchUp, "TouchUp"},
    {GameEvent::StopTouch, "StopTouch"},
    {GameEvent::StartTouch, "StartTouch"},
    {GameEvent::TouchClick, "TouchClick"},
    {GameEvent::TouchClickIgnore, "TouchClickIgnore"},
    {GameEvent::RefreshTreasureChest, "RefreshTreasureChest"},
    {GameEvent::OpenTreasureChest, "OpenTreasureChest"},
    {GameEvent::GetNewCue, "GetNewCue"},
    {GameEvent::TryCreateCue, "TryCreateCue"},
    {GameEvent::GetRewordDouble, "GetRewordDouble"},
    {GameEvent::FinishGuide, "FinishGuide"},
    {GameEvent::OpenSveneDayPanel, "OpenSveneDayPanel"},
    {GameEvent::CloseSveneDayPanel, "CloseSveneDayPanel"},
    {GameEvent::ExpandButtonPanel, "ExpandButtonPanel"},
    {GameEvent::OpenSpecialStagePanel, "OpenSpecialStagePanel"},
    {GameEvent::CloseSpecialStagePanel, "CloseSpecialStagePanel"},
    {GameEvent::ShowPointsAndDiamond, "ShowPointsAndDiamond"},
    {GameEvent::HidePointsAndDiamond, "HidePointsAndDiamond"},
    {GameEvent::ClickNode, "ClickNode"},
    {GameEvent::ClickNodeStartGame, "ClickNodeStartGame"},
    {GameEvent::HideTipsUseTelescope, "HideTipsUseTelescope"},
    {GameEvent::SetCueInStage, "SetCueInStage"},
    {GameEvent::Animation_GlassBroken, "Animation_GlassBroken"},
    {GameEvent::LogInSuccess, "LogInSuccess"},
    {GameEvent::ReflashGoldAndDiamond, "ReflashGoldAndDiamond"},
    {GameEvent::ReflashPoints, "ReflashPoints"},
    {GameEvent::UpdateShopInfo, "UpdateShopInfo"},
    {GameEvent::CommitOrderSuccess, "CommitOrderSuccess"},
    {GameEvent::GetOrdersSuccess, "GetOrdersSuccess"},
};

// The name-to-value index over kEntries. The first call builds it and later calls get the same
// map; C++ runs the initialisation of a local static once, even when several threads arrive
// together.
const std::unordered_map<std::string_view, GameEvent>& ByName() {
    // A lambda called on the spot fills the map, so the finished map can be const and does not
    // change after it is built.
    static const auto map = [] {
        std::unordered_map<std::string_view, GameEvent> m;
        // The keys are views of the literals in kEntries, so the map holds no copies of the names.
        // emplace leaves an existing key alone: if two rows shared a name, the earlier row's value
        // would win the lookup by name, while GameEventName would still return that name for both
        // values.
        for (const auto& e : kEntries)
            m.emplace(e.name, e.value);
        return m;
    }();
    return map;
}

// Finds a row by arithmetic instead of a search; null when the number has no row. Number 5 gives
// index 5, 1003 gives 241 + 1003 - 1000 = 244 (ReflashPoints), and -1, 241, 999 and 1007 give
// null. The pointer refers to constant static storage, so the caller has nothing to free.
const Entry* Lookup(GameEvent value) {
    // The range tests run on the signed number before any cast to size_t, so a negative one fails
    // both ranges and takes the SIZE_MAX branch.
    auto n = static_cast<int32_t>(value);
    // 0 to 240 sit at their own index, 1000 to 1006 after them.
    size_t index = n >= 0 && n <= 240       ? static_cast<size_t>(n)
                   : n >= 1000 && n <= 1006 ? static_cast<size_t>(241 + n - 1000)
                                            : SIZE_MAX;
    // SIZE_MAX is beyond the end of the table, so this one comparison turns away the numbers
    // outside both ranges. It also guards the end: were the last row dropped without a change to
    // the bounds above, 1006 would give index 247 against a size of 247 and get null instead of a
    // read past the table.
    return index < std::size(kEntries) ? &kEntries[index] : nullptr;
}
}  // namespace

// The view points into the table's literal, so it may be kept for the whole run. A value without a
// row, such as one cast from an arbitrary number, gives a default view, whose size is 0 and whose
// data() is null; test empty() before passing data() to code that wants a C string.
std::string_view GameEventName(GameEvent value) {
    const Entry* e = Lookup(value);
    return e ? e->name : std::string_view{};
}

// Needs an exact, case-sensitive match of the whole text: "Power" finds GameEvent::Power, but
// "power" and " Power" find nothing. Names must be asked for as the table spells them, as in
// "ReflashPoints". The argument is read only during the call, so a view of a temporary string will
// do.
std::optional<GameEvent> GameEventFromName(std::string_view name) {
    auto it = ByName().find(name);
    // Both ByName() calls return the same map, which is what makes comparing an iterator from one
    // with end() from the other valid. A missing name becomes nullopt rather than None, since None
    // is itself a row that the text "None" finds.
    if (it == ByName().end()) return std::nullopt;
    return it->second;
}

// Lets a raw number become a value only when a row exists for it: 0 gives None and 1006 gives
// GetOrdersSuccess, while 500 lies in the gap between the two ranges and gives nullopt.
std::optional<GameEvent> GameEventFromNumber(int32_t number) {
    // The cast by itself checks nothing; the range test happens in Lookup, so the value must not
    // be used before the null check below.
    const Entry* e = Lookup(static_cast<GameEvent>(number));
    if (!e) return std::nullopt;
    return e->value;
}

// Gives the values in table order, None first and the seven numbered from 1000 last, 248 in all.
// count is written without a test, so it must point to an int. The array belongs to this function:
// the caller must not free it, and later calls return the same pointer.
const GameEvent* AllGameEvents(int* count) {
    // The rows of kEntries mix values with names, so a plain run of GameEvent needs its own array.
    // It is static because an ordinary local array would be gone by the time the caller reads
    // through the pointer.
    static const auto values = [] {
        // The length comes from the table at compile time, so an added row is carried here without
        // an edit; only Lookup's bounds are written out by hand.
        std::array<GameEvent, std::size(kEntries)> v{};
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = kEntries[i].value;
        return v;
    }();
    *count = static_cast<int>(values.size());
    return values.data();
}
