#pragma once
// The tables with their unlock cups and prices, and their template names.
#include <memory>

#include "core/LocalDataBase.h"
#include "data/config/Table.h"
#include "engine/core/OrderedMap.h"

class LocalData_Table : public LocalDataSingleton<LocalData_Table> {
  public:
    engine::OrderedMap<int, std::shared_ptr<Table>> TableDict;          // by TableID, first row wins
    engine::OrderedMap<int, std::shared_ptr<TableInfo>> TableInfoDict;  // by tableID, first row wins

    // Reads "Json/L_Table", then "Json/L_TableInfo".
    void Init() override;

    std::shared_ptr<Table> GetTable(int tableID) const;
    std::shared_ptr<TableInfo> GetTableInfo(int tableInfoID) const;
    // The last row in file order; null (logged) when the table is empty.
    std::shared_ptr<Table> GetLastTable() const;
    // The first table in file order whose UnlockCup is above cupCount.
    std::shared_ptr<Table> GetTableByCupCount(int cupCount) const;
};
