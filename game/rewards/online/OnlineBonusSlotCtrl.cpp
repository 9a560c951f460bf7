/*
 * Shows one bonus in one of four looks and lets the player claim it. The look depends wholly on
 * the record in vo: Init and the bonus events replace it and ApplyState redraws from it. A claim
 * does not redraw directly; the service raises an update event, which brings the slot its new
 * record. Only the slot with the visible countdown runs a local timer, which follows the saved
 * time without reading the file.
 */
#include "rewards/online/OnlineBonusSlotCtrl.h"

#include <cmath>
#include <memory>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "data/config/LocalData_Item.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "map/popups/BoxItemBonus.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"
#include "rewards/online/OnlineBonusExtraService.h"
#include "rewards/online/OnlineBonusFactory.h"
#include "rewards/online/OnlineBonusService.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsSDK.h"
#include "services/AnalyticsTools.h"

namespace {

// Literal "\n" sequences of a localized text as line breaks.
std::string WithLineBreaks(std::string text) {
    // The search goes on one place after the match, just past the single character that replaced
    // the two.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// The reward popup of the lines; its button closes it, then runs onClose.
void OpenRewards(const std::vector<std::pair<int, int>>& lines, std::function<void()> onClose) {
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups) return;
    BoxItemBonusList list;
    for (const auto& [item, amount] : lines)
        list.push_back({item, amount});
    auto holder = std::make_shared<engine::Ref<PopupWindow>>();
    *holder = popups->PopupWindowGlobal2(MapTemplatePaths::RewardsWindow, list, {[holder, onClose] {
                                             if (*holder) (*holder)->CloseWindow();
                                             // Runs after the window has been told to close, so
                                             // onClose may open another popup.
                                             if (onClose) onClose();
                                         }});
}

}  // namespace

std::string OnlineBonusSlotCtrl::CountdownText(float seconds) {
    // Fractions are cut off and negative times count as 0. Whole hours are dropped: 3725.9 becomes
    // 3725, then 125, shown as 2 minutes and 5 seconds.
    const int whole = std::max(0, static_cast<int>(seconds));
    const int withoutHours = whole % 3600;
    return engine::text::Format(kCountdownFormat, withoutHours / 60, withoutHours % 60);
}

void OnlineBonusSlotCtrl::Show(const engine::Ref<engine::ui::Text>& text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}

void OnlineBonusSlotCtrl::Init(const OnlineBonusVO& value) {
    vo = value;
    OnlineBonusFactory::CreateBonusItemCtrl(vo.itemID, vo.itemAmount, content.Get());
    if (caption) caption->SetText(LocalText("Total online"));
    if (availableText) availableText->SetText(LocalText("Available"));
    if (waitText) waitText->SetText(WithLineBreaks(LocalText("wait")));
    if (claimedText) claimedText->SetText(LocalText("receive"));
    // Whole minutes of the full countdown, rounded down: 150 seconds reads as 2.
    if (durationText)
        durationText->SetText(std::to_string(static_cast<int>(vo.timeCounter / 60)) + LocalText("minute"));
    ApplyState();
    // Init can be called again with another record; the flag keeps the handlers from being added
    // twice, which would run a claim twice for one press.
    if (!listening_) {
        listening_ = true;
        EventMgr::Add(GameEvent::OnlineBonusUpdate, this, &OnlineBonusSlotCtrl::OnBonusEvent);
        EventMgr::Add(GameEvent::OnlineBonusComplete, this, &OnlineBonusSlotCtrl::OnBonusEvent);
        if (claimButton) claimButton->onClick.AddListener(this, &OnlineBonusSlotCtrl::ClaimPlain);
        if (adButton) adButton->onClick.AddListener(this, &OnlineBonusSlotCtrl::ClaimByAd);
    }
}

void OnlineBonusSlotCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::OnlineBonusUpdate, this, &OnlineBonusSlotCtrl::OnBonusEvent);
    EventMgr::Remove(GameEvent::OnlineBonusComplete, this, &OnlineBonusSlotCtrl::OnBonusEvent);
}

void OnlineBonusSlotCtrl::ShowRunningFirst() {
    if (adButton) adButton->gameObject()->SetActive(false);
    if (claimButton) {
        // The button is visible but cannot be pressed while the time runs.
        claimButton->gameObject()->SetActive(true);
        claimButton->SetInteractable(false);
    }
    Show(countdownText, true);
    if (light) light->SetActive(true);
    Show(durationText, false);
    Show(waitText, false);
}

