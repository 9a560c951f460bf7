#pragma once
// The shop panel: the live shop's offers on tabs, one control per offer, kept in step with the
// player's balances and ownership; a purchase opens the popup with what was gained. Built once, 0.1 s
// after the panel first starts; then shown and hidden by its close button and the map. Its bus
// handlers live as long as the panel.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "shop/model/ShopModel.h"
#include "ui/PopupWindow.h"

class ShopItemCtrl;

class ShopContainerCtrl : public engine::Behaviour, public IShopListener {
  public:
    static constexpr float kInitDelay = 0.1f;
    static inline const std::string kGetItemPopup = "Shop/getItem";

    std::shared_ptr<ShopModel> _shopModel;
    // Tab i shows content i; an offer of group g goes under content g - 1.
    std::vector<engine::Ref<engine::GameObject>> _arrGroupsContent;
    std::vector<engine::Ref<engine::ui::Button>> _arrPageBtns;
    engine::Ref<engine::ui::Button> _btnClose;
    // The cue offers (shop ids 6 to 21) in list order.
    std::vector<engine::Ref<engine::GameObject>> cue_obj;
    int _curIndex = 1;
    engine::Vector3 max;
    engine::Vector3 min;
    engine::Ref<PopupWindow> _popupWindow;
    int cueId = 0;
    // The player's balances in the header (optional).
    engine::Ref<engine::ui::Text> _txtGold;
    engine::Ref<engine::ui::Text> _txtDiamonds;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The first shop row whose type is type and whose args begin with eqType and id.
    static std::optional<std::string> GetShopItemUID(int type, int eqType, int id);
    // The first offer control of uid over the tab contents in order; null when absent.
    ShopItemCtrl* GetShopItemCtrls(const std::string& uid) const;
    std::vector<ShopItemCtrl*> GetShopItemCtrls() const;

    void OnNodeActived(Velmora::GameModule::StandardNode& node) override;
    void SetActive(bool active);
    void OnBtnClicked(int index);
    void ShowBtn(int index);
    void ShowGroup(int index);

  private:
    void Init();
    void BuildList();
    void RefreshTabImages();
    void LightCue(size_t position);
    void RefreshBalances();
    void Hook(bool add);
    void Unlisten();

    void MarkOwned(int kind, const std::any& id);
    void MarkEquipped(int kind, const std::any& id, bool equipped);
    void OnAddTable(const std::any& o);
    void OnAddCue(const std::any& o) { MarkOwned(2, o); }
    void OnAddTrailing(const std::any& o) { MarkOwned(3, o); }
    void OnAddTaini(const std::any& o) { MarkOwned(4, o); }
    void OnAddField(const std::any& o) { MarkOwned(5, o); }
    void OnSetTable(const std::any& o) { MarkEquipped(1, o, true); }
    void OnSetCue(const std::any& o) { MarkEquipped(2, o, true); }
    void OnSetTrailing(const std::any& o) { MarkEquipped(3, o, true); }
    void OnSetTaini(const std::any& o) { MarkEquipped(4, o, true); }
    void OnSetField(const std::any& o) { MarkEquipped(5, o, true); }
    void OnUnloadTable(const std::any& o) { MarkEquipped(1, o, false); }
    void OnUnloadCue(const std::any& o) { MarkEquipped(2, o, false); }
    void OnUnloadTrailing(const std::any& o) { MarkEquipped(3, o, false); }
    void OnUnloadTaini(const std::any& o) { MarkEquipped(4, o, false); }
    void OnUnloadField(const std::any& o) { MarkEquipped(5, o, false); }
    void OnBalance(const std::any&);
    void OnBoughtShopItem(const std::any& o);
    void OnSelectShopCue(const std::any& o);

    bool hooked_ = false;
};
