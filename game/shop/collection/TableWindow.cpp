/*
 * Fills the table side with slots and shows one large table picture at a time. OnEnable registers
 * for PO_SetTable, makes the slots from the config rows, prepares the pictures and shows the
 * equipped table; the event later leads back to ShowTable through OnSetTable. Slots live for one
 * showing and go in OnDisable, while the pictures are kept and switched on and off.
 */
#include "shop/collection/TableWindow.h"

#include "core/EventMgr.h"
#include "data/config/LocalData_Table.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "shop/collection/CollectionTools.h"
#include "ui/CueAndTableArt.h"

void TableWindow::OnEnable() {
    EventMgr::Add(GameEvent::PO_SetTable, this, &TableWindow::OnSetTable);
    if (container && slotTemplate) {
        for (const auto& [id, row] : LocalData_Table::Instance().TableDict) {
            engine::GameObject* made = engine::Instantiate(slotTemplate.Get(), container.Get());
            made->SetActive(true);
            if (auto* slot = made->GetComponent<TableSlot>()) {
                slot->Init(row);
                slotList.push_back(slot);
            }
        }
        // The height follows the slots really made: 4 slots give 4 * 293 = 1172.
        if (auto* rect = engine::ui::RectOf(container->gameObject()))
            rect->SetSizeDelta({0, kSlotHeight * static_cast<float>(slotList.size())});
    }
    // ShowTable refuses ids past the end of tableGoList, so the pictures must exist first.
    PrepareTables();
    ShowTable(CollectionTools::EquippedTable());
}

void TableWindow::PrepareTables() {
    if (!tableContainer) return;
    const auto& tables = LocalData_Table::Instance().TableDict;
    auto* area = engine::ui::RectOf(tableContainer->gameObject());
    const engine::Vector2 size = area ? area->sizeDelta() : engine::Vector2{600, 360};
    // Starts after the pictures already made, so a second showing adds none: with 5 made and 5
    // rows, id starts at 6 and the loop ends at once. Ids are taken to run from 1 without gaps.
    for (size_t id = tableGoList.size() + 1; id <= tables.size(); ++id) {
        TableArt* art = CueAndTableArt::MakeTableArt(tableContainer.Get(), size, {});
        art->Show(static_cast<int>(id));
        art->gameObject()->SetActive(false);
        tableGoList.push_back(art->gameObject());
    }
}

void TableWindow::OnDisable() {
    EventMgr::Remove(GameEvent::PO_SetTable, this, &TableWindow::OnSetTable);
    for (auto& slot : slotList)
        if (slot) engine::Destroy(slot->gameObject());
    slotList.clear();
    if (nowTable) nowTable->SetActive(false);
    nowTable = nullptr;
}

void TableWindow::ShowTable(int tableID) {
    engine::Vector3 euler;
    if (nowTable) {
        euler = nowTable->transform()->localEulerAngles();
        nowTable->SetActive(false);
    }
    // Id n sits at index n - 1. A refused id leaves the old picture hidden and shows no new one.
    if (tableID < 1 || static_cast<size_t>(tableID) > tableGoList.size() || !tableGoList[tableID - 1]) return;
    nowTable = tableGoList[static_cast<size_t>(tableID - 1)];
    nowTable->transform()->SetLocalEulerAngles(euler);
    nowTable->SetActive(true);
}

void TableWindow::OnSetTable(const std::any& o) {
    if (const int* id = std::any_cast<int>(&o)) ShowTable(*id);
}
