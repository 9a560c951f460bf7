/*
 * Runs the shop panel: it fills the tabs from a shop model and keeps the offers in step with game
 * events. Start delays Init, which takes the model, listens to it, builds the controls and hooks
 * the tab buttons. Equipment events carry an item id, which GetShopItemUID turns into an offer
 * key; that key finds both the model's node and the control on screen. The events are hooked from
 * Awake to OnDestroy, so they also arrive while the panel is hidden or has no model yet, and the
 * marking methods test for the model first.
 */
#include "shop/windows/ShopContainerCtrl.h"

#include <string_view>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "core/Tools.h"
#include "core/framework/IOModule.h"
#include "data/UserDataMgr.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Image.h"
#include "map/model/GameDataModel.h"
#include "services/AnalyticsTools.h"
#include "services/ShopItemInfo.h"
#include "shop/ShopLinks.h"
#include "shop/ShopTips.h"
#include "shop/model/BuyableEquipNode.h"
#include "shop/model/ShopFactory.h"
#include "shop/model/ShopItemCtrl.h"
#include "shop/windows/BuyableEquipCtrl.h"
#include "ui/AudioMgr.h"

namespace {

// Offers with ids in this range, both ends included, go into cue_obj so that their lights can be
// switched.
constexpr int kFirstCueOffer = 6;
constexpr int kLastCueOffer = 21;

engine::ui::Image* FirstImage(const engine::Ref<engine::ui::Button>& button) {
    return button ? button->GetComponentInChildren<engine::ui::Image>(true) : nullptr;
}

// An empty argument or one that is not exactly an int gives nullopt, and the handlers then ignore
// the event.
std::optional<int> IdOf(const std::any& o) {
    if (const int* id = std::any_cast<int>(&o)) return *id;
    return std::nullopt;
}

}  // namespace

void ShopContainerCtrl::Awake() {
    engine::Vector3 scale = engine::Vector3::one;
    if (_arrPageBtns.size() > 1 && _arrPageBtns[1]) scale = _arrPageBtns[1]->transform()->localScale();
    // Both sizes derive from the second tab's scale, or from one if that tab is missing: a scale
    // of 1 gives 1.2 for the chosen tab and 0.7 for the others.
    max = scale * 1.2f;
    min = scale * 0.7f;
    if (_btnClose)
        _btnClose->onClick.AddListener(engine::HandlerKey{this, "close"}, [this] { SetActive(false); });
    Hook(true);
}

void ShopContainerCtrl::Hook(bool add) {
    // A repeated call with the same value does nothing, so no handler is added twice or removed
    // twice.
    if (add == hooked_) return;
    hooked_ = add;
    using Handler = void (ShopContainerCtrl::*)(const std::any&);
    // Adding and removing walk the same table, so a new event needs one row here and cannot be
    // left hooked by mistake.
    const std::pair<GameEvent, Handler> handlers[] = {
        {GameEvent::PO_AddTable, &ShopContainerCtrl::OnAddTable},
        {GameEvent::PO_BuyTable, &ShopContainerCtrl::OnAddTable},
        {GameEvent::PO_AddCue, &ShopContainerCtrl::OnAddCue},
        {GameEvent::PO_AddTrailing, &ShopContainerCtrl::OnAddTrailing},
        {GameEvent::PO_AddTaini, &ShopContainerCtrl::OnAddTaini},
        {GameEvent::PO_AddField, &ShopContainerCtrl::OnAddField},
        {GameEvent::PO_SetTable, &ShopContainerCtrl::OnSetTable},
        {GameEvent::PO_SetCue, &ShopContainerCtrl::OnSetCue},
        {GameEvent::PO_SetTrailing, &ShopContainerCtrl::OnSetTrailing},
        {GameEvent::PO_SetTaini, &ShopContainerCtrl::OnSetTaini},
        {GameEvent::PO_SetField, &ShopContainerCtrl::OnSetField},
        {GameEvent::PO_UnloadTable, &ShopContainerCtrl::OnUnloadTable},
        {GameEvent::PO_UnloadCue, &ShopContainerCtrl::OnUnloadCue},
        {GameEvent::PO_UnloadTrailing, &ShopContainerCtrl::OnUnloadTrailing},
        {GameEvent::PO_UnloadTaini, &ShopContainerCtrl::OnUnloadTaini},
        {GameEvent::PO_UnloadField, &ShopContainerCtrl::OnUnloadField},
        {GameEvent::PO_AddGold, &ShopContainerCtrl::OnBalance},
        {GameEvent::PO_AddDiamonds, &ShopContainerCtrl::OnBalance},
        {GameEvent::BoughtShopItem, &ShopContainerCtrl::OnBoughtShopItem},
        {GameEvent::SelectShopCue, &ShopContainerCtrl::OnSelectShopCue},
    };
    for (const auto& [event, handler] : handlers) {
        if (add) {
            EventMgr::Add(event, this, handler);
        } else {
            EventMgr::Remove(event, this, handler);
        }
    }
}

