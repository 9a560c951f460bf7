/*
 * Builds reward views from a shared template and gives them an icon and an amount.
 * CreateBonusItemCtrl finds the icon's name in the items table, while SetItemIcon uses the item's
 * ID as the picture name and leaves the amount alone.
 */
#include "map/popups/MapItemFactory.h"

#include "core/TextParse.h"
#include "core/framework/IOModule.h"
#include "data/config/GameConfigPath.h"
#include "economy/counters/BonusItemCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "map/templates/MapTemplatePaths.h"
#include "ui/ItemArt.h"
#include "ui/SpriteAtlas.h"

namespace {

const std::string kItemFolder = "GameItem/";

}  // namespace

BonusItemCtrl* MapItemFactory::CreateBonusItemCtrl(const std::string& uid, int amount,
                                                   engine::Transform* content) {
    auto found = engine::Resources::Load<engine::GameObject>(MapTemplatePaths::BonusItem);
    if (!found) return nullptr;
    auto* view = engine::Instantiate(found.get(), content)->GetComponent<BonusItemCtrl>();
    if (!view) {
        engine::Log::Errorf("MapItemFactory: {} carries no reward view", MapTemplatePaths::BonusItem);
        return nullptr;
    }
    auto items = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_ITEMS, "root",
                                                                  "items", "id");
    // A missing row and a row without an icon name both end as empty text, which sets no sprite.
    const std::string icon = items->GetValue<std::optional<std::string>>(uid, "iconName").value_or("");
    view->SetIcon(icon.empty() ? nullptr : LoadSpriteIfPresent(kItemFolder + icon));
    // The icon name is used if it is a number, otherwise the uid, otherwise 0: icon "coin" with
    // uid "7" gives 7.
    ItemArt::Show(view->_imgIcon.Get(), ParseInt32(icon).value_or(ParseInt32(uid).value_or(0)));
    view->SetText(std::to_string(amount));
    return view;
}

void MapItemFactory::SetItemIcon(BonusItemCtrl& view, int itemID) {
    view.SetIcon(LoadSpriteIfPresent(kItemFolder + std::to_string(itemID)));
    ItemArt::Show(view._imgIcon.Get(), itemID);
}
