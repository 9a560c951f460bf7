/*
 * Reads tables row by row, with KeysWhere filtering through ForEach and Cell.
 */
#include "map/model/TableRows.h"

namespace TableRows {

void ForEach(const Velmora::IOModule::JsonTableFileLoader& table,
             const std::function<void(const engine::Json& row)>& visit) {
    const engine::Json* rows = table.Data().Rows();
    // A table without rows gives no visits, and rows that are not objects are skipped.
    if (!rows) return;
    for (const auto& row : *rows) {
        if (row.is_object()) visit(row);
    }
}

std::string Cell(const engine::Json& row, std::string_view field) {
    auto cell = row.find(std::string(field));
    return cell == row.end() ? std::string() : Velmora::IOModule::CellText(*cell);
}

std::vector<std::string> KeysWhere(
    const Velmora::IOModule::JsonTableFileLoader& table,
    std::initializer_list<std::pair<std::string_view, std::string_view>> cells) {
    std::vector<std::string> keys;
    const std::string& keyName = table.Data().keyName;
    ForEach(table, [&](const engine::Json& row) {
        for (const auto& [field, text] : cells) {
            // This return leaves only the current row. A missing cell reads as "", so it matches
            // an empty text; a key found in two matching rows is listed twice.
            if (Cell(row, field) != text) return;
        }
        keys.push_back(Cell(row, keyName));
    });
    return keys;
}

}  // namespace TableRows
