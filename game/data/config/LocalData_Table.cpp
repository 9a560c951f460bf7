/*
 * Loads two row sets about the same tables, shop data and template names, into separate
 * dictionaries. An id can be present in one and absent from the other, so each lookup needs its
 * own null check.
 */
#include "data/config/LocalData_Table.h"

#include "engine/core/Log.h"

void LocalData_Table::Init() {
    AddById(TableDict, ReadList<Table>("Table"), &Table::TableID);
    AddById(TableInfoDict, ReadList<TableInfo>("TableInfo"), &TableInfo::tableID);
}

std::shared_ptr<Table> LocalData_Table::GetTable(int tableID) const {
    auto it = TableDict.find(tableID);
    return it == TableDict.end() ? nullptr : it->second;
}

std::shared_ptr<TableInfo> LocalData_Table::GetTableInfo(int tableInfoID) const {
    auto it = TableInfoDict.find(tableInfoID);
    return it == TableInfoDict.end() ? nullptr : it->second;
}

std::shared_ptr<Table> LocalData_Table::GetLastTable() const {
    if (TableDict.empty()) {
        engine::Log::Error("LocalData_Table: the table list is empty");
        return nullptr;
    }
    // Stepping back from end() is valid only because the empty case has returned above.
    return std::prev(TableDict.end())->second;
}

std::shared_ptr<Table> LocalData_Table::GetTableByCupCount(int cupCount) const {
    for (const auto& [id, table] : TableDict) {
        // With UnlockCup 0, 20 and 50, a count of 20 returns the 50 row; a count of 50 returns
        // null.
        if (table->UnlockCup > cupCount) return table;
    }
    return nullptr;
}
