#pragma once
// Rows of "Json/L_Table" (shop and unlock data) and "Json/L_TableInfo" (template names under
// "Prefabs/Table/").
#include <string>

#include "engine/json/JsonRecord.h"

class Table {
  public:
    int TableID = 0;
    int UnlockCup = 0;
    int Price = 0;  // gold

    ENGINE_JSON_RECORD(Table, TableID, UnlockCup, Price)
};

class TableInfo {
  public:
    int tableID = 0;
    std::string tableCtrName;  // the table-controller template
    std::string tableName;     // the table-model template
    std::string tableBG;       // the background sprite

    ENGINE_JSON_RECORD(TableInfo, tableID, tableCtrName, tableName, tableBG)
};
