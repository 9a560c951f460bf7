/*
 * Shows a table in one of three states, locked, for sale or bought, each with its own frame.
 * Refresh hides every frame and picks one from the player's unlocked and bought sets, and it runs
 * on Init and on both table events. The buttons change only the player's data and leave the redraw
 * to those events.
 */
#include "shop/collection/TableSlot.h"

#include "core/EventMgr.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "engine/text/Format.h"
#include "services/windows/AdsWindowTools.h"
#include "shop/ShopTips.h"
#include "shop/collection/CollectionTools.h"
#include "shop/model/ShopIcons.h"

void TableSlot::Awake() {
    if (selectButton) selectButton->onClick.AddListener(this, &TableSlot::OnSelect);
    if (buyButton) buyButton->onClick.AddListener(this, &TableSlot::OnBuy);
}

void TableSlot::OnEnable() {
    // Both events matter to every slot: a purchase changes which frame fits, and a new choice
    // moves the equipped mark from one slot to another.
    EventMgr::Add(GameEvent::PO_SetTable, this, &TableSlot::OnChanged);
    EventMgr::Add(GameEvent::PO_BuyTable, this, &TableSlot::OnChanged);
}

void TableSlot::OnDisable() {
    EventMgr::Remove(GameEvent::PO_SetTable, this, &TableSlot::OnChanged);
    EventMgr::Remove(GameEvent::PO_BuyTable, this, &TableSlot::OnChanged);
}

void TableSlot::Init(std::shared_ptr<Table> row) {
    table = std::move(row);
    Refresh();
}

void TableSlot::Refresh() {
    if (selectFrame) selectFrame->SetActive(false);
    if (select) select->SetActive(false);
    if (NotGetFrame) NotGetFrame->SetActive(false);
    if (buyFrame) buyFrame->SetActive(false);
    if (!table) return;
    const int id = table->TableID;
    if (img_icon) img_icon->Show(id);
    // Table names come from the item names, under TableItemBase plus the table's ID.
    if (text_name) text_name->SetText(ShopIcons::ItemName(GameItemIds::TableItemBase + id));
    // Unlocking is tested first, so a table missing from the unlocked set shows as locked whatever
    // the bought set holds.
    if (!CollectionTools::TableUnlocked(id)) {
        if (NotGetFrame) NotGetFrame->SetActive(true);
        if (text_stage) text_stage->SetText(engine::text::Format("Stage - {0}", table->UnlockCup));
    } else if (CollectionTools::TableBought(id)) {
        if (selectFrame) selectFrame->SetActive(true);
        if (select) select->SetActive(CollectionTools::EquippedTable() == id);
    } else {
        if (buyFrame) buyFrame->SetActive(true);
        if (text_price) text_price->SetText(Tools::Convert_Gold(table->Price));
    }
}

void TableSlot::OnSelect() {
    AdsWindowTools::ClickSound();
    if (table) UserDataMgr::SetTabel(table->TableID);
}

void TableSlot::OnBuy() {
    AdsWindowTools::ClickSound();
    if (!table) return;
    // Gold equal to the price is enough: 500 gold buys a table of 500 and leaves 0.
    if (UserDataMgr::GetGold() < table->Price) {
        ShopTips::Show("Not enough gold coins");
        return;
    }
    ShopTips::Show("You bought a new table!");
    UserDataMgr::AddGold(-static_cast<int64_t>(table->Price));
    // The table is bought before it is equipped, so a redraw on PO_SetTable finds it among the
    // bought ones and can mark it as equipped instead of still offering it for sale.
    UserDataMgr::BuyTable(table->TableID);
    UserDataMgr::SetTabel(table->TableID);
}
