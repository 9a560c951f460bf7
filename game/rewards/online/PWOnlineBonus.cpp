/*
 * Hooks the banner to the popup's enable and disable calls and turns each record of the argument
 * into a slot under content.
 */
#include "rewards/online/PWOnlineBonus.h"

#include "rewards/online/OnlineBonusFactory.h"
#include "services/AdsMgr.h"

void PWOnlineBonus::OnEnable() {
    if (AdsMgr* ads = AdsMgr::Instance()) ads->ShowBannerAD(AdsType::None, {});
}

void PWOnlineBonus::OnDisable() {
    if (AdsMgr::HasInstance()) AdsMgr::Instance()->CloseBanner();
}

void PWOnlineBonus::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(arg, std::move(callBacks));
    // The pointer form of any_cast gives null for another type, so a wrong argument adds no slots
    // instead of throwing.
    const auto* list = std::any_cast<std::vector<OnlineBonusVO>>(&arg);
    if (!list) return;
    for (const OnlineBonusVO& vo : *list)
        OnlineBonusFactory::CreateOnlineBonusComponent(vo, content.Get());
}
