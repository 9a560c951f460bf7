/*
 * Joins the bonus table with the three saved files into one record per bonus, and turns such
 * records into views. Each record is a snapshot: later changes to the files do not reach it, so
 * callers that need the present state build a new one.
 */
#include "rewards/online/OnlineBonusFactory.h"

#include "economy/counters/BonusItemCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "map/popups/MapItemFactory.h"
#include "rewards/online/OnlineBonusDAL.h"
#include "rewards/online/OnlineBonusPaths.h"
#include "rewards/online/OnlineBonusSlotCtrl.h"

std::vector<OnlineBonusVO> OnlineBonusFactory::CreateVOList() {
    std::vector<OnlineBonusVO> list;
    // The keys are returned by value, so the loop may run on after the temporary DAL is gone.
    for (const std::string& id : OnlineBonusDAL().GetBonusKeys())
        list.push_back(CreateVO(id));
    return list;
}

OnlineBonusVO OnlineBonusFactory::CreateVO(const std::string& bonusID) {
    OnlineBonusDAL dal;
    OnlineBonusVO vo;
    vo.bonusID = bonusID;
    vo.itemID = dal.GetItem(bonusID);
    vo.itemAmount = dal.GetItemAmount(bonusID);
    vo.timeCounter = dal.GetDuration(bonusID);
    vo.ad = dal.GetAD(bonusID) == 1;
    // Each of the three stays empty when its file has no entry for the bonus; all three empty
    // means the bonus is idle.
    vo.durationInfo = dal.GetOnlineBonusDurationEntity(bonusID);
    vo.claimedInfo = dal.GetClaimedOnlineBonusEntity(bonusID);
    vo.completeInfo = dal.GetCompletedOnlineBonusEntity(bonusID);
    vo.showDeltaTime = dal.IsFirstDeltaTime(bonusID);
    return vo;
}

OnlineBonusSlotCtrl* OnlineBonusFactory::CreateOnlineBonusComponent(const OnlineBonusVO& vo,
                                                                    engine::Transform* content) {
    auto found = engine::Resources::Load<engine::GameObject>(OnlineBonusPaths::RewardSlot);
    if (!found) return nullptr;
    // The result is also null when the template carries no slot component, so callers must check
    // it in either case.
    auto* slot = engine::Instantiate(found.get(), content)->GetComponent<OnlineBonusSlotCtrl>();
    if (slot) slot->Init(vo);
    return slot;
}

BonusItemCtrl* OnlineBonusFactory::CreateBonusItemCtrl(int itemID, int itemAmount,
                                                       engine::Transform* content) {
    BonusItemCtrl* view = MapItemFactory::CreateBonusItemCtrl(std::to_string(itemID), itemAmount, content);
    if (!view) return nullptr;
    MapItemFactory::SetItemIcon(*view, itemID);
    // A new view starts without its completed look, whatever the template shows.
    view->ShowComplete(false);
    return view;
}
