/*
 * Looks up a finished node in the unlock table and hands the keys found to the inherited
 * NotifyEach, without touching the buildings itself.
 */
#include "map/model/buildings/BuildingUnlockStrategy.h"

#include "core/framework/GameMessages.h"
#include "data/config/GameConfigPath.h"
#include "map/model/TableRows.h"

BuildingUnlockStrategy::BuildingUnlockStrategy(std::string uniqueName)
    : TableStrategy(std::move(uniqueName), GameConfigPath::JSONFILE_BUILDINGUNLOCKLIST, "buildings") {}

std::vector<std::string> BuildingUnlockStrategy::ListNotificationInterests() const {
    return {GameMessages::NODEFINISHED};
}

void BuildingUnlockStrategy::HandleNotification(const Velmora::Interfaces::INotification& notification) {
    if (notification.Name() != GameMessages::NODEFINISHED) return;
    auto body = BodyText(notification);
    if (!body) return;
    // Many finished nodes may match no row; the empty list is then passed on without a log entry.
    NotifyEach(notification, TableRows::KeysWhere(*_loader, {{"args", *body}}));
}