void ShopContainerCtrl::Start() {
    Invoke(&ShopContainerCtrl::Init, kInitDelay);
}

void ShopContainerCtrl::Init() {
    _curIndex = 1;
    // The old model must drop this panel before _shopModel is replaced, as afterwards there is no
    // pointer left to unlisten with.
    Unlisten();
    if (GameDataModel* owner = GameDataModel::Instance()) {
        _shopModel = owner->CreateShopModel();
    } else {
        engine::Log::Error(
            "ShopContainerCtrl: no progression owner to keep the shop; the panel keeps its own");
        _shopModel = std::make_shared<ShopModel>(ShopFactory::CreateShopList(), nullptr, nullptr);
    }
    _shopModel->AddListener(this);
    _shopModel->Save();
    BuildList();
    for (size_t i = 0; i < _arrPageBtns.size(); ++i) {
        if (!_arrPageBtns[i]) continue;
        // Removing the handler under the same key first keeps a second Init from making a tab
        // respond twice.
        _arrPageBtns[i]->onClick.RemoveListener(engine::HandlerKey{this, "tab"});
        const int index = static_cast<int>(i);
        _arrPageBtns[i]->onClick.AddListener(engine::HandlerKey{this, "tab"},
                                             [this, index] { OnBtnClicked(index); });
    }
    RefreshBalances();
}

void ShopContainerCtrl::Unlisten() {
    if (_shopModel) _shopModel->RemoveListener(this);
}

void ShopContainerCtrl::BuildList() {
    cue_obj.clear();
    for (const auto& node : _shopModel->Nodes()) {
        auto offer = std::dynamic_pointer_cast<BuyableItemNode>(node);
        // Groups count from 1 and the content array from 0, so group 2 goes into
        // _arrGroupsContent[1]. A node that is no BuyableItemNode gets group 0 and is turned away
        // by the range check below.
        const int group = offer ? offer->Group : 0;
        if (group < 1 || group > static_cast<int>(_arrGroupsContent.size()) ||
            !_arrGroupsContent[group - 1]) {
            engine::Log::Errorf("Shop: offer {} is in group {}, which the panel has no tab for", node->UID,
                                group);
            continue;
        }
        engine::GameObject* control =
            ShopFactory::CreateNodeCtrl(node, _arrGroupsContent[static_cast<size_t>(group - 1)]->transform());
        if (!control) continue;
        const int uid = ParseInt32(node->UID).value_or(0);
        if (uid >= kFirstCueOffer && uid <= kLastCueOffer) {
            cue_obj.push_back(control);
            // Lighting position 0 after each addition darkens the cue just added, so the list ends
            // with only its first cue lit.
            LightCue(0);
        }
    }
    ShowBtn(_curIndex);
    ShowGroup(_curIndex);
}

// Positions index cue_obj in the order the offers were built. A position past the end lights none
// and darkens the rest.
void ShopContainerCtrl::LightCue(size_t position) {
    for (size_t i = 0; i < cue_obj.size(); ++i) {
        auto* ctrl = cue_obj[i] ? cue_obj[i]->GetComponent<BuyableEquipCtrl>() : nullptr;
        if (!ctrl) continue;
        if (i == position) {
            ctrl->SetLightTrue();
        } else {
            ctrl->SetLightFalse();
        }
    }
}

// On the first showing this runs before the delayed Init, so it touches only the tabs and the
// balances, which do not need the model.
void ShopContainerCtrl::OnEnable() {
    if (auto* audio = AudioMgr::Instance()) audio->PlayBGM(BGM::Shop);
    ShopLinks::SetMapBird(false);
    RefreshTabImages();
    RefreshBalances();
}

