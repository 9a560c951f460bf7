/*
 * Turns the news of a won building into the keys of matching table rows and hands them to the
 * inherited NotifyEach; it changes no building itself.
 */
#include "map/model/buildings/BuildingFinishStrategy.h"

#include "core/framework/GameMessages.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "map/model/TableRows.h"

BuildingFinishStrategy::BuildingFinishStrategy(std::string uid)
    : TableStrategy(std::move(uid), GameConfigPath::JSONFILE_BUILDINGFINISHLIST, "buildings") {}

std::vector<std::string> BuildingFinishStrategy::ListNotificationInterests() const {
    return {GameMessages::BUILDINGKICKWIN};
}

void BuildingFinishStrategy::HandleNotification(const Velmora::Interfaces::INotification& notification) {
    if (notification.Name() != GameMessages::BUILDINGKICKWIN) return;
    auto body = BodyText(notification);
    if (!body) return;
    engine::Log::Info("收到踢馆胜利 " + *body);
    // Cells are compared as text, so "7" does not match "07". Several rows may match one win,
    // giving several keys.
    auto keys = TableRows::KeysWhere(*_loader, {{"args", *body}});
    if (keys.empty()) {
        engine::Log::Info("没有需要完成的建筑 " + *body);
        return;
    }
    NotifyEach(notification, keys);
}
