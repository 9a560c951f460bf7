/*
 * Turns two kinds of game message into lists of node keys. The message text is compared with the
 * "args" cells of the table rows, and the keys of the matching rows go to NotifyEach. A message
 * for which BodyText yields nothing is dropped.
 */
#include "map/model/nodes/NodeActiveStrategy.h"

#include "core/framework/GameMessages.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "map/model/TableRows.h"

NodeActiveStrategy::NodeActiveStrategy(std::string uniqueName)
    : TableStrategy(std::move(uniqueName), GameConfigPath::JSONFILE_LEVELACTIVELIST, "levels") {}

std::vector<std::string> NodeActiveStrategy::ListNotificationInterests() const {
    // HandleNotification has one branch for each name listed here; a new message needs both.
    return {GameMessages::NODEFINISHED, GameMessages::BUILDINGKICKWIN};
}

void NodeActiveStrategy::HandleNotification(const Velmora::Interfaces::INotification& notification) {
    const std::string& name = notification.Name();
    if (name == GameMessages::NODEFINISHED) {
        auto body = BodyText(notification);
        if (!body) return;
        // With the body "5" this picks the rows whose unlockType is "1" and whose args are "5";
        // the finished node's uid arrives as text from NodesModel.
        NotifyEach(notification, TableRows::KeysWhere(*_loader, {{"unlockType", "1"}, {"args", *body}}));
    } else if (name == GameMessages::BUILDINGKICKWIN) {
        auto body = BodyText(notification);
        if (!body) return;
        engine::Log::Info("收到踢馆胜利 " + *body);
        std::vector<std::string> retained;
        TableRows::ForEach(*_loader, [&](const engine::Json& row) {
            if (TableRows::Cell(row, "unlockType") != "2") return;
            std::string key = TableRows::Cell(row, "id");
            std::string args = TableRows::Cell(row, "args");
            engine::Log::Info(key + " " + args);
            // The comparison is by text, so "05" does not match "5". Matches are collected during
            // the scan and passed on together after it.
            if (args == *body) retained.push_back(key);
        });
        NotifyEach(notification, retained);
    }
}
