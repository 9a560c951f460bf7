#pragma once
// The towns panel (UIMgr.TownsCtrl): a row per town with its slot views, the total production per
// second, claim-all and the production ranking. Its first opening with gold waiting offers the gold
// doubled for an ad, once per panel. Built when it first wakes; it lives for the run.
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "towns/model/TownVOs.h"
#include "ui/effects/ExplodeCollectComponent.h"

class PopupWindow;
class TownSlotCtrl;

class TownsCtrl : public engine::Behaviour {
  public:
    static constexpr int kCoins = 5;

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::ui::Button> _btnClaimAll;
    engine::Ref<engine::ui::Button> _btnOpenChart;
    engine::Ref<engine::ui::Text> _txtTotalProduce;
    engine::Ref<ExplodeCollectComponent> _explode;
    engine::Ref<engine::Transform> _goGold;
    std::vector<engine::Ref<TownSlotCtrl>> townList;
    bool hasOpened = false;
    engine::Ref<PopupWindow> _popupWindow;
    float totalProduce = 0;

    // The towns panel of the running scene (UIMgr.TownsCtrl), or null.
    static TownsCtrl* Current();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitView();
    float GetProduce() const;
    void OnProduceUpdate(const std::any& payload);
    void OnStoreClaimed(const std::any& payload);
    void WatchAdGetDoubleStore();
    void OpenBlockList(const std::string& townID, int slotPos);
    void OnOpenBlocksList(SlotVO vo);

  private:
    void OnClose();
    void OnClaimAll();
    void OnOpenChart();
};