void ShopContainerCtrl::OnDisable() {
    if (auto* audio = AudioMgr::Instance()) audio->PlayBGM(BGM::bgm_lobby);
    ShopLinks::SetMapBird(true);
    // The analytics call is made when the panel is hidden, not when it is shown.
    AnalyticsTools::Instance().OnEventOpenShop();
}

void ShopContainerCtrl::OnDestroy() {
    Hook(false);
    Unlisten();
}

// Finds the shop row that sells an item by reading the shops table again on each call. For
// equipment type 2 and id 5 the row's args must start with "2,5" and its type must match; the
// first such row gives its id.
std::optional<std::string> ShopContainerCtrl::GetShopItemUID(int type, int eqType, int id) {
    auto table = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_SHOPS, "root",
                                                                  "shops", "id");
    const engine::Json* rows = table->Data().Rows();
    if (!rows) return std::nullopt;
    for (const auto& row : *rows) {
        if (!row.is_object()) continue;
        auto cell = [&row](const char* field) {
            auto found = row.find(field);
            return found == row.end() ? std::string() : Velmora::IOModule::CellText(*found);
        };
        // ParseInt32 gives an empty optional for a bad cell, which never equals a number, so such
        // rows are passed over.
        if (ParseInt32(cell("type")) != type) continue;
        // The parts are views into this string, so it has to be a named local that outlives them.
        const std::string argsText = cell("args");
        std::vector<std::string_view> args = SplitText(argsText, ',');
        if (args.size() < 2 || ParseInt32(args[0]) != eqType || ParseInt32(args[1]) != id) continue;
        return cell("id");
    }
    return std::nullopt;
}

std::vector<ShopItemCtrl*> ShopContainerCtrl::GetShopItemCtrls() const {
    std::vector<ShopItemCtrl*> controls;
    for (const auto& content : _arrGroupsContent) {
        if (!content) continue;
        engine::Transform* parent = content->transform();
        // Only direct children of a content are looked at; those without a ShopItemCtrl are left
        // out.
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* ctrl = parent->GetChild(i)->GetComponent<ShopItemCtrl>()) controls.push_back(ctrl);
    }
    return controls;
}

ShopItemCtrl* ShopContainerCtrl::GetShopItemCtrls(const std::string& uid) const {
    for (ShopItemCtrl* ctrl : GetShopItemCtrls())
        if (ctrl->UID() == uid) return ctrl;
    return nullptr;
}

// The model calls this on its listeners. A node that got no control in BuildList is ignored.
void ShopContainerCtrl::OnNodeActived(Velmora::GameModule::StandardNode& node) {
    if (ShopItemCtrl* ctrl = GetShopItemCtrls(node.UID)) ctrl->PlayActive();
}

void ShopContainerCtrl::SetActive(bool active) {
    gameObject()->SetActive(active);
}

void ShopContainerCtrl::ShowBtn(int index) {
    // The scale goes on the image inside the button, so the button's own transform keeps its size.
    for (size_t i = 0; i < _arrPageBtns.size(); ++i)
        if (auto* image = FirstImage(_arrPageBtns[i]))
            image->transform()->SetLocalScale(static_cast<int>(i) == index ? max : min);
    // This has to follow the loop, which has just shrunk tabs 0 and 3; the refresh brings them
    // back to full size.
    RefreshTabImages();
}

void ShopContainerCtrl::RefreshTabImages() {
    for (size_t i = 0; i < _arrPageBtns.size(); ++i) {
        auto* image = FirstImage(_arrPageBtns[i]);
        if (!image) continue;
        image->SetNativeSize();
        // The tabs that are not open keep their full size whatever is chosen.
        if (i == 0 || i == 3) image->transform()->SetLocalScale(max);
    }
}

void ShopContainerCtrl::ShowGroup(int index) {
    for (size_t i = 0; i < _arrGroupsContent.size(); ++i) {
        engine::Transform* content = _arrGroupsContent[i] ? _arrGroupsContent[i]->transform() : nullptr;
        // The object switched is the content's grandparent, so everything around the list hides
        // with it. The content alone would leave that frame on screen.
        engine::Transform* view = content && content->parent() ? content->parent()->parent() : nullptr;
        if (view) view->gameObject()->SetActive(static_cast<int>(i) == index);
    }
}

