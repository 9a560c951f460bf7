#pragma once
// Row-wise reads of the map's keyed tables. The strategies and factories walk the rows themselves
// rather than looking cells up by key, so a key that occurs in several rows (one node named by
// several rows) reads each row's own cells.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/framework/IOModule.h"

namespace TableRows {

// Calls visit with every object row in file order.
void ForEach(const Velmora::IOModule::JsonTableFileLoader& table,
             const std::function<void(const engine::Json& row)>& visit);

// The text of a row's cell ("" when the row has no such cell).
std::string Cell(const engine::Json& row, std::string_view field);

// The keys, in file order, of the rows whose cells read as the given texts; empty when none.
std::vector<std::string> KeysWhere(
    const Velmora::IOModule::JsonTableFileLoader& table,
    std::initializer_list<std::pair<std::string_view, std::string_view>> cells);

}  // namespace TableRows
