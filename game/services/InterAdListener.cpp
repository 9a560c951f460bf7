/*
 * Translates game events from the bus into analytics calls and decides when a next-stage press
 * asks for an interstitial. One table pairs events with handlers; starting registers every row and
 * destruction removes the same rows. The handlers funnel into a few senders that read the stage in
 * play and build either a map or a label. The next-stage button takes a separate path, where the
 * stage number picks the cadence and an ad request may follow. That request returns through a
 * callback that tolerates the component having been destroyed.
 */
#include "services/InterAdListener.h"

#include <charconv>
#include <memory>
#include <string_view>

#include "core/EventMgr.h"
#include "engine/core/Log.h"
#include "map/config/LocalData_Map.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsSDK.h"
#include "services/SecondAdsMgr.h"
#include "services/ShopItemInfo.h"
#include "stages/config/Stage.h"
#include "stages/config/StageInPlay.h"

namespace {

using Values = engine::OrderedMap<std::string, std::string>;
using Handler = void (InterAdListener::*)(const std::any&);

struct Entry {
    GameEvent event;
    Handler handler;
};

// The single list behind both registration and removal: a row added here is subscribed and
// unsubscribed without further code, so the two cannot drift apart.
constexpr Entry kHandlers[] = {
    {GameEvent::StageLoadComplete, &InterAdListener::OnStageLoaded},
    {GameEvent::StageWin, &InterAdListener::OnStageWin},
    {GameEvent::Reset, &InterAdListener::OnStageReset},
    {GameEvent::MainBallIntoBag, &InterAdListener::OnMainBallIntoBag},
    {GameEvent::AddCup, &InterAdListener::OnAddCup},
    {GameEvent::RelayBall, &InterAdListener::OnRelayBall},
    {GameEvent::BarbBall, &InterAdListener::OnBarbBall},
    {GameEvent::TurnOverBall, &InterAdListener::OnTurnOverBall},
    {GameEvent::HollowBall, &InterAdListener::OnHollowBall},
    {GameEvent::RegretBall, &InterAdListener::OnRegretBall},
    {GameEvent::Telescope, &InterAdListener::OnTelescope},
    {GameEvent::PO_UseFreeBall, &InterAdListener::OnUseFreeBall},
    {GameEvent::HitBallAnError, &InterAdListener::OnHitBallAnError},
    {GameEvent::PO_SetCue, &InterAdListener::OnSetCue},
    {GameEvent::PO_SetTable, &InterAdListener::OnSetTable},
    {GameEvent::BoughtShopItem, &InterAdListener::OnBoughtShopItem},
};

// The entire text must be a number: "105" gives 105, while "105a", " 105" and "+105" give nullopt,
// as does a value too large for 64 bits.
std::optional<int64_t> WholeNumber(std::string_view text) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The 32-bit id an event carries, or nullopt (logged) for another argument.
std::optional<int> IdArgument(const std::any& o, const char* eventName) {
    // any_cast matches the exact type, so an id sent as a long or as text is not accepted here.
    if (const int* id = std::any_cast<int>(&o)) return *id;
    engine::Log::Warningf("InterAdListener: {} carries no id", eventName);
    return std::nullopt;
}

// The stage an event argument carries, if any.
const Stage* StageArgument(const std::any& o) {
    // Each way of holding a stage is a distinct type to std::any and needs its own test. A held
    // null pointer comes back as null, just like an argument without a stage.
    if (const auto* shared = std::any_cast<std::shared_ptr<Stage>>(&o)) return shared->get();
    if (const auto* pointer = std::any_cast<Stage*>(&o)) return *pointer;
    if (const auto* constant = std::any_cast<const Stage*>(&o)) return *constant;
    return nullptr;
}

}  // namespace

void InterAdListener::Start() {
    for (const Entry& entry : kHandlers)
        EventMgr::Add(entry.event, this, entry.handler);
    // Lets OnDestroy tell a started component from one destroyed before Start, which has nothing
    // to remove.
    added_ = true;
    if (nextStage) nextStage->onClick.AddListener(this, &InterAdListener::OnNextStage);
}

void InterAdListener::OnDestroy() {
    if (!added_) return;
    for (const Entry& entry : kHandlers)
        EventMgr::Remove(entry.event, this, entry.handler);
    added_ = false;
}

// The type name is taken from the stage passed in, but the number comes from the node in play.
// With node id "105" the value is 105; with "a7" it falls back to the stage's own StageID.
void InterAdListener::SendStageMap(const char* eventId, const Stage* stage) {
    AnalyticsSDK* sdk = AnalyticsSDK::Instance();
    if (!sdk || !stage) return;
    const std::optional<int64_t> node = WholeNumber(StageInPlay::Current().nodeID);
    Values values;
    values[StageTypeName(stage->Type)] = std::to_string(node ? *node : stage->StageID);
    sdk->OnEvent(eventId, values);
}

// Sends one joined text instead of a map: a type name "X" and stage 12 become "X12".
void InterAdListener::SendStageLabel(const char* eventId) {
    AnalyticsSDK* sdk = AnalyticsSDK::Instance();
    const Stage* stage = StageInPlay::Current().stage;
    if (!sdk || !stage) return;
    sdk->OnEvent(eventId, StageTypeName(stage->Type) + std::to_string(stage->StageID));
}

