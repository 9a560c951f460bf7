/*
 * On each GETGOLDMAN message, compares the carried count with the thresholds in the bonus table
 * and sends a notification named after each reached box that BoxDB does not hold yet.
 */
#include "rewards/boxes/BoxActiveStrategy.h"

#include "core/framework/GameMessages.h"
#include "engine/core/Log.h"
#include "map/model/TableRows.h"
#include "rewards/boxes/BoxBonusTable.h"
#include "rewards/boxes/BoxDB.h"

BoxActiveStrategy::BoxActiveStrategy(std::string name)
    : GameObserver(std::move(name)), _loader(BoxBonusTable::Open()) {}

std::vector<std::string> BoxActiveStrategy::ListNotificationInterests() const {
    return {GameMessages::GETGOLDMAN};
}

void BoxActiveStrategy::HandleNotification(const Velmora::Interfaces::INotification& notification) {
    if (notification.Name() != GameMessages::GETGOLDMAN) return;
    const int* count = std::any_cast<int>(&notification.Body());
    if (!count) {
        engine::Log::Error("BoxActiveStrategy: GetGoldMan carries no count");
        return;
    }
    const BoxDB db;
    // Ids are gathered first and sent after the scan, so no receiver runs in the middle of the
    // table walk.
    std::vector<std::string> reached;
    TableRows::ForEach(*_loader, [&](const engine::Json& row) {
        if (TableRows::Cell(row, "type") != "1") return;
        const std::string id = TableRows::Cell(row, "id");
        // With a count of 5, rows with args 3 and 5 are reached and 8 is not. Text that is not a
        // number reads as 0.
        if (std::atoi(TableRows::Cell(row, "args").c_str()) <= *count && !db.Exist(id)) reached.push_back(id);
    });
    for (const std::string& id : reached)
        Notify(id);
}