void OnlineBonusSlotCtrl::ApplyState() {
    // Cleared first, so a slot that leaves the running state stops its timer; the running branch
    // sets it again.
    counting_ = false;
    // The claimed look dims the group, and the same slot may go back to another state.
    if (group) group->SetAlpha(1);
    Show(availableText, false);
    Show(claimedText, false);
    // A running entry is tested first and wins over the other two records. Of the running bonuses,
    // just the one marked showDeltaTime gets the live countdown; the rest show their full duration
    // and the wait text.
    if (vo.durationInfo) {
        if (vo.showDeltaTime) {
            ShowRunningFirst();
            secondsLeft = vo.durationInfo->duration;
            step = 0;
            counting_ = true;
            if (countdownText) countdownText->SetText(CountdownText(secondsLeft));
        } else {
            if (adButton) adButton->gameObject()->SetActive(false);
            if (claimButton) {
                claimButton->gameObject()->SetActive(false);
                claimButton->SetInteractable(false);
            }
            Show(countdownText, false);
            Show(durationText, true);
            if (light) light->SetActive(false);
            Show(waitText, true);
        }
        return;
    }
    Show(waitText, false);
    Show(countdownText, false);
    if (vo.completeInfo && !vo.claimedInfo) {
        // Exactly one of the two buttons is offered: the ad button when vo.ad is set, otherwise
        // the plain one.
        if (adButton) adButton->gameObject()->SetActive(vo.ad);
        if (claimButton) {
            claimButton->gameObject()->SetActive(!vo.ad);
            claimButton->SetInteractable(!vo.ad);
        }
        Show(durationText, true);
        Show(availableText, true);
        if (light) light->SetActive(false);
        return;
    }
    // Claimed, or idle (in no file).
    if (adButton) adButton->gameObject()->SetActive(false);
    if (claimButton) {
        claimButton->gameObject()->SetActive(false);
        claimButton->SetInteractable(false);
    }
    Show(claimedText, true);
    Show(durationText, true);
    if (light) light->SetActive(false);
    if (group) group->SetAlpha(kClaimedAlpha);
}

void OnlineBonusSlotCtrl::OnBonusEvent(const std::any& arg) {
    // The pointer form gives null for an argument of another type, where the value form would
    // throw.
    const auto* event = std::any_cast<OnlineBonusVO>(&arg);
    if (!event) return;
    if (event->bonusID == vo.bonusID) {
        vo = *event;
        ApplyState();
        return;
    }
    const auto own = ParseInt32(vo.bonusID);
    const auto other = ParseInt32(event->bonusID);
    // Ids are taken as consecutive numbers: when an event arrives for bonus 2, the slot of bonus 3
    // takes over the countdown if its record says it is running. Ids that are not numbers never
    // match here.
    if (own && other && *own == *other + 1 && vo.durationInfo) {
        // The next countdown the player sees: read its time left now.
        ShowRunningFirst();
        // The slot's own record holds the time from when it was built, which may be long ago, so
        // the entry is read again.
        if (auto running = OnlineBonusFactory::CreateVO(vo.bonusID).durationInfo)
            secondsLeft = running->duration;
        if (countdownText) countdownText->SetText(CountdownText(secondsLeft));
        step = 0;
        counting_ = true;
    }
}

void OnlineBonusSlotCtrl::Update() {
    if (!counting_) return;
    const float dt = engine::Time::deltaTime();
    // The time falls every frame, but the text is rewritten about once a second.
    secondsLeft = std::max(0.0f, secondsLeft - dt);
    step += dt;
    if (step < 1) return;
    step = 0;
    if (countdownText) countdownText->SetText(CountdownText(secondsLeft));
}

void OnlineBonusSlotCtrl::Claim(const std::vector<std::pair<int, int>>& lines,
                                std::function<void()> onClose) {
    // Copied because the claim raises an event that overwrites vo while the service is still using
    // the id.
    const std::string id = vo.bonusID;
    // A refused claim ends here, so it is neither reported nor shown as a reward.
    if (!OnlineBonusService().ClaimOnlineBonus(id)) return;
    if (AnalyticsSDK* analytics = AnalyticsSDK::Instance()) analytics->OnEvent("OnlineBonus", id);
    AnalyticsTools::Instance().OnEventOnlineRewards(id);
    OpenRewards(lines, std::move(onClose));
}

void OnlineBonusSlotCtrl::ClaimPlain() {
    Claim({{vo.itemID, vo.itemAmount}}, {});
}

void OnlineBonusSlotCtrl::ClaimByAd() {
    AdsMgr* ads = AdsMgr::Instance();
    if (!ads) return;
    engine::Ref<OnlineBonusSlotCtrl> self(this);
    ads->Show(AdsType::OnlineBonus, [self] {
        // The slot can be destroyed while the ad is showing; then nothing is claimed.
        if (!self) return;
        const OnlineBonusVO bonus = self->vo;
        std::vector<std::pair<int, int>> lines;
        auto config = LocalData_Item::Instance().GetGameItemConfig(bonus.itemID);
        // For a box the popup lists its contents instead of the box. This changes the display
        // alone: the service still grants the bonus's own item.
        if (config && config->GameItemType == GameItemType::Box) {
            engine::Log::Info("箱子打开了");
            auto parts = SplitText(config->Value, ',');
            // The value is read as item and amount in turn: "5,1,8,2" gives 5 x1 and 8 x2, and a
            // last item without an amount is skipped.
            for (size_t i = 0; i + 1 < parts.size(); i += 2)
                lines.emplace_back(ParseInt32(parts[i]).value_or(0), ParseInt32(parts[i + 1]).value_or(0));
        } else {
            lines.emplace_back(bonus.itemID, bonus.itemAmount);
        }
        // Worked out now and captured by value, so the callback does not need the slot to exist
        // when the reward popup is closed. The extra offer is queued at that point, not at the
        // claim, so its own popup does not open over the rewards.
        const bool queuesExtra = bonus.bonusID == kExtraBonusID;
        self->Claim(lines, [queuesExtra] {
            if (queuesExtra) OnlineBonusExtraService().AddBonus();
        });
    });
}