// Unlike SendStageMap this ignores the node id, so the value is the StageID even when a node id is
// present.
void InterAdListener::SendStageIdMap(const char* eventId) {
    AnalyticsSDK* sdk = AnalyticsSDK::Instance();
    const Stage* stage = StageInPlay::Current().stage;
    if (!sdk || !stage) return;
    Values values;
    values[StageTypeName(stage->Type)] = std::to_string(stage->StageID);
    sdk->OnEvent(eventId, values);
}

void InterAdListener::OnStageLoaded(const std::any&) {
    SendStageMap("LoadStage", StageInPlay::Current().stage);
}

void InterAdListener::OnStageWin(const std::any&) {
    SendStageMap("Win", StageInPlay::Current().stage);
}

void InterAdListener::OnStageReset(const std::any& o) {
    // Listeners may get a reset without a stage, or with a null one; both cases fall back to the
    // stage in play.
    const Stage* stage = StageArgument(o);
    SendStageMap("ResetStage", stage ? stage : StageInPlay::Current().stage);
}

void InterAdListener::OnMainBallIntoBag(const std::any&) {
    SendStageLabel("MainBallIntoBag");
}

void InterAdListener::OnAddCup(const std::any&) {
    SendStageLabel("GetCup");
}

void InterAdListener::OnRelayBall(const std::any&) {
    SendStageLabel("RelayBall");
}

void InterAdListener::OnBarbBall(const std::any&) {
    SendStageLabel("BarbBall");
}

void InterAdListener::OnTurnOverBall(const std::any&) {
    SendStageLabel("TurnOverBall");
}

void InterAdListener::OnHollowBall(const std::any&) {
    SendStageLabel("HollowBall");
}

void InterAdListener::OnRegretBall(const std::any&) {
    SendStageIdMap("ActiveUseRegretBall");
}

void InterAdListener::OnTelescope(const std::any&) {
    SendStageIdMap("ActiveUseTelescope");
}

void InterAdListener::OnUseFreeBall(const std::any&) {
    SendStageLabel("UseFreeBall");
}

void InterAdListener::OnHitBallAnError(const std::any&) {
    SendStageLabel("NoBallIntoBag");
}

void InterAdListener::OnSetCue(const std::any& o) {
    AnalyticsSDK* sdk = AnalyticsSDK::Instance();
    if (!sdk) return;
    if (auto id = IdArgument(o, "PO_SetCue")) sdk->OnEvent("SetCue", std::to_string(*id));
}

void InterAdListener::OnSetTable(const std::any& o) {
    AnalyticsSDK* sdk = AnalyticsSDK::Instance();
    if (!sdk) return;
    if (auto id = IdArgument(o, "PO_SetTable")) sdk->OnEvent("SetTable", std::to_string(*id));
}

void InterAdListener::OnBoughtShopItem(const std::any& o) {
    AnalyticsSDK* sdk = AnalyticsSDK::Instance();
    if (!sdk) return;
    const auto* item = std::any_cast<ShopItemInfo>(&o);
    // The row id is text in the item and goes through WholeNumber, so a wrong argument type and a
    // non-numeric id end in the same warning.
    const std::optional<int64_t> uid = item ? WholeNumber(item->shopItemUID) : std::nullopt;
    if (!uid) {
        engine::Log::Warning("InterAdListener: BoughtShopItem carries no shop row id");
        return;
    }
    Values values;
    values["buyShopItem"] = std::to_string(*uid);
    sdk->OnEvent("BuyShopItem", values);
}

void InterAdListener::OnNextStage() {
    const Stage* stage = StageInPlay::Current().stage;
    if (stage) OnNextStage(stage->StageID);
}

void InterAdListener::OnNextStage(int stageID) {
    // The ranges do not overlap, and stages below 26 or above 199 match neither, so they ask for
    // nothing and leave interval unchanged.
    if (stageID >= 26 && stageID <= 80) {
        std::shared_ptr<City> city = LocalData_Map::Instance().GetStageFromCity(stageID);
        if (!city) {
            engine::Log::Info("City is null");
            return;
        }
        // With a city list of 26, 27, 28, stage 28 matches at index 2 and asks for an ad. Stages
        // 26 and 27 run through the whole list and reach the log line after the loop, as does a
        // city with fewer than three stages.
        for (size_t i = 0; i < city->StageList.size(); ++i) {
            engine::Log::Infof("{}:{}", i, city->StageList[i]);
            if (i == 2 && city->StageList[i] == stageID) {
                engine::Log::Info("播放插页");
                AskInterstitial();
                return;
            }
        }
        engine::Log::Info("没有找到第三关对应关卡");
    } else if (stageID >= 81 && stageID <= 199) {
        // Counted before the test, so presses 1 to 3 ask for nothing and the 4th and 8th do. The
        // count belongs to this component, not to a stage, and advances even if no secondary
        // network exists.
        ++interval;
        if (interval % 4 == 0) AskInterstitial();
    }
}

void InterAdListener::AskInterstitial() {
    SecondAdsMgr* secondary = SecondAdsMgr::Instance();
    if (!secondary) {
        engine::Log::Info("No secondary ad network: no interstitial");
        return;
    }
    // The callback may run after this component is gone; the reference is tested first, where a
    // captured plain pointer would dangle.
    engine::Ref<InterAdListener> self(this);
    AdsMgr::Instance()->ShowInterstitialAd(*secondary, [self] {
        if (self) self->OnAdClose();
    });
}

void InterAdListener::OnAdClose() {
    engine::Log::Info("插页广告被关闭了");
}