void ShopContainerCtrl::OnBtnClicked(int index) {
    // Returning before _curIndex changes keeps the present tab chosen and its group visible.
    if (index == 0 || index == 3) {
        ShopTips::Show(LocalText("NotOpen"));
        return;
    }
    _curIndex = index;
    ShowBtn(index);
    ShowGroup(index);
}

void ShopContainerCtrl::MarkOwned(int kind, const std::any& o) {
    auto id = IdOf(o);
    if (!_shopModel || !id) return;
    auto key = GetShopItemUID(ShopFactory::kEquipment, kind, *id);
    // An offer already active is left alone, so a repeated event does not activate it again.
    if (!key || !_shopModel->Exist(*key) || _shopModel->IsActive(*key)) return;
    _shopModel->SetActive(*key, true);
}

void ShopContainerCtrl::OnAddTable(const std::any& o) {
    // A table unlocked by cups is the player's once it is bought too.
    auto id = IdOf(o);
    // Ownership is asked for when the event arrives, so the add and buy events can share this
    // handler: whichever one finds the table owned marks it.
    if (id && BuyableEquipNode::Owns(BuyableEquipNode::kTable, *id)) MarkOwned(BuyableEquipNode::kTable, o);
}

void ShopContainerCtrl::MarkEquipped(int kind, const std::any& o, bool equipped) {
    auto id = IdOf(o);
    if (!_shopModel || !id) return;
    auto key = GetShopItemUID(ShopFactory::kEquipment, kind, *id);
    auto* ctrl = key ? dynamic_cast<BuyableEquipCtrl*>(GetShopItemCtrls(*key)) : nullptr;
    auto node = key ? std::dynamic_pointer_cast<BuyableEquipNode>(_shopModel->Find(*key)) : nullptr;
    // Node and control change together or not at all, which keeps the model and the screen from
    // disagreeing.
    if (!ctrl || !node) return;
    // The node is updated first because PlayEquip redraws the button from the node's data.
    node->IsEquiped = equipped;
    ctrl->PlayEquip(equipped);
}

void ShopContainerCtrl::OnBalance(const std::any&) {
    // Every button is redrawn, as a new balance can change what is affordable: going from 400 to
    // 600 gold turns an offer of 500 from InValid to Buy.
    for (ShopItemCtrl* ctrl : GetShopItemCtrls())
        if (ctrl->_nodeData) ctrl->UpdateBtn(*ctrl->_nodeData);
    RefreshBalances();
}

void ShopContainerCtrl::RefreshBalances() {
    // With no player data there are no balances to read, so the texts stay as they are.
    if (!UserDataMgr::PlayerData()) return;
    // The cast drops any fraction before formatting: 1500.9 is passed on as 1500.
    if (_txtGold) _txtGold->SetText(Tools::Convert_Gold(static_cast<int64_t>(UserDataMgr::GetGold())));
    if (_txtDiamonds)
        _txtDiamonds->SetText(Tools::Convert_Gold(static_cast<int64_t>(UserDataMgr::GetDiamonds())));
}

void ShopContainerCtrl::OnBoughtShopItem(const std::any& o) {
    const auto* info = std::any_cast<ShopItemInfo>(&o);
    if (!info) return;
    // An earlier purchase popup is closed first, so purchases in quick succession do not stack
    // their windows.
    if (_popupWindow) _popupWindow->CloseWindow();
    // The close action captures a Ref and tests it before use, because it runs later, when the
    // panel may no longer exist.
    engine::Ref<ShopContainerCtrl> self(this);
    _popupWindow = ShopLinks::PopupWindowGlobal(kGetItemPopup, *info, {[self] {
                                                    if (self && self->_popupWindow)
                                                        self->_popupWindow->CloseWindow();
                                                }});
}

void ShopContainerCtrl::OnSelectShopCue(const std::any& o) {
    auto n = IdOf(o);
    if (!n) return;
    cueId = *n;
    // Cues count from 1 and positions from 0, so cue 3 lights cue_obj[2]. A number below 1 is
    // stored in cueId but leaves the lights unchanged, and the test also keeps the cast from
    // wrapping to a huge position.
    if (*n >= 1) LightCue(static_cast<size_t>(*n - 1));
}
